/*
 * Checks the text RunSmtpJob returns when a job cannot be done: the server falls silent or hangs
 * up, the job is cancelled, or the address leads nowhere. The peers are scripts on loopback, each
 * started for one case. JobFor gives the jobs short time-outs, which keeps the failing waits
 * brief.
 */
#include "database/mail/SmtpJob.h"

#include "database/mail/PythonServer.h"
#include "support/LoopbackListener.h"

#include <gtest/gtest.h>

#include <thread>

namespace quillery {
namespace {

using namespace std::chrono_literals;
using test::TPythonServer;

// The 300ms reply time is what ends the wait on a stalled peer; a test that needs another limit
// changes it in the returned job.
TSmtpJob JobFor(const std::string& address) {
    TSmtpJob job;
    job.SMTPAddress = address;
    job.LocalAddress = "127.0.0.1";
    job.ReplyTo = "inventory@office.example";
    job.Security = 0;
    job.Subject = "Inventory Notification: PC1";
    job.Recipients = {{"admin@office.example", {"[+] Added: Editor (Software)"}}};
    job.Timeouts.Connect = 2000ms;
    job.Timeouts.Reply = 300ms;
    job.Timeouts.Send = 300ms;
    return job;
}

// A server that goes quiet after its greeting, and one that closes in the middle of a reply:
// both end the job as a time-out.
TEST(SmtpJobTest, SilentOrClosingServerIsATimeOut) {
    for (const char* mode : {"stall", "cut"}) {
        test_support::TScratchFolder folder(mode);
        TPythonServer peer("smtp_peer.py", {mode, "PORTFILE"}, folder);
        // The log is read, and the peer stopped for it, only if this check fails.
        ASSERT_NE(peer.Port(), 0) << peer.StopAndReadLog();
        const std::atomic<bool> cancelled{false};
        EXPECT_EQ(RunSmtpJob(JobFor("127.0.0.1:" + std::to_string(peer.Port())), cancelled),
                  "Unable to send email (timeout)")
            << mode;
    }
}

// The flag ends a wait that would otherwise last as long as the reply time-out.
TEST(SmtpJobTest, CancelEndsAWait) {
    test_support::TScratchFolder folder;
    TPythonServer peer("smtp_peer.py", {"stall", "PORTFILE"}, folder);
    ASSERT_NE(peer.Port(), 0);
    TSmtpJob job = JobFor("127.0.0.1:" + std::to_string(peer.Port()));
    // Far longer than a test run, so that only the flag can end the wait.
    job.Timeouts.Reply = std::chrono::hours(1);
    std::atomic<bool> cancelled{false};
    std::string result;
    // The thread uses job, cancelled and result by reference; result may be read only after the
    // join.
    std::thread worker([&] { result = RunSmtpJob(job, cancelled); });
    // Gives the worker time to connect and settle into its wait, so that the flag interrupts a
    // wait and not the start.
    std::this_thread::sleep_for(300ms);
    cancelled = true;
    worker.join();
    EXPECT_EQ(result, "Unable to send email (timeout)");
}

// A port with no listener fails at the connect. 70000 is above the highest port, 65535, port 0
// cannot be connected to, and names under .invalid never resolve, so these are reported as
// incorrect addresses, as is an empty one.
TEST(SmtpJobTest, AddressesThatLeadNowhere) {
    const std::uint16_t closed = test_support::ClosedLoopbackPort();
    const struct {
        std::string Address;
        std::string Error;
    } cases[] = {
        {"127.0.0.1:" + std::to_string(closed),
         "Unable to connect to SMTP server: 127.0.0.1:" + std::to_string(closed)},
        {"127.0.0.1:70000", "Incorrect address of SMTP server: 127.0.0.1:70000"},
        {"127.0.0.1:0", "Incorrect address of SMTP server: 127.0.0.1:0"},
        {"no-such-host.invalid", "Incorrect address of SMTP server: no-such-host.invalid"},
        {"", "Incorrect address of SMTP server: "},
    };
    const std::atomic<bool> cancelled{false};
    for (const auto& c : cases)
        EXPECT_EQ(RunSmtpJob(JobFor(c.Address), cancelled), c.Error) << c.Address;
}

} // namespace
} // namespace quillery
