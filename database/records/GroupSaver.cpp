/*
 * Passes each group from Next through the writing thread to Done, with Lock guarding both places
 * and the flags. Submitters, waiters and the writer share one condition variable, so changes
 * notify all and each wait tests its own condition.
 */
#include "database/records/GroupSaver.h"

#include <utility>

namespace quillery {

TGroupSaver::TGroupSaver(TWrittenHandler written, TGroupWriter writer)
    : Written(std::move(written)), GroupWriter(std::move(writer)),
      Writer([this] { WriteGroups(); }) {}

TGroupSaver::~TGroupSaver() {
    {
        std::lock_guard<std::mutex> guard(Lock);
        Stopping = true;
    }
    Changed.notify_all();
    Writer.join();
}

void TGroupSaver::Submit(std::unique_ptr<TRecordSaveGroup> group) {
    std::unique_lock<std::mutex> guard(Lock);
    Changed.wait(guard, [this] { return !Next; });
    Next = std::move(group);
    Changed.notify_all();
}

std::vector<std::unique_ptr<TRecordSaveGroup>> TGroupSaver::TakeWritten() {
    std::lock_guard<std::mutex> guard(Lock);
    return std::exchange(Done, {});
}

void TGroupSaver::WaitUntilWritten() {
    std::unique_lock<std::mutex> guard(Lock);
    // While being written a group is in neither Next nor Done; Writing covers that gap.
    Changed.wait(guard, [this] { return !Next && !Writing; });
}

void TGroupSaver::WriteGroups() {
    std::unique_lock<std::mutex> guard(Lock);
    for (;;) {
        Changed.wait(guard, [this] { return Stopping || Next; });
        // Tests Next, not Stopping, so a group still waiting at destruction is written first.
        if (!Next)
            return;
        std::unique_ptr<TRecordSaveGroup> group = std::move(Next);
        Writing = true;
        Changed.notify_all();
        // Unlocked, so Submit and TakeWritten need not wait for the disk.
        guard.unlock();
        if (GroupWriter)
            GroupWriter(*group);
        else
            group->Write();
        guard.lock();
        Writing = false;
        Done.push_back(std::move(group));
        Changed.notify_all();
        if (Written) {
            // Lets the handler call TakeWritten, which takes the same lock.
            guard.unlock();
            Written();
            guard.lock();
        }
    }
}

} // namespace quillery
