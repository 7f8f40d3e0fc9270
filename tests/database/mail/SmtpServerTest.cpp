// The notification job against a real SMTP server (aiosmtpd) on loopback: delivery, the login,
// STARTTLS and TLS from the start with certificates of a test CA made here.
#include "database/mail/SmtpJob.h"

#include "database/mail/EMailConfig.h"
#include "database/mail/PythonServer.h"
#include "support/Environment.h"
#include "support/Files.h"
#include "support/Process.h"
#include "util/Base64.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace quillery {
namespace {

using namespace std::chrono_literals;
using test::TPythonServer;

// A failed ASSERT leaves only this function, so the set-up goes on with its next command; the
// failure is still recorded with the program's output.
void OpenSsl(const std::vector<std::string>& arguments) {
    const test_support::TProgramRun run =
        test_support::RunProgram("/usr/bin/openssl", arguments, {});
    ASSERT_EQ(run.ExitCode, 0) << run.Output;
}

class SmtpServerTest : public ::testing::Test {
protected:
    // A CA, and two server certificates it signed: one for localhost and 127.0.0.1, one for
    // another host.
    static void SetUpTestSuite() {
        // Made once and shared by the tests of the suite. It has to exist before a fixture is
        // built, because TrustStore takes its path from it.
        Certificates = new test_support::TScratchFolder("smtp-certificates");
        const auto path = [](const char* name) { return (*Certificates / name).string(); };
        // A self-signed CA whose key has no passphrase (-nodes), so that openssl does not stop to
        // ask for one.
        OpenSsl({"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj",
                 "/CN=Quillery Test CA", "-keyout", path("ca.key"), "-out", path("ca.pem")});
        for (const auto& [name, names] : {std::pair{"localhost", "DNS:localhost,IP:127.0.0.1"},
                                          std::pair{"other", "DNS:other.example"}}) {
            const std::string base = path(name);
            Certificates->Write(std::string(name) + ".ext",
                                "subjectAltName=" + std::string(names) + "\n");
            OpenSsl({"req", "-newkey", "rsa:2048", "-nodes", "-subj", "/CN=" + std::string(name),
                     "-keyout", base + ".key", "-out", base + ".csr"});
            // The extension file is passed when signing because that is where the names enter the
            // certificate. The resulting .pem and .key names are the ones Tls() puts together.
            OpenSsl({"x509", "-req", "-in", base + ".csr", "-CA", path("ca.pem"), "-CAkey",
                     path("ca.key"), "-CAcreateserial", "-days", "2", "-extfile", base + ".ext",
                     "-out", base + ".pem"});
        }
    }
    static void TearDownTestSuite() {
        delete Certificates;
        Certificates = nullptr;
    }

    // The server with the options; its messages are kept in the scratch folder.
    std::unique_ptr<TPythonServer> Start(std::vector<std::string> options) {
        // Created even if no mail will arrive: Messages() lists this folder, and listing a missing
        // one throws.
        std::filesystem::create_directories(Folder / "mail");
        // TPythonServer replaces PORTFILE with the real path.
        std::vector<std::string> arguments = {"--port-file", "PORTFILE", "--mail-folder",
                                              (Folder / "mail").string()};
        arguments.insert(arguments.end(), options.begin(), options.end());
        auto server = std::make_unique<TPythonServer>("smtp_server.py", arguments, Folder);
        // ASSERT cannot be used in a function that returns a value, so the test goes on with port
        // 0 and its job then fails as well.
        EXPECT_NE(server->Port(), 0) << server->StopAndReadLog();
        return server;
    }
    // The certificate is named by its base name, "localhost" or "other", as made in
    // SetUpTestSuite.
    static std::vector<std::string> Tls(const char* mode, const char* certificate = "localhost") {
        const std::string base = (*Certificates / certificate).string();
        return {"--tls", mode, "--cert", base + ".pem", "--key", base + ".key"};
    }

