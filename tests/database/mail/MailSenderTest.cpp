/*
 * Drives TMailSender through the two functions it is given: a runner that carries out a job and a
 * poster that takes calls meant for the main thread. Mails enter through Send on the test's
 * thread, the fake runner holds the jobs so that the tests can count them at rest, and a job's
 * error comes back as a posted call that adds to Shown when the test runs it. One test puts the
 * real RunSmtpJob in the fake's place. The mail settings behind EMailCfg() are shared by the
 * tests, so the fixture resets them after each one.
 */
#include "database/mail/MailSender.h"

#include "database/mail/EMailConfig.h"
#include "support/LoopbackListener.h"
#include "util/Trace.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace quillery {
namespace {

using namespace std::chrono_literals;

// Long enough never to be reached unless the sender is broken; only then does a test fail.
constexpr auto Patience = 20s;

// Stands in for the SMTP session: records every job, holds it until released or cancelled, and
// answers with the error set for its subject.
class TFakeRunner {
public:
    // The returned function keeps a pointer to this object, so the fake must outlive the sender
    // that holds it. The tests declare the fake, or inherit it from the fixture, before they build
    // the sender.
    TSmtpRunner Runner() {
        return [this](const TSmtpJob& job, const std::atomic<bool>& cancelled) {
            return Run(job, cancelled);
        };
    }
    // Set an error before its job is let go: Run looks the list up only after the hold ends. If a
    // subject is given twice, the first entry wins.
    void FailFor(const std::string& subject, const std::string& error) {
        const std::lock_guard lock(Mutex);
        Errors.emplace_back(subject, error);
    }
    // Nothing sets Released back, so jobs that start later pass straight through without being
    // held.
    void Release() {
        const std::lock_guard lock(Mutex);
        Released = true;
        Changed.notify_all();
    }
    // The condition is evaluated with Mutex held, so it may read the counters directly but must
    // not call JobsSeen or Release, which lock the same non-recursive mutex. False means Patience
    // ran out with the condition still unmet.
    bool WaitUntil(const std::function<bool()>& done) {
        std::unique_lock lock(Mutex);
        return Changed.wait_for(lock, Patience, done);
    }
    // An exact count is a stable state only while jobs are held; after Release the number falls
    // again.
    bool WaitRunning(std::size_t count) {
        return WaitUntil([&] { return Running == count; });
    }
    // Run counts a job as returned just before it hands back its result, so the sender may still
    // be dealing with that result when this wait ends. A test that expects an error must also wait
    // on TPostedCalls.
    bool WaitReturned(std::size_t count) {
        return WaitUntil([&] { return Returned == count; });
    }
    std::vector<TSmtpJob> JobsSeen() {
        const std::lock_guard lock(Mutex);
        return Jobs;
    }

    // Run changes these counters under Mutex. Tests read them without it, after a wait or a
    // shut-down has brought the jobs to rest.
    std::size_t Running = 0;
    std::size_t MostAtOnce = 0;
    std::size_t Returned = 0;
    std::size_t SawCancel = 0;

private:
    std::string Run(const TSmtpJob& job, const std::atomic<bool>& cancelled) {
        std::unique_lock lock(Mutex);
        Jobs.push_back(job);
        // The job counts itself before the comparison: with three running, the fourth raises
        // Running to 4 and MostAtOnce to 4 in the same step.
        MostAtOnce = std::max(MostAtOnce, ++Running);
        Changed.notify_all();
        // The cancel flag is polled in short slices, as the session does.
        while (!Released && !cancelled)
            Changed.wait_for(lock, 1ms);
        // Both counters change under one hold of the lock, so a waiter never finds a job that is
        // in neither of them.
        --Running;
        ++Returned;
        SawCancel += cancelled ? 1 : 0;
        Changed.notify_all();
        // Cancelling wins over an error set for the subject. The text is the one the real session
        // gives when it is cancelled.
        if (cancelled)
            return "Unable to send email (timeout)";
        for (const auto& [subject, error] : Errors)
            if (subject == job.Subject)
                return error;
        return "";
    }

