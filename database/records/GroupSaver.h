// Writes groups of records on a thread of its own, one group after another, so that the next
// reports can be processed while the disk is busy with the last ones. Besides the group being
// written one more may wait; handing over a third waits until the first is written.
#pragma once

#include "database/records/RecordSaveGroup.h"

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace quillery {

class TGroupSaver {
public:
    // Called on the writing thread after each group, to wake the thread that owns the records.
    using TWrittenHandler = std::function<void()>;
    // Writes one group on the writing thread; none is TRecordSaveGroup::Write. Tests hold a
    // group mid-write through it.
    using TGroupWriter = std::function<void(TRecordSaveGroup& group)>;

    explicit TGroupSaver(TWrittenHandler written, TGroupWriter writer = nullptr);
    // Writes what was handed over before it returns; the records are finished by TakeWritten.
    ~TGroupSaver();
    TGroupSaver(const TGroupSaver&) = delete;
    TGroupSaver& operator=(const TGroupSaver&) = delete;

    // Hands the group over for writing; waits first while an earlier group is still being
    // written. Its records must live until the group comes back from TakeWritten.
    void Submit(std::unique_ptr<TRecordSaveGroup> group);
    // The groups written since the last call, in the order handed over; the caller finishes
    // them on the records' thread.
    std::vector<std::unique_ptr<TRecordSaveGroup>> TakeWritten();
    // Waits until every group handed over is written.
    void WaitUntilWritten();

private:
    void WriteGroups();

    TWrittenHandler Written;
    TGroupWriter GroupWriter;
    std::mutex Lock;
    std::condition_variable Changed;
    // The group handed over and not yet being written.
    std::unique_ptr<TRecordSaveGroup> Next;
    std::vector<std::unique_ptr<TRecordSaveGroup>> Done;
    bool Writing = false;
    bool Stopping = false;
    std::thread Writer;
};

} // namespace quillery