    // Two recipients with different lines, so each successful job leaves two messages. The line
    // "." in the first body would end the message early if it were sent unescaped.
    TSmtpJob Job(std::uint16_t port, std::int32_t security, const std::string& host = "127.0.0.1") {
        TSmtpJob job;
        job.SMTPAddress = host + ":" + std::to_string(port);
        job.LocalAddress = "127.0.0.1";
        job.ReplyTo = "inventory@office.example";
        job.Security = security;
        job.Subject = "Inventory Notification: PC1";
        job.Recipients = {
            {"first@office.example", {"", "[+] Added: Editor 2 (Software)", ".", "end"}},
            {"second@office.example", {"", "[-] Removed: Viewer (Software)"}}};
        job.Timeouts.Connect = 5000ms;
        job.Timeouts.Reply = 10000ms;
        job.Timeouts.Send = 10000ms;
        return job;
    }
    // Changes its own copy of the job. The password goes in as Base64, the form in which the job
    // carries it.
    static TSmtpJob WithLogin(TSmtpJob job, const std::string& password) {
        job.Authorization = true;
        job.UserName = "clerk";
        job.Password = EncodeBase64(password);
        return job;
    }

    // The kept messages in the order they arrived.
    std::vector<std::string> Messages() const {
        std::vector<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::directory_iterator(Folder / "mail"))
            if (entry.path().extension() == ".eml")
                files.push_back(entry.path());
        // A directory is listed in no fixed order; sorting by file name is what gives the order of
        // arrival.
        std::sort(files.begin(), files.end());
        std::vector<std::string> texts;
        for (const auto& file : files)
            texts.push_back(test_support::ReadFile(file));
        return texts;
    }

    // The flag is never set, so the job runs to its own end. An empty string means that it
    // succeeded.
    std::string Run(const TSmtpJob& job) {
        const std::atomic<bool> cancelled{false};
        return RunSmtpJob(job, cancelled);
    }

    static inline test_support::TScratchFolder* Certificates = nullptr;
    test_support::TScratchFolder Folder;
    // Points OpenSSL's default trust store at the test CA. Without it, the certificates made here
    // would be refused in the tests that expect success.
    test_support::TScopedVariable TrustStore{"SSL_CERT_FILE", (*Certificates / "ca.pem").string()};
};

TEST_F(SmtpServerTest, OneMessagePerRecipientWithHeadersAndBody) {
    auto server = Start({});
    ASSERT_EQ(Run(Job(server->Port(), EMailSecurityStartTlsOffered)), "");
    // The server is stopped before its folder is read, so that no message is still being written.
    server->StopAndReadLog();
    const std::vector<std::string> messages = Messages();
    ASSERT_EQ(messages.size(), 2u);
    const char* recipients[] = {"first@office.example", "second@office.example"};
    for (std::size_t i = 0; i < 2; ++i) {
        const std::string& text = messages[i];
        EXPECT_TRUE(text.starts_with("X-Envelope-From: inventory@office.example\r\n"
                                     "X-Envelope-To: " +
                                     std::string(recipients[i]) + "\r\n"))
            << text;
        // The leading line break ties each header to the start of a line: "To: " alone would also
        // be found inside X-Envelope-To. Date and Message-ID are matched without their values,
        // which differ from run to run.
        for (const std::string& header : std::vector<std::string>{
                 "\r\nFrom: inventory@office.example\r\n",
                 "\r\nTo: " + std::string(recipients[i]) + "\r\n",
                 "\r\nSubject: Inventory Notification: PC1\r\n", "\r\nDate: ", "\r\nMessage-ID: <",
                 "\r\nMIME-Version: 1.0\r\n", "\r\nContent-Type: text/plain; charset=utf-8\r\n"})
            EXPECT_NE(text.find(header), std::string::npos) << header << text;
    }
    // The body as sent: a line "." arrives as such, not as the end of the message.
    EXPECT_NE(messages[0].find("\r\n\r\n\r\n[+] Added: Editor 2 (Software)\r\n.\r\nend\r\n"),
              std::string::npos)
        << messages[0];
    EXPECT_NE(messages[1].find("\r\n\r\n[-] Removed: Viewer (Software)\r\n"), std::string::npos);
}

// The server offers no encryption, and with STARTTLS merely preferred the login still goes ahead
// because the peer is on loopback. The refused job delivers nothing, so the two messages come from
// the first one.
TEST_F(SmtpServerTest, LoginOnLoopbackAcceptedAndAWrongPasswordRefused) {
    auto server = Start({"--login", "clerk:s3cret"});
    EXPECT_EQ(Run(WithLogin(Job(server->Port(), EMailSecurityStartTlsOffered), "s3cret")), "");
    EXPECT_EQ(Run(WithLogin(Job(server->Port(), EMailSecurityStartTlsOffered), "wrong")),
              "SMTP server error. Code: 535 5.7.8 Authentication credentials invalid");
    server->StopAndReadLog();
    EXPECT_EQ(Messages().size(), 2u);
}