    std::mutex Mutex;
    std::condition_variable Changed;
    bool Released = false;
    std::vector<TSmtpJob> Jobs;
    std::vector<std::pair<std::string, std::string>> Errors;
};

// The front end's poster: calls queue up here until the test, the main thread, runs them.
class TPostedCalls {
public:
    // The poster is called from the sender's threads, hence the lock. The thread's id is stored
    // along with the call, but RunAll empties only Calls, so PostingThreads goes on growing over
    // the whole test.
    TMainThreadPoster Poster() {
        return [this](std::function<void()> call) {
            const std::lock_guard lock(Mutex);
            Calls.push_back(std::move(call));
            PostingThreads.push_back(std::this_thread::get_id());
            Posted.notify_all();
        };
    }
    // Counts the calls still queued, not those ever posted: after RunAll it starts from zero
    // again.
    bool WaitFor(std::size_t count) {
        std::unique_lock lock(Mutex);
        return Posted.wait_for(lock, Patience, [&] { return Calls.size() >= count; });
    }
    std::size_t Count() {
        const std::lock_guard lock(Mutex);
        return Calls.size();
    }
    // The calls are moved out under the lock and run without it. A call that posts another one
    // would otherwise block on Mutex; this way the new call waits for the next RunAll.
    void RunAll() {
        std::vector<std::function<void()>> calls;
        {
            const std::lock_guard lock(Mutex);
            calls.swap(Calls);
        }
        for (const auto& call : calls)
            call();
    }
    std::vector<std::thread::id> PostingThreads;

private:
    std::mutex Mutex;
    std::condition_variable Posted;
    std::vector<std::function<void()>> Calls;
};

// The thread is kept with the text so that a test can tell a message shown on its own thread from
// one shown on a job's thread.
struct TShownError {
    std::string Text;
    std::thread::id Thread;
};

class MailSenderTest : public ::testing::Test {
protected:
    void SetUp() override { TraceList(); }
    // The tests write straight into the shared settings; without the reset one test's server
    // address and time-outs would carry over into the next.
    void TearDown() override { EMailCfg() = TEMailCfg(); }

    // The sender is built directly in the caller's variable. That variable lives in the test body,
    // so it is destroyed before the fixture's Fake, Posted and Shown, which its functions point
    // to.
    TMailSender MakeSender(const std::string& localAddress = "10.0.0.7") {
        return TMailSender(
            localAddress, Posted.Poster(),
            [this](const std::string& text) {
                // There is no lock here: the tests expect this to run on their own thread and
                // check the stored id.
                Shown.push_back({text, std::this_thread::get_id()});
            },
            Fake.Runner());
    }
    // The subject is what identifies a job in these tests: FailFor matches on it, and the lists of
    // jobs seen are compared by it.
    static THistoryMail Mail(const std::string& subject) {
        return {subject, {{"admin@example.org", {"", "[+] Added: Editor (Software)"}}}};
    }

