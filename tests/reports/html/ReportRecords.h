// Computer records for report tests, built from a few lines: host, user, Windows, software and
// devices by class.
#pragma once

#include "database/records/InventoryDatas.h"
#include "reports/html/ReportSet.h"

#include <deque>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace quillery::test_support {

struct TRecordEntry {
    std::string HostName;
    std::string UserName;
    std::string WindowsName;
    std::vector<std::string> Software;
    // Class identifier and its device names, in the record's order.
    std::vector<std::pair<std::string, std::vector<std::string>>> Devices;
};

// Owns the records and the device classes they point at; classes are made on first use, their
// caption the identifier followed by "s".
class TReportRecords {
public:
    TReportRecords(std::initializer_list<TRecordEntry> entries = {});

    TInventoryData& Add(const TRecordEntry& entry);
    TDeviceClass& Class(const std::string& identifier);
    TReportSet Set() const;
    TInventoryData& operator[](std::size_t i) { return *Records[i]; }

private:
    std::deque<TDeviceClass> Classes;
    std::vector<std::unique_ptr<TInventoryData>> Records;
};

} // namespace quillery::test_support