// STARTTLS, the login over it, two messages; the server's side of the dialogue is kept in the
// scratch folder's log (QUILLERY_KEEP_SCRATCH=1 keeps it).
TEST_F(SmtpServerTest, StartTlsWithTheTestCaAndLogin) {
    std::vector<std::string> options = Tls("starttls");
    options.insert(options.end(), {"--login", "clerk:s3cret"});
    auto secured = Start(options);
    // Both hosts are named in the certificate, one as DNS name and one as IP address. Two jobs
    // with two recipients each make the four messages expected below.
    for (const char* host : {"localhost", "127.0.0.1"})
        EXPECT_EQ(
            Run(WithLogin(Job(secured->Port(), EMailSecurityStartTlsRequired, host), "s3cret")), "")
            << host;
    const std::string log = secured->StopAndReadLog();
    // The log shows received commands as Python byte strings, hence the b'...' form.
    EXPECT_NE(log.find(">> b'STARTTLS'"), std::string::npos) << log;
    EXPECT_NE(log.find(">> b'AUTH LOGIN'"), std::string::npos) << log;
    EXPECT_EQ(Messages().size(), 4u);
}

// The certificate is signed by the trusted test CA, so the host name is the one thing wrong with
// it. Even where encryption is only preferred, a failed check must end the job and not fall back
// to plain text.
TEST_F(SmtpServerTest, CertificateForAnotherHostRefusedBeforeTheLogin) {
    std::vector<std::string> options = Tls("starttls", "other");
    options.insert(options.end(), {"--login", "clerk:s3cret"});
    auto server = Start(options);
    const std::string error =
        Run(WithLogin(Job(server->Port(), EMailSecurityStartTlsOffered, "localhost"), "s3cret"));
    EXPECT_TRUE(error.starts_with("Unable to set up an encrypted connection to the SMTP server: "))
        << error;
    EXPECT_NE(error.find("certificate verify failed"), std::string::npos) << error;
    const std::string log = server->StopAndReadLog();
    // Searched without the closing quote, so that an AUTH command with any method would be found.
    EXPECT_EQ(log.find(">> b'AUTH"), std::string::npos) << log;
    EXPECT_TRUE(Messages().empty());
}

TEST_F(SmtpServerTest, UntrustedCaRefused) {
    // Set after the fixture's own value and so replaces it for this test. The host matches the
    // certificate, which leaves the unknown CA as the reason for the refusal.
    test_support::TScopedVariable systemStore{"SSL_CERT_FILE", "/nonexistent/ca.pem"};
    auto server = Start(Tls("implicit"));
    const std::string error = Run(Job(server->Port(), EMailSecurityTls, "localhost"));
    EXPECT_NE(error.find("certificate verify failed"), std::string::npos) << error;
}

TEST_F(SmtpServerTest, TlsFromTheStart) {
    // In this mode the handshake comes before the greeting, so the job must use EMailSecurityTls
    // and not one of the STARTTLS settings.
    auto server = Start(Tls("implicit"));
    EXPECT_EQ(Run(Job(server->Port(), EMailSecurityTls, "localhost")), "");
    server->StopAndReadLog();
    EXPECT_EQ(Messages().size(), 2u);
}

// The server is started without TLS and so has no STARTTLS to offer. It does accept a login, so
// the missing AUTH in the log shows that the job stopped before sending the password.
TEST_F(SmtpServerTest, RequiredTlsWithoutStartTlsOnOffer) {
    auto server = Start({"--login", "clerk:s3cret"});
    const std::string address = "127.0.0.1:" + std::to_string(server->Port());
    EXPECT_EQ(Run(WithLogin(Job(server->Port(), EMailSecurityStartTlsRequired), "s3cret")),
              "The SMTP server " + address +
                  " does not offer STARTTLS, and the settings require an encrypted connection");
    const std::string log = server->StopAndReadLog();
    EXPECT_EQ(log.find(">> b'AUTH"), std::string::npos) << log;
    EXPECT_TRUE(Messages().empty());
}

} // namespace
} // namespace quillery
