// Computer records saved together: their data files cost one flush of the disk for the whole
// group, which lets a busy receiving server keep up with many reports at once.
#pragma once

#include "database/records/InventoryData.h"
#include "engine/files/MyFile.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace quillery {

class TRecordSaveGroup {
public:
    // Takes the record's data file as it is now, and marks the record changed; a record added
    // again is written once, as it is at its last addition. The record stays Modified until the
    // group is committed, and must live until then.
    void Add(TInventoryData& record);
    std::size_t Count() const { return Members.size(); }
    // Writes every data file; each record is left Modified when its file was not written.
    // False when any was not. The group is empty afterwards.
    bool Commit();
    // Commit in two steps: the writing alone, which touches only the group's own texts and may
    // run on another thread, and then, on the records' thread, the records' Modified flags.
    // Finish clears the flag of a record whose file was written unless the record was marked
    // changed after its last addition: that change is not in the file and stays to be saved.
    void Write();
    bool Finish();

    // A data file the last Finish found not written, and why.
    struct TFailure {
        std::string HostName;
        std::string Path;
        std::string Error;
    };
    // The failures of the last Finish, in the order the records were added.
    const std::vector<TFailure>& Failures() const { return FailedFiles; }

private:
    struct TMember {
        TInventoryData* Record;
        // The record's edit generation when its text was taken.
        std::uint64_t Generation;
    };

    std::vector<TMember> Members;
    std::vector<TGroupedFile> Files;
    std::vector<TFailure> FailedFiles;
};

} // namespace quillery
