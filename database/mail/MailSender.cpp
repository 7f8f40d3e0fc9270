/*
 * Queues notification mails and runs them on a few worker threads. Send turns a mail into a job
 * and starts a worker when fewer than the limit are alive; a worker takes jobs until the queue is
 * empty and then ends, and a later Send or ShutDown joins it. The queue, the worker list and the
 * counters are shared under Mutex, which is released while a job runs, a message is shown or a
 * thread is joined. A job's error is handed to Post, which brings it to the main thread.
 */
#include "database/mail/MailSender.h"

#include "database/mail/EMailConfig.h"
#include "database/mail/SmtpJobSnapshot.h"
#include "util/MessageLookup.h"
#include "util/StringUtils.h"
#include "util/Trace.h"

#include <exception>
#include <system_error>
#include <utility>
#include <vector>

namespace quillery {

namespace {

std::string DroppedText(const std::string& subject, std::size_t dropped) {
    const std::string text = MessageOr(
        "EmailJobDropped", "Notification e-mail \"%s\" dropped: too many are waiting to be sent "
                           "(%d dropped so far)");
    return ReplaceAll(ReplaceAll(text, "%s", subject), "%d", std::to_string(dropped));
}

std::string NotStartedText(const std::string& subject) {
    return ReplaceAll(
        MessageOr("EmailJobNotStarted", "Unable to start sending the notification e-mail \"%s\""),
        "%s", subject);
}

std::string StoppingText(std::size_t running) {
    return ReplaceAll(
        MessageOr("EmailJobsStopping", "Waiting for %d notification e-mail job(s) to stop"), "%d",
        std::to_string(running));
}

// A runner that throws must not end the process from its thread.
std::string RunGuarded(const TSmtpRunner& runner, const TSmtpJob& job,
                       const std::atomic<bool>& cancelled) {
    try {
        return runner(job, cancelled);
    } catch (const std::exception& error) {
        // The exception's text is handled from here on like an error the runner returned.
        return error.what();
    }
}

} // namespace

void ShowMailError(const TMailErrorDisplay& display, const std::string& text) {
    Trace("EMNU.TSMT.ShowError");
    if (display)
        display(text);
}

// Display is held by a shared pointer because a posted call takes its own share, so it can still
// run after the sender is gone.
TMailSender::TMailSender(std::string localAddress, TMainThreadPoster post,
                         TMailErrorDisplay display, TSmtpRunner runner)
    : LocalAddress(std::move(localAddress)), Post(std::move(post)),
      Display(std::make_shared<const TMailErrorDisplay>(std::move(display))),
      Runner(std::move(runner)) {}

TMailSender::~TMailSender() {
    ShutDown();
}

void TMailSender::Send(THistoryMail mail) {
    Trace("MS.TMS.Send");
    // This comes before the lock below, as JoinFinished takes the same mutex, which cannot be
    // locked twice by one thread.
    JoinFinished();
    if (mail.Recipients.empty())
        return;
    TSmtpJob job = SnapshotSmtpJob(EMailCfg(), LocalAddress, std::move(mail));
    std::unique_lock lock(Mutex);
    if (Closed)
        return;
    // A running job has already left the queue, so both are counted: with 4 running and 64 queued
    // the sum is 68 and the next mail is dropped.
    if (Queue.size() + RunningJobs >= MailJobsAtOnce + MailJobsWaiting) {
        const std::size_t dropped = ++DroppedJobs;
        lock.unlock();
        ShowMailError(*Display, DroppedText(job.Subject, dropped));
        return;
    }
    Queue.push_back(std::move(job));
    // A live worker is enough even if no new thread can be made: it looks at the queue again under
    // the lock before it ends, so it will find this job.
    if (LiveWorkers >= MailJobsAtOnce || StartWorker() || LiveWorkers > 0)
        return;
    // No thread could be made and none is there to take the job.
    const std::string subject = std::move(Queue.back().Subject);
    // The lock has been held since the push, so the last entry is still this job.
    Queue.pop_back();
    lock.unlock();
    ShowMailError(*Display, NotStartedText(subject));
}

bool TMailSender::StartWorker() {
    // Work keeps a reference to this entry, which a list leaves valid while others are added or
    // erased. The new thread waits in Work for the mutex the caller holds, so it cannot run ahead
    // of the assignment of Thread or the count below.
    TWorker& worker = Workers.emplace_back();
    try {
        worker.Thread = std::thread([this, &worker] { Work(worker); });
    } catch (const std::system_error&) {
        Workers.pop_back();
        return false;
    }
    ++LiveWorkers;
    return true;
}

void TMailSender::Work(TWorker& worker) {
    std::unique_lock lock(Mutex);
    while (!Queue.empty() && !Cancelled) {
        const TSmtpJob job = std::move(Queue.front());
        Queue.pop_front();
        ++RunningJobs;
        lock.unlock();
        std::string error = RunGuarded(Runner, job, Cancelled);
        // The job is over and the lock is free here; the posted call holds only the display and
        // the text, not the sender.
        if (!error.empty() && !Cancelled && Post)
            Post([display = Display, error = std::move(error)] { ShowMailError(*display, error); });
        lock.lock();
        --RunningJobs;
    }
    // No unlock lies between the last look at the queue and this count, so Send never relies on a
    // worker that has already decided to end.
    --LiveWorkers;
    worker.Finished = true;
    WorkersEnded.notify_all();
}

void TMailSender::JoinFinished() {
    std::vector<std::thread> ended;
    {
        const std::lock_guard lock(Mutex);
        for (auto at = Workers.begin(); at != Workers.end();)
            if (at->Finished) {
                // The threads are moved out under the lock and joined after it is released.
                // Finished is the last state a worker changes, so the join waits just for the
                // thread to return.
                ended.push_back(std::move(at->Thread));
                at = Workers.erase(at);
            } else {
                ++at;
            }
    }
    for (std::thread& thread : ended)
        thread.join();
}

// May be called more than once, as the destructor does after an explicit call: the queue and the
// worker list are then empty and there is nothing to wait for.
void TMailSender::ShutDown() {
    std::unique_lock lock(Mutex);
    if (!Closed)
        Trace("MS.TMS.ShutDown");
    Closed = true;
    Cancelled = true;
    Queue.clear();
    // The wait gives up the mutex meanwhile, which the workers need to count themselves out.
    const bool ended =
        WorkersEnded.wait_for(lock, MailJobsStopLimit, [this] { return LiveWorkers == 0; });
    const std::size_t running = LiveWorkers;
    std::list<TWorker> workers;
    // Swapping a list keeps its entries in place, so the references held by running workers stay
    // valid. The mutex must be free before the joins, or a worker could not finish.
    workers.swap(Workers);
    lock.unlock();
    // A worker still running ends once its runner sees the cancel.
    if (!ended)
        ShowMailError(*Display, StoppingText(running));
    // This join has no time limit; the limit above just decides whether the user is told about the
    // wait.
    for (TWorker& worker : workers)
        worker.Thread.join();
}

TMailSenderInstallation::TMailSenderInstallation(THistoryMailSender& sender) : Sender(sender) {
    NotificationSettings().Sender = &Sender;
}

TMailSenderInstallation::~TMailSenderInstallation() {
    // If another sender has been installed since, it is left in place.
    if (NotificationSettings().Sender == &Sender)
        NotificationSettings().Sender = nullptr;
}

} // namespace quillery
