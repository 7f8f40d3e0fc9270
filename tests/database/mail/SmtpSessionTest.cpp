/*
 * These tests run RunSmtpSession against a scripted peer that plays the server and records the
 * dialogue. Each test builds a TSmtpJob, overrides the peer's replies for the steps it cares
 * about, runs the session and compares the returned error text, where empty means success, and the
 * transcript. In the transcript "C: " marks a line the client sent, "S: " one from the server, and
 * "-- " an event such as the TLS handshake. Replies must be set before the session runs, since the
 * whole dialogue happens inside that one call.
 */
#include "database/mail/SmtpSession.h"

#include "database/mail/EMailConfig.h"
#include "database/mail/ScriptedSmtpPeer.h"
#include "support/Golden.h"

#include <gtest/gtest.h>

#include <string>

namespace quillery {
namespace {

using test::TScriptedSmtpPeer;

// The golden transcripts are compared as text, so the date and the message identifier have to be
// the same on every run.
const TMailStamps FixedStamps{[] { return std::string("Mon, 21 Dec 2026 04:15:25 +0000"); },
                              [] { return std::string("<4f2a@office.example>"); }};

// This is the base job for the tests: no login and no encryption, so a test turns on only what it
// examines. Each recipient carries its own body, and here both get the same one.
TSmtpJob TwoRecipients() {
    TSmtpJob job;
    job.SMTPAddress = "mail.office.example";
    job.LocalAddress = "192.0.2.7";
    job.ReplyTo = "inventory@office.example";
    job.Security = EMailSecurityNone;
    job.Subject = "Inventory Notification: PC1";
    const std::vector<std::string> body = {"",
                                           "===================== PC1 =====================", "",
                                           "[+] Added: Editor 2 (Software)"};
    job.Recipients = {{"first@office.example", body}, {"second@office.example", body}};
    return job;
}

// The job is taken by value, so the caller's job stays without a login. A login also changes the
// greeting from HELO to EHLO, which is why the failure table below has an EHLO row and HELO is
// tested separately.
TSmtpJob WithLogin(TSmtpJob job) {
    job.Authorization = true;
    job.UserName = "clerk";
    job.Password = "c2VjcmV0"; // held base64-encoded, sent as held
    return job;
}

TEST(SmtpSessionTest, TranscriptsOfTwoRecipientsWithoutAndWithLogin) {
    const struct {
        const char* Golden;
        TSmtpJob Job;
    } cases[] = {
        {"mail/TwoRecipients.txt", TwoRecipients()},
        {"mail/TwoRecipientsWithLogin.txt", WithLogin(TwoRecipients())},
    };
    for (const auto& c : cases) {
        TScriptedSmtpPeer peer;
        // Replies arrive in pieces of three bytes, so lines are joined across receives.
        peer.ChunkSize = 3;
        EXPECT_EQ(RunSmtpSession(c.Job, peer, FixedStamps), "") << c.Golden;
        EXPECT_TRUE(test_support::MatchesGolden(peer.Transcript(), c.Golden));
    }
}

// The first failure ends the job with the server's whole reply line: nothing more is sent, not
// even QUIT, and the second recipient is never named.
TEST(SmtpSessionTest, EachFailingStepEndsTheJobWithTheReplyLine) {
    // Step is the key under which the peer looks up its reply. The rows follow the order of the
    // dialogue, so each one shows that the steps before it succeeded with the peer's usual
    // replies.
    const struct {
        const char* Step;
        const char* Reply;
        const char* LastSent; // empty: nothing sent at all
    } cases[] = {
        {"greeting", "554 5.3.2 No service", ""},
        {"EHLO", "501 5.5.4 Invalid domain name", "EHLO 192.0.2.7"},
        {"AUTH", "504 5.5.4 Unrecognized authentication type", "AUTH LOGIN"},
        {"PASS", "535 5.7.8 Authentication credentials invalid", "c2VjcmV0"},
        {"MAIL", "451 4.3.0 Try again later", "MAIL From:<inventory@office.example>"},
        {"RCPT", "550 5.1.1 <first@office.example>: Recipient address rejected",
         "RCPT To:<first@office.example>"},
        {"DATA", "554 5.5.1 No valid recipients", "DATA"},
        {".", "552 5.3.4 Message size exceeds fixed limit", "."},
    };
    for (const auto& c : cases) {
        TScriptedSmtpPeer peer;
        // Only this step is overridden, so the session runs normally until it gets there.
        peer.Replies[c.Step] = std::string(c.Reply) + "\r\n";
        const std::string error = RunSmtpSession(WithLogin(TwoRecipients()), peer, FixedStamps);
        EXPECT_EQ(error, std::string("SMTP server error. Code: ") + c.Reply) << c.Step;
        const std::string& log = peer.Transcript();
        EXPECT_EQ(log.find("QUIT"), std::string::npos) << c.Step;
        EXPECT_EQ(log.find("second@"), std::string::npos) << c.Step;
        // The last client line is cut out of the transcript without its prefix. If "C: DATA"
        // starts at 100 and its line ends at 107, the text starts at 103 and is 107 - 100 - 3 = 4
        // characters long. With a refused greeting there is no client line, and the result is
        // empty.
        const std::size_t lastSent = log.rfind("C: ");
        const std::string last =
            lastSent == std::string::npos
                ? ""
                : log.substr(lastSent + 3, log.find('\n', lastSent) - lastSent - 3);
        EXPECT_EQ(last, c.LastSent) << c.Step;
    }
    // HELO without a login.
    TScriptedSmtpPeer peer;
    // This reply is used only because the job has no login; with one the session would send EHLO
    // and never reach it.
    peer.Replies["HELO"] = "501 5.5.2 Syntax: HELO hostname\r\n";
    EXPECT_EQ(RunSmtpSession(TwoRecipients(), peer, FixedStamps),
              "SMTP server error. Code: 501 5.5.2 Syntax: HELO hostname");
}

TEST(SmtpSessionTest, ServerClosingBeforeTheFinalLineIsATimeOut) {
    TScriptedSmtpPeer peer;
    // A hyphen after the code announces a further line of the same reply, so the session must keep
    // waiting and may not take this 250 as consent to go on to RCPT.
    peer.Replies["MAIL"] = "250-partial\r\n"; // and then the connection ends
    EXPECT_EQ(RunSmtpSession(TwoRecipients(), peer, FixedStamps), "Unable to send email (timeout)");
    EXPECT_EQ(peer.Transcript().find("RCPT"), std::string::npos);
}

// Without a start-up address the socket's own address is greeted with, as a literal.
TEST(SmtpSessionTest, GreetsWithTheSocketsAddressWhenNoneWasFound) {
    TSmtpJob job = TwoRecipients();
    // The peer's own address has the same digits as the one cleared here, so only the brackets in
    // the greeting show that the fallback was used.
    job.LocalAddress.clear();
    TScriptedSmtpPeer peer;
    EXPECT_EQ(RunSmtpSession(job, peer, FixedStamps), "");
    EXPECT_NE(peer.Transcript().find("C: HELO [192.0.2.7]\n"), std::string::npos);
}

// STARTTLS: EHLO even without a login, the handshake, whatever came with the server's ready
// line dropped, EHLO again; the login only on an encrypted connection unless the server is
// this computer or the settings allow it.
TEST(SmtpSessionTest, SecuritySettings) {
    // A STARTTLS line in the EHLO reply is what counts as the server offering it.
    const std::string ehlo = "250-mail.test\r\n250-STARTTLS\r\n250 AUTH LOGIN\r\n";
    // Required encryption wins over both exceptions: that row sets Loopback and AllowPlain and
    // must still fail before AUTH. A refused login also ends without QUIT. With TLS from the start
    // the handshake comes before the server's greeting, and with security none an offered STARTTLS
    // is ignored.
    const struct {
        const char* Case;
        std::int32_t Security;
        bool Offered;
        bool Loopback;
        bool AllowPlain;
        std::string Error;
        std::vector<std::string> Sent; // in this order
        std::vector<std::string> NotSent;
    } cases[] = {
        {"offered and taken",
         EMailSecurityStartTlsOffered,
         true,
         false,
         false,
         "",
         {"C: EHLO 192.0.2.7", "C: STARTTLS", "-- TLS handshake", "C: EHLO 192.0.2.7",
          "C: AUTH LOGIN", "C: QUIT"},
         {}},
        {"not offered, plain allowed",
         EMailSecurityStartTlsOffered,
         false,
         false,
         true,
         "",
         {"C: EHLO 192.0.2.7", "C: AUTH LOGIN", "C: QUIT"},
         {"C: STARTTLS"}},
        {"not offered, login refused",
         EMailSecurityStartTlsOffered,
         false,
         false,
         false,
         "The login is not sent to the SMTP server mail.office.example: the connection is not "
         "encrypted (\"AllowPlainAuth\" in section \"EMail\" allows it)",
         {"C: EHLO 192.0.2.7"},
         {"C: AUTH", "QUIT"}},
        {"not offered, loopback server",
         EMailSecurityStartTlsOffered,
         false,
         true,
         false,
         "",
         {"C: AUTH LOGIN", "C: QUIT"},
         {}},
        {"required, not offered",
         EMailSecurityStartTlsRequired,
         false,
         true,
         true,
         "The SMTP server mail.office.example does not offer STARTTLS, and the settings require "
         "an encrypted connection",
         {"C: EHLO 192.0.2.7"},
         {"C: AUTH", "QUIT", "MAIL"}},
        {"TLS from the start",
         EMailSecurityTls,
         false,
         false,
         false,
         "",
         {"-- TLS handshake", "S: 220 mail.test ESMTP", "C: EHLO 192.0.2.7", "C: AUTH LOGIN"},
         {"C: STARTTLS"}},
        {"none",
         EMailSecurityNone,
         true,
         false,
         true,
         "",
         {"C: EHLO 192.0.2.7", "C: AUTH LOGIN"},
         {"C: STARTTLS", "-- TLS"}},
    };
    for (const auto& c : cases) {
        TSmtpJob job = WithLogin(TwoRecipients());
        job.Security = c.Security;
        job.AllowPlainAuth = c.AllowPlain;
        TScriptedSmtpPeer peer;
        peer.Loopback = c.Loopback;
        peer.Replies["EHLO"] = c.Offered ? ehlo : "250-mail.test\r\n250 AUTH LOGIN\r\n";
        // A reply slipped in before the handshake must not be taken for the one after it.
        peer.Replies["STARTTLS"] = "220 2.0.0 Ready\r\n535 injected before TLS\r\n";
        EXPECT_EQ(RunSmtpSession(job, peer, FixedStamps), c.Error) << c.Case;
        const std::string& log = peer.Transcript();
        std::size_t at = 0;
        for (const std::string& sent : c.Sent) {
            // The search resumes where the previous entry was found, which enforces the order. Two
            // equal entries in a row would match the same line, so the repeated EHLO is listed
            // with the handshake between. The added newline makes the entry match up to the end of
            // its line.
            at = log.find(sent + "\n", at);
            ASSERT_NE(at, std::string::npos) << c.Case << ": " << sent << "\n" << log;
        }
        // These are searched without a newline, so a prefix such as "C: AUTH" rules out every line
        // beginning that way.
        for (const std::string& absent : c.NotSent)
            EXPECT_EQ(log.find(absent), std::string::npos) << c.Case << ": " << absent;
    }
}

TEST(SmtpSessionTest, FailedHandshakeNamesTheReason) {
    TSmtpJob job = WithLogin(TwoRecipients());
    // Encryption is only optional here, yet a handshake that was begun and failed must end the job
    // instead of falling back to a plain login.
    job.Security = EMailSecurityStartTlsOffered;
    TScriptedSmtpPeer peer;
    peer.Replies["EHLO"] = "250-mail.test\r\n250 STARTTLS\r\n";
    peer.TlsFails = true;
    EXPECT_EQ(RunSmtpSession(job, peer, FixedStamps),
              "Unable to set up an encrypted connection to the SMTP server: TLS handshake: "
              "certificate verify failed");
    EXPECT_EQ(peer.Transcript().find("C: AUTH"), std::string::npos);
}

} // namespace
} // namespace quillery
