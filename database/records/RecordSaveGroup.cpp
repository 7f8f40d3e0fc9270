/*
 * Keeps two lists in step, with one entry per record in each: Members holds the record and its
 * edit generation, Files the text to write and later its result. Add fills both, Write saves the
 * texts, and Finish hands each result to the record at the same index, so Write has to run before
 * Finish.
 */
#include "database/records/RecordSaveGroup.h"

#include <algorithm>

namespace quillery {

void TRecordSaveGroup::Add(TInventoryData& record) {
    record.MarkModified();
    std::string text;
    if (!record.DataFileText(text))
        return;
    const auto known = std::find_if(Members.begin(), Members.end(), [&](const TMember& member) {
        return member.Record == &record;
    });
    if (known != Members.end()) {
        known->Generation = record.EditGeneration();
        // The distance from the start of Members is also the record's index in Files.
        Files[static_cast<std::size_t>(known - Members.begin())].Text = std::move(text);
        return;
    }
    Members.push_back({&record, record.EditGeneration()});
    Files.push_back({record.FileName(), std::move(text)});
}

bool TRecordSaveGroup::Commit() {
    Write();
    return Finish();
}

void TRecordSaveGroup::Write() {
    SaveFilesSafely(Files);
}

bool TRecordSaveGroup::Finish() {
    bool all = true;
    FailedFiles.clear();
    for (std::size_t i = 0; i < Members.size(); ++i) {
        const bool written = Files[i].Result == TSaveResult::Saved;
        Members[i].Record->FinishSave(Members[i].Generation, written);
        if (!written)
            FailedFiles.push_back(
                {Members[i].Record->Inventory->HostName, Files[i].Path, Files[i].Error});
        all = all && written;
    }
    Members.clear();
    Files.clear();
    return all;
}

} // namespace quillery
