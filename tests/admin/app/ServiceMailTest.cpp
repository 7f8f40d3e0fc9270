// The service's notifications delivered to a real SMTP server on loopback.
#include "QuillboxProcess.h"

#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace quillery::test_support;

namespace {

constexpr int PatienceMilliseconds = 30000;
constexpr int PollMilliseconds = 20;

// A plain search, so the part may stand anywhere, even inside a longer word.
bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// The mail tests' SMTP server on loopback, keeping each message it takes as a file.
class TSmtpSink {
public:
    TSmtpSink(const fs::path& folder, const std::vector<std::string>& rejected) : Folder(folder) {
        // The folder has to exist before the server starts, since the port file is written into
        // it.
        fs::create_directories(Folder);
        const fs::path portFile = Folder / "port";
        QStringList arguments{SMTP_SERVER_PATH, "--port-file",
                              QString::fromStdString(portFile.string()), "--mail-folder",
                              QString::fromStdString(Folder.string())};
        for (const std::string& address : rejected)
            arguments << "--reject" << QString::fromStdString(address);
        // Its dialogue log is not read here.
        Process.setStandardErrorFile(QProcess::nullDevice());
        Process.start("/usr/bin/python3", arguments);
        // The server picks its port and tells it through the file. If none appears within the
        // limit, Port stays 0, which the users of the sink must take as a failed start.
        for (int waited = 0; waited < PatienceMilliseconds && Port == 0;
             waited += PollMilliseconds) {
            if (fs::exists(portFile))
                Port = std::stoi(ReadFile(portFile));
            else
                QThread::msleep(PollMilliseconds);
        }
    }
    // Asks the server to end first and kills it only when it does not, so none outlives the test.
    ~TSmtpSink() {
        Process.terminate();
        if (!Process.waitForFinished(PatienceMilliseconds)) {
            Process.kill();
            Process.waitForFinished();
        }
    }

    // The messages taken so far, oldest first.
    std::vector<std::string> Messages() const {
        std::vector<fs::path> names;
        for (const auto& entry : fs::directory_iterator(Folder))
            if (entry.path().extension() == ".eml")
                names.push_back(entry.path());
        // Directory iteration has no fixed order. Sorting by name gives the order of arrival only
        // as long as the server names its files in that order.
        std::sort(names.begin(), names.end());
        std::vector<std::string> messages;
        for (const fs::path& name : names)
            messages.push_back(ReadFile(name));
        return messages;
    }
    // Satisfied by more messages than asked for, so a test that needs an exact number must count
    // again.
    bool WaitForMessages(std::size_t count) const {
        for (int waited = 0; waited < PatienceMilliseconds; waited += PollMilliseconds) {
            if (Messages().size() >= count)
                return true;
            QThread::msleep(PollMilliseconds);
        }
        return false;
    }

    int Port = 0;

private:
    fs::path Folder;
    QProcess Process;
};

// Each version adds one program to those before it.
std::string Report(int version) {
    // The loop includes the version itself: Report(1) lists Program 0 and Program 1, and Report(2)
    // adds Program 2 as the only difference.
    std::string report = "[General]\r\n UserName=clerk\r\n HostName=PC1\r\n";
    for (int i = 0; i <= version; ++i)
        report += "[SW" + std::to_string(i) + "]\r\n Name=Program " + std::to_string(i) + "\r\n";
    return report;
}

// For a file that already exists from an earlier report, where waiting for its existence would
// return at once. It is read anew on each pass.
bool WaitForFileText(const fs::path& path, const std::string& text) {
    for (int waited = 0; waited < PatienceMilliseconds; waited += PollMilliseconds) {
        if (Contains(ReadFile(path), text))
            return true;
        QThread::msleep(PollMilliseconds);
    }
    return false;
}

// The service with notifications on, to two recipients through the sink, that has stored PC1's
// first report and taken its second, which adds a program.
class TNotifyingService {
public:
    // The sink has to be up before the configuration can be written, because its port goes into
    // it.
    TNotifyingService(const std::string& name, const std::vector<std::string>& rejected)
        : Folder(name), Sink(Folder.Path() / "received", rejected) {
        // Service stays null and Ready false; Log() copes with that, so the failed assertion can
        // still print a reason.
        if (Sink.Port == 0)
            return;
        // Has to be in place before the service starts: TServiceProcess writes its own
        // configuration only when there is none. Port 0 is repeated here for that reason.
        WriteFile(Folder.Home() / "Inventory.ini",
                  "[Config]\r\n Port=0\r\n SendEMail=1\r\n [Emails]\r\n  Count=2\r\n"
                  "  Item0=first@example.org\r\n  Item1=second@example.org\r\n"
                  "[EMail]\r\n SMPTAddress=127.0.0.1:" +
                      std::to_string(Sink.Port) + "\r\n ReplyTo=inventory@example.org\r\n");
        Service = std::make_unique<TServiceProcess>(Folder);
        // The steps stop at the first failure. The wait for the data file between the two reports
        // makes sure the first is stored before the second arrives, so that there is something to
        // compare with.
        Ready = Service->Started() && SendReport(Service->Port(), Report(1)) &&
                WaitForFile(Folder.DataFile("PC1")) && SendReport(Service->Port(), Report(2));
    }
    std::string Log() const { return Service ? Service->Log() : "no SMTP server"; }

