// The notification jobs: each composed mail becomes an SMTP job that runs on a thread of its
// own, a few at once with a bounded queue behind them. A job touches no program data; its error
// comes back to the main thread through the front end's poster, and shut-down cancels and joins
// every job, so that none outlives the program.
#pragma once

#include "database/history/HistoryMail.h"
#include "database/mail/SmtpJob.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace quillery {

inline constexpr std::size_t MailJobsAtOnce = 4;
// Jobs waiting behind the running ones; a mail beyond them is dropped and told.
inline constexpr std::size_t MailJobsWaiting = 64;
// How long shut-down waits for the cancelled jobs before it says it is still waiting.
inline constexpr std::chrono::milliseconds MailJobsStopLimit{2000};

// Runs one job on the calling thread; empty on success, else the text the user is told.
using TSmtpRunner = std::function<std::string(const TSmtpJob&, const std::atomic<bool>&)>;
// Queues the call on the main thread and returns at once; called from the job threads.
using TMainThreadPoster = std::function<void(std::function<void()>)>;
// Tells the administrator a notification's error; called on the main thread only.
using TMailErrorDisplay = std::function<void(const std::string&)>;

// A notification's error as the main thread records and tells it.
void ShowMailError(const TMailErrorDisplay& display, const std::string& text);

class TMailSender final : public THistoryMailSender {
public:
    // localAddress: the address the local host name resolved to at start-up, or empty.
    TMailSender(std::string localAddress, TMainThreadPoster post, TMailErrorDisplay display,
                TSmtpRunner runner = RunSmtpJob);
    // Shuts down.
    ~TMailSender() override;
    TMailSender(const TMailSender&) = delete;
    TMailSender& operator=(const TMailSender&) = delete;

    // On the main thread: copies the e-mail settings ("EMail") and the mail into a job and
    // queues it; a mail without recipients gives no job.
    void Send(THistoryMail mail) override;
    // Drops the waiting jobs, cancels the running ones and joins their threads; mails sent
    // afterwards are ignored. The errors of cancelled jobs are not told.
    void ShutDown();

private:
    struct TWorker {
        std::thread Thread;
        bool Finished = false;
    };

    // With the lock held: a new worker, unless the thread cannot be made.
    bool StartWorker();
    void Work(TWorker& worker);
    // Joins the workers that have ended.
    void JoinFinished();

    const std::string LocalAddress;
    const TMainThreadPoster Post;
    const std::shared_ptr<const TMailErrorDisplay> Display;
    const TSmtpRunner Runner;

    std::mutex Mutex;
    std::condition_variable WorkersEnded;
    std::deque<TSmtpJob> Queue;
    std::list<TWorker> Workers;
    std::size_t LiveWorkers = 0;
    std::size_t RunningJobs = 0;
    std::size_t DroppedJobs = 0;
    bool Closed = false;
    std::atomic<bool> Cancelled{false};
};

// Installs the sender for the history's notifications for its lifetime; at its end the sender
// is taken out again.
class TMailSenderInstallation {
public:
    explicit TMailSenderInstallation(THistoryMailSender& sender);
    ~TMailSenderInstallation();
    TMailSenderInstallation(const TMailSenderInstallation&) = delete;
    TMailSenderInstallation& operator=(const TMailSenderInstallation&) = delete;

private:
    THistoryMailSender& Sender;
};

} // namespace quillery
