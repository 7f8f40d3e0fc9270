#include "database/records/RecordSaveGroup.h"

#include <algorithm>

namespace quillery {

void TRecordSaveGroup::Add(TInventoryData& record) {
    record.Modified = true;
    std::string text;
    if (!record.DataFileText(text))
        return;
    const auto known = std::find(Records.begin(), Records.end(), &record);
    if (known != Records.end()) {
        Files[static_cast<std::size_t>(known - Records.begin())].Text = std::move(text);
        return;
    }
    Records.push_back(&record);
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
    for (std::size_t i = 0; i < Records.size(); ++i) {
        Records[i]->Modified = Files[i].Result != TSaveResult::Saved;
        all = all && !Records[i]->Modified;
    }
    Records.clear();
    Files.clear();
    return all;
}

} // namespace quillery