    // The order of these members matters. The sink is built inside the folder, and destruction
    // runs backwards: the service is killed first, then the server ends, and the folder goes last,
    // when nobody uses it any more.
    TProgramFolder Folder;
    TSmtpSink Sink;
    std::unique_ptr<TServiceProcess> Service;
    bool Ready = false;
};

// Follows one added program from the second report to two separate messages, one per recipient.
TEST(ServiceMail, EachRecipientGetsTheNotificationOfAnAddedProgram) {
    TNotifyingService run("mail", {});
    ASSERT_TRUE(run.Ready) << run.Log();
    // Both messages are awaited before the stop, so the result does not depend on what a stop does
    // with mail still on its way.
    ASSERT_TRUE(run.Sink.WaitForMessages(2)) << run.Log();
    EXPECT_EQ(run.Service->Stop(), 0) << run.Log();

    // The first report of a computer changes nothing, so the two messages are the second's.
    const std::vector<std::string> messages = run.Sink.Messages();
    // The wait accepts more than two; this catches a surplus message, and also guards the index
    // into recipients below.
    ASSERT_EQ(messages.size(), 2u);
    const char* recipients[] = {"first@example.org", "second@example.org"};
    for (std::size_t i = 0; i < messages.size(); ++i) {
        SCOPED_TRACE(recipients[i]);
        const std::string& message = messages[i];
        // Messages are matched by position, so this also checks that Item0 is served before Item1.
        // The envelope and the To header each name just the one recipient.
        EXPECT_TRUE(Contains(message, "X-Envelope-To: " + std::string(recipients[i]) + "\r\n"))
            << message;
        EXPECT_TRUE(Contains(message, "\r\nTo: " + std::string(recipients[i]) + "\r\n"));
        // The sender is the ReplyTo value of the configuration.
        EXPECT_TRUE(Contains(message, "\r\nFrom: inventory@example.org\r\n")) << message;
        EXPECT_TRUE(Contains(message, "\r\nSubject: Inventory Notification: PC1\r\n")) << message;
        EXPECT_TRUE(Contains(message, "\r\n[+] Added: Program 2 (Software)\r\n")) << message;
    }
    // A delivery without trouble leaves no line about SMTP in the log.
    EXPECT_FALSE(Contains(run.Log(), "SMTP")) << run.Log();
}

// The server refuses the first of the two recipients.
TEST(ServiceMail, ARejectedRecipientIsLoggedAndReportsGoOn) {
    TNotifyingService run("mail-rejected", {"first@example.org"});
    ASSERT_TRUE(run.Ready) << run.Log();
    EXPECT_TRUE(run.Service->WaitForLog("SMTP server error. Code: 550 5.1.1 "
                                        "<first@example.org>: Recipient address rejected"))
        << run.Log();
    // The failed mail held nothing up: the next report is taken and compared.
    const fs::path dataFile = run.Folder.DataFile("PC1");
    ASSERT_TRUE(SendReport(run.Service->Port(), Report(3)));
    // The data file has existed since the first report, so only its new content shows that the
    // third one was stored.
    EXPECT_TRUE(WaitForFileText(dataFile, "Name=Program 3")) << run.Log();
    EXPECT_EQ(run.Service->Stop(), 0) << run.Log();

    const std::string stored = ReadFile(dataFile);
    // Both changes must be on record: Program 2 from the report whose mail failed, and Program 3
    // from the one after it.
    EXPECT_TRUE(Contains(stored, "NewValue=Program 2")) << stored;
    EXPECT_TRUE(Contains(stored, "NewValue=Program 3")) << stored;
    // The first failure ends each job: the second recipient got neither mail.
    EXPECT_TRUE(run.Sink.Messages().empty());
}

} // namespace
