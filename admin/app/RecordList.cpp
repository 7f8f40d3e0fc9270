/*
 * Builds the printed list by sorting borrowed pointers to the records, so the collection keeps its
 * own order.
 */
#include "admin/app/RecordList.h"

#include "util/DateTimeText.h"
#include "util/StringUtils.h"

#include <algorithm>
#include <vector>

namespace quillery {

std::string RecordListText(const TInventoryDatas& datas) {
    std::vector<const TInventoryData*> records;
    for (const auto& record : datas)
        records.push_back(record.get());
    // The stable sort leaves records whose host names compare equal in the order the collection
    // holds them. Each record must have its Inventory set.
    std::stable_sort(records.begin(), records.end(), [](const auto* a, const auto* b) {
        return CompareText(a->Inventory->HostName, b->Inventory->HostName) < 0;
    });
    std::string text;
    for (const TInventoryData* record : records) {
        text +=
            record->Inventory->HostName + "\t" + record->Inventory->UserName + "\t" +
            (record->UpdateTime == 0 ? std::string("never") : DateTimeToText(record->UpdateTime)) +
            "\n";
    }
    return text;
}

} // namespace quillery
