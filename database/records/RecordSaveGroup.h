// Computer records saved together: their data files cost one flush of the disk for the whole
// group, which lets a busy receiving server keep up with many reports at once.
#pragma once

#include "database/records/InventoryData.h"
#include "engine/files/MyFile.h"

#include <cstddef>
#include <vector>

namespace quillery {

class TRecordSaveGroup {
public:
    // Takes the record's data file as it is now; a record added again is written once, as it is
    // at its last addition. The record stays Modified until the group is committed, and must
    // live until then.
    void Add(TInventoryData& record);
    std::size_t Count() const { return Records.size(); }
    // Writes every data file; each record is left Modified when its file was not written.
    // False when any was not. The group is empty afterwards.
    bool Commit();
    // Commit in two steps: the writing alone, which touches only the group's own texts and may
    // run on another thread, and then, on the records' thread, the records' Modified flags.
    // Finish clears the flag of a record whose file was written, so whatever changes a record
    // between its addition and the finish must add it to a later group (or mark it again).
    void Write();
    bool Finish();

private:
    std::vector<TInventoryData*> Records;
    std::vector<TGroupedFile> Files;
};

} // namespace quillery
