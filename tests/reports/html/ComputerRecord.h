// A computer for computer-report tests: a record with users, a department, properties of the
// String, File and Picture types, devices in a few classes of the program's class table and
// software, carrying the given texts where the report shows data.
#pragma once

#include "database/records/InventoryData.h"

#include <memory>
#include <string>

namespace quillery::test_support {

struct TComputerTexts {
    std::string HostName = "pc-7";
    std::string UserName = "ann";
    // The users' names; the second user's name is this.
    std::string OtherUser = "bob";
    std::string Serial = "SN 42";
    // The File property's lines.
    std::string Files = "Manuals\\pc-7.pdf\r\nhttps://example.org/pc-7";
    std::string Picture = "Pictures/pc-7.png";
    std::string Device = "Intel(R) Core(TM) i5";
    std::string Software = "Text Editor";
};

// Registers the device classes once (captions: the identifier), clears and makes the
// computer properties "Acquisition Date" and "Guarantee Till" (Date, the second empty),
// "Serial Number" (String), "Cost" (Real number), "Additional Information" (File) and "Photo"
// (Picture), and puts the host in the department "Office". Memory is left out of computer
// reports; Monitor has no devices.
class TComputerFixture {
public:
    explicit TComputerFixture(const TComputerTexts& texts = {});
    ~TComputerFixture();
    TComputerFixture(const TComputerFixture&) = delete;
    TComputerFixture& operator=(const TComputerFixture&) = delete;

    TInventoryData& Record() { return *Data; }

private:
    std::unique_ptr<TInventoryData> Data;
};

} // namespace quillery::test_support