    TFakeRunner Fake;
    TPostedCalls Posted;
    std::vector<TShownError> Shown;
};

// Nothing is released until the extra mail has been sent, so the sender is exactly full at that
// point. With the limits in the test's name, 4 running and 64 waiting, 68 mails are accepted and
// the 69th is dropped.
TEST_F(MailSenderTest, RunsFourAtOnceKeepsSixtyFourWaitingAndDropsTheNextMail) {
    TMailSender sender = MakeSender();
    const std::size_t accepted = MailJobsAtOnce + MailJobsWaiting;
    for (std::size_t i = 0; i < accepted; ++i)
        sender.Send(Mail("PC" + std::to_string(i)));
    ASSERT_TRUE(Fake.WaitRunning(MailJobsAtOnce));
    EXPECT_TRUE(Shown.empty());

    sender.Send(Mail("PC-dropped"));
    // Shown is filled as soon as Send returns, without Posted.RunAll: a dropped mail is reported
    // directly on the caller's thread. That is also why no posted call is expected at the end.
    ASSERT_EQ(Shown.size(), 1u);
    EXPECT_EQ(Shown[0].Text, "Notification e-mail \"PC-dropped\" dropped: too many are waiting "
                             "to be sent (1 dropped so far)");
    EXPECT_EQ(Shown[0].Thread, std::this_thread::get_id());
    EXPECT_EQ(TraceList().Labels().back(), "EMNU.TSMT.ShowError");

    Fake.Release();
    ASSERT_TRUE(Fake.WaitReturned(accepted));
    EXPECT_EQ(Fake.MostAtOnce, MailJobsAtOnce);
    // Every accepted mail ran once, the dropped one never.
    std::vector<std::string> subjects, expected;
    for (const TSmtpJob& job : Fake.JobsSeen())
        subjects.push_back(job.Subject);
    for (std::size_t i = 0; i < accepted; ++i)
        expected.push_back("PC" + std::to_string(i));
    // Jobs run on several threads, so the order they are recorded in is not fixed. Sorting as text
    // puts PC10 before PC2, but it does so in both lists.
    std::sort(subjects.begin(), subjects.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(subjects, expected);

    // The bound is on what waits, not on what was ever sent.
    sender.Send(Mail("PC-later"));
    // The fake is still released, so this job ends by itself. The earlier jobs have all been
    // recorded by now, which makes the last one seen PC-later.
    ASSERT_TRUE(Fake.WaitReturned(accepted + 1));
    EXPECT_EQ(Fake.JobsSeen().back().Subject, "PC-later");
    EXPECT_EQ(Shown.size(), 1u);
    EXPECT_EQ(Posted.Count(), 0u);
}

// The fake is never released, so only the cancel flag can end a job. Of six mails, those beyond
// MailJobsAtOnce are still waiting at shut-down and must never reach the runner. The loop checks
// an explicit ShutDown, which the destructor then follows, and the destructor alone.
TEST_F(MailSenderTest, ShutDownCancelsTheRunningJobsDropsTheWaitingOnesAndJoins) {
    for (const bool byDestructor : {false, true}) {
        SCOPED_TRACE(byDestructor ? "destroyed" : "shut down");
        TFakeRunner fake;
        {
            TMailSender sender("10.0.0.7", Posted.Poster(), {}, fake.Runner());
            for (int i = 0; i < 6; ++i)
                sender.Send(Mail("PC" + std::to_string(i)));
            // The counts below are exact only if the running places are filled first; otherwise
            // shut-down could overtake a job that has not yet entered the runner.
            ASSERT_TRUE(fake.WaitRunning(MailJobsAtOnce));
            if (!byDestructor) {
                sender.ShutDown();
                // Every job's thread has ended when shut-down returns.
                EXPECT_EQ(fake.Returned, MailJobsAtOnce);
                // A mail sent after shut-down must not start a job: the number of jobs seen below
                // stays the same in both rounds.
                sender.Send(Mail("PC-after"));
            }
        }
        EXPECT_EQ(fake.Returned, MailJobsAtOnce);
        EXPECT_EQ(fake.SawCancel, MailJobsAtOnce);
        EXPECT_EQ(fake.JobsSeen().size(), MailJobsAtOnce);
        // A cancelled job's error is not told.
        EXPECT_EQ(Posted.Count(), 0u);
    }
}

// PC1 fails and PC2 returns an empty string, which means success. One posted call is therefore
// expected for two finished jobs.
TEST_F(MailSenderTest, AJobsErrorIsToldOnTheMainThreadWithItsTraceLabel) {
    const std::string error = "SMTP server error. Code: 550 5.1.1 <first@example.org>: "
                              "Recipient address rejected";
    Fake.FailFor("PC1", error);
    // Released before the sender exists, so neither job is held.
    Fake.Release();
    TMailSender sender = MakeSender();
    sender.Send(Mail("PC1"));
    sender.Send(Mail("PC2"));
    ASSERT_TRUE(Fake.WaitReturned(2));
    ASSERT_TRUE(Posted.WaitFor(1));
    // Nothing is shown from the job's thread: only the posted call shows it.
    EXPECT_TRUE(Shown.empty());
    ASSERT_EQ(Posted.PostingThreads.size(), 1u);
    EXPECT_NE(Posted.PostingThreads[0], std::this_thread::get_id());

    // Puts a known label last in the trace, so that the ShowError label found afterwards can only
    // have come from running the posted call.
    Trace("MailSenderTest.Before");
    Posted.RunAll();
    ASSERT_EQ(Shown.size(), 1u);
    EXPECT_EQ(Shown[0].Text, error);
    EXPECT_EQ(Shown[0].Thread, std::this_thread::get_id());
    EXPECT_EQ(TraceList().Labels().back(), "EMNU.TSMT.ShowError");
}

// The fake holds the job while the settings are replaced, so a job that read them late would show
// the other server. The second case leaves a login in the settings with authorization off and
// expects both login fields of the job to be empty.
TEST_F(MailSenderTest, TheJobIsACopyOfTheSettingsAndTheMailTakenAtSend) {
    struct TCase {
        const char* Name;
        bool Authorization;
        const char* UserName;
        const char* Password;
    };
    const TCase cases[] = {
        {"with login", true, "mailer", "c2VjcmV0"},
        {"without login", false, "", ""},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TFakeRunner fake;
        TMailSender sender("192.168.1.5", Posted.Poster(), {}, fake.Runner());
        TEMailCfg& cfg = EMailCfg();
        cfg.SMTPAddress = "mail.example.org:587";
        cfg.ReplyTo = "inventory@example.org";
        cfg.Encoding = EMailEncodingKOI8;
        cfg.Authorization = c.Authorization;
        // A login typed while authorization is off stays out of the job.
        cfg.UserName = "mailer";
        cfg.Password = "c2VjcmV0";
        cfg.Security = EMailSecurityTls;
        cfg.AllowPlainAuth = true;
        // The settings count in seconds: 5 and 7 must arrive in the job as 5s and 7s.
        cfg.ConnectTimeout = 5;
        cfg.ReplyTimeout = 7;

        sender.Send({"Inventory Notification: PC1",
                     {{"first@example.org", {"", "== PC1 ==", "[+] Added: Editor (Software)"}},
                      {"second@example.org", {"", "== PC1 =="}}}});
        sender.Send({"Inventory Notification: PC2", {}});
        // Changed while the job waits: the job keeps what was set when the mail was sent.
        EMailCfg() = TEMailCfg();
        EMailCfg().SMTPAddress = "other.example.org";
        fake.Release();
        ASSERT_TRUE(fake.WaitReturned(1));
        // The threads have ended before the jobs are counted, so the count cannot grow afterwards.
        sender.ShutDown();

        const std::vector<TSmtpJob> jobs = fake.JobsSeen();
        ASSERT_EQ(jobs.size(), 1u) << "a mail without recipients gives no job";
        const TSmtpJob& job = jobs[0];
        EXPECT_EQ(job.SMTPAddress, "mail.example.org:587");
        EXPECT_EQ(job.LocalAddress, "192.168.1.5");
        EXPECT_EQ(job.ReplyTo, "inventory@example.org");
        EXPECT_EQ(job.Encoding, EMailEncodingKOI8);
        EXPECT_EQ(job.Authorization, c.Authorization);
        EXPECT_EQ(job.UserName, c.UserName);
        EXPECT_EQ(job.Password, c.Password);
        EXPECT_EQ(job.Security, EMailSecurityTls);
        EXPECT_TRUE(job.AllowPlainAuth);
        EXPECT_EQ(job.Timeouts.Connect, 5s);
        EXPECT_EQ(job.Timeouts.Reply, 7s);
        // The settings used here give only the connect and reply times; the other two must keep
        // the values of a default-built TSmtpTimeouts.
        EXPECT_EQ(job.Timeouts.Send, TSmtpTimeouts().Send);
        EXPECT_EQ(job.Timeouts.Job, TSmtpTimeouts().Job);
        EXPECT_EQ(job.Subject, "Inventory Notification: PC1");
        ASSERT_EQ(job.Recipients.size(), 2u);
        EXPECT_EQ(job.Recipients[0].Address, "first@example.org");
        EXPECT_EQ(job.Recipients[0].Lines,
                  (std::vector<std::string>{"", "== PC1 ==", "[+] Added: Editor (Software)"}));
        EXPECT_EQ(job.Recipients[1].Address, "second@example.org");
        EXPECT_EQ(job.Recipients[1].Lines, (std::vector<std::string>{"", "== PC1 =="}));
    }
}

// The real session against a server that never greets: shut-down ends the waits, closes the
// sockets and joins the threads, with nothing left behind for the sanitizers to find.
TEST_F(MailSenderTest, ShutDownEndsRealSessionsWaitingOnTheirServer) {
    test_support::TLoopbackListener server;
    EMailCfg().SMTPAddress = "127.0.0.1:" + std::to_string(server.Port());
    EMailCfg().Security = EMailSecurityNone;
    // With an hour to wait for a reply, a session that ends within the test was ended by the
    // cancel flag. The result text could not tell the difference, since a real time-out reads the
    // same.
    EMailCfg().ReplyTimeout = 3600;
    std::mutex mutex;
    std::vector<std::string> results;
    // The sender does not report a cancelled job's error, so the wrapper notes each result itself.
    // It runs on several threads at once, hence the lock.
    TSmtpRunner session = [&](const TSmtpJob& job, const std::atomic<bool>& cancelled) {
        std::string result = RunSmtpJob(job, cancelled);
        const std::lock_guard lock(mutex);
        results.push_back(result);
        return result;
    };
    {
        TMailSender sender("127.0.0.1", Posted.Poster(), {}, session);
        for (int i = 0; i < 6; ++i)
            sender.Send(Mail("PC" + std::to_string(i)));
        // Past the start delay and the connect, into the wait for the greeting.
        std::this_thread::sleep_for(500ms);
        // The threads are joined here, so results is complete when it is compared: one entry for
        // each job that was running and none for the mails still waiting.
        sender.ShutDown();
        const std::lock_guard lock(mutex);
        EXPECT_EQ(results,
                  std::vector<std::string>(MailJobsAtOnce, "Unable to send email (timeout)"));
    }
    EXPECT_TRUE(server.WaitForReports(MailJobsAtOnce, 20000));
    EXPECT_EQ(Posted.Count(), 0u);
}

// The inner scope ends the installation while the sender is still alive, which shows that the
// pointer is taken back by the installation and not by the sender's end.
TEST_F(MailSenderTest, TheInstallationHandsTheHistoryTheSenderForItsLifetime) {
    TMailSender sender = MakeSender();
    {
        const TMailSenderInstallation installed(sender);
        EXPECT_EQ(NotificationSettings().Sender, &sender);
    }
    EXPECT_EQ(NotificationSettings().Sender, nullptr);
}

} // namespace
} // namespace quillery
