/*
 * Keeps the table of list reports and the steps shared by the ways of making them. A caller finds
 * an item, by menu or switch name, and passes it with a record set to MakeListReport, which picks
 * the generator from the item's fields.
 */
#include "admin/core/ReportCommands.h"

#include "reports/html/ListReport.h"
#include "reports/html/MiscReport.h"
#include "util/StringUtils.h"

namespace quillery {

const std::vector<TListReportItem>& ListReportItems() {
    // Built once and never changed, so the pointers FindListReport returns stay valid.
    static const std::vector<TListReportItem> items = {
        {"menuRepUserName", "username", "User Name", mrUserName},
        {"menuRepWindows", "windows", "Windows", mrWindows},
        {"menuRepWindowsTotal", "windowstotal", "Windows Total", mrWindowsTotal},
        {"menuRepCollectionTime", "collectiontime", "Collection Time", mrCollectionTime},
        {"menuRepIPAddresses", "ip", "IP Addresses", mrIPAddresses},
        {"menuRepMACAddresses", "mac", "MAC Addresses", mrMACAddresses},
        {"menuRepDisplaySettings", "display", "Display Settings", mrDisplay},
        {"menuRepTotalSpace", "totalspace", "Total Space", mrTotalSpace},
        {"menuRepFreeSpace", "freespace", "Free Space", mrFreeSpace},
        {"menuRepPerformance", "performance", "Performance", mrPerformance},
        {"menuRepHardwareGeneral", "general", "General", mrGeneral},
        {"menuRepLicensesTotal", "licenses", "", -1, false, false},
        {"menuRepOwners", "owners", "", -1, true, false},
        {"menuRepUndesirable", "undesirable", "", -1, true, true},
    };
    return items;
}

const TListReportItem* FindListReport(std::string_view switchName) {
    for (const TListReportItem& item : ListReportItems())
        if (SameText(item.SwitchName, switchName))
            return &item;
    return nullptr;
}

std::optional<std::string> MakeListReport(const TListReportItem& item, const TReportSet& records,
                                          std::string_view reportName) {
    // The report name matters only for value lists; software reports are told apart by the two
    // flags.
    if (item.MiscKind >= 0)
        return GenerateMiscReport(records, item.MiscKind, reportName);
    return GenerateSoftwareReport(records, item.WithOwners, item.UndesirableOnly);
}

void MarkDepartmentReportSet(TInventoryDatas& datas, const TDepartments& departments,
                             const TDepartment* department) {
    // Compares pointers and overwrites every record's mark, so no earlier selection survives. A
    // null department matches the hosts for which the lookup finds none.
    for (const auto& record : datas)
        record->Selected = departments.FindByHostName(record->Inventory->HostName) == department;
}

std::string ReportNameOfCaption(std::string_view caption) {
    // "&User Name..." becomes "User Name".
    std::string name = ReplaceAll(caption, "...", "");
    return ReplaceAll(name, "&", "");
}

} // namespace quillery
