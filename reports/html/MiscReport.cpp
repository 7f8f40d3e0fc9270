/*
 * Fills the value list, one item per record in the report set's order, without sorting or
 * grouping. The item is cut out of the template, the title and date are filled in what remains,
 * and the finished items go in at the insertion marker last. That order keeps text from the
 * records out of the token search. Each value is already HTML when it reaches the item.
 */
#include "reports/html/MiscReport.h"

#include "database/history/HistoryDiskSpace.h"
#include "reports/html/ListReport.h"
#include "reports/templates/HtmlQuote.h"
#include "reports/templates/InventoryError.h"
#include "reports/templates/ParseTemplate.h"
#include "reports/templates/TemplateFile.h"
#include "reports/templates/TemplateTokens.h"
#include "util/StringUtils.h"

namespace quillery {

namespace {

// The lines must be HTML already, since the break put between them is markup. No lines give an
// empty text.
std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        if (!text.empty())
            text += "<br>";
        text += line;
    }
    return text;
}

// The first group with the identifier wins. The pointer belongs to the inventory and is null when
// there is no such group.
const TDevicesOfDeviceClass* DevicesOf(const TInventory& inventory, std::string_view identifier) {
    for (const auto& group : inventory.DeviceClasses)
        if (group->DeviceClass && group->DeviceClass->Identifier == identifier)
            return group.get();
    return nullptr;
}

// A part the record has no data for is left out, so the summary has from zero to three lines.
std::string Performance(const TInventory& inventory) {
    std::vector<std::string> lines;
    if (inventory.Processor.Valid)
        lines.push_back(HtmlQuote("Processor: " + inventory.ProcessorText()));
    // Only the first device of the class is used, even if there are more.
    if (const TDevicesOfDeviceClass* memory = DevicesOf(inventory, "Memory");
        memory && memory->Devices.Count() > 0)
        lines.push_back(HtmlQuote("Memory: " + memory->Devices.Get(0)));
    if (inventory.TotalSize() > 0)
        lines.push_back(HtmlQuote("Space: " + DiskSpaceText(inventory.TotalSize())));
    return Joined(lines);
}

std::string General(const TInventory& inventory) {
    std::vector<std::string> lines;
    for (const auto& group : inventory.DeviceClasses) {
        const TDeviceClass* deviceClass = group->DeviceClass;
        if (!deviceClass || !deviceClass->InComputerReport || group->Devices.Count() == 0)
            continue;
        const std::string& caption =
            deviceClass->Caption.empty() ? deviceClass->Identifier : deviceClass->Caption;
        lines.push_back(HtmlQuote(caption + ": "));
        // The indent is added outside HtmlQuote, which would otherwise turn it into visible text.
        // A class "Memory" with two devices gives three lines: the caption and two indented ones.
        for (std::size_t i = 0; i < group->Devices.Count(); ++i)
            lines.push_back("&nbsp;&nbsp;&nbsp;" + HtmlQuote(group->Devices.Get(i)));
    }
    return Joined(lines);
}

} // namespace

std::string MiscReportValue(const TInventoryData& record, int kind) {
    const TInventory& inventory = *record.Inventory;
    switch (kind) {
    case mrUserName:
        return HtmlQuote(inventory.UserName);
    case mrWindows:
        return HtmlQuote(inventory.WindowsName);
    case mrWindowsTotal:
        // The blank is added even when the service pack is empty.
        return HtmlQuote(inventory.WindowsName + " " + inventory.WindowsSP);
    case mrCollectionTime:
        return HtmlQuote(record.GetUpdatingTimeToDisplay());
    case mrIPAddresses:
        return HtmlQuote(inventory.IPAddresses);
    case mrMACAddresses:
        return HtmlQuote(inventory.MACAddresses);
    case mrDisplay:
        return HtmlQuote(record.GetDisplaySettingsAsStr());
    case mrTotalSpace:
        return HtmlQuote(DiskSpaceText(inventory.TotalSize()));
    case mrFreeSpace:
        return HtmlQuote(DiskSpaceText(inventory.TotalFree()));
    case mrPerformance:
        // Not quoted again: both summaries quote their parts themselves, and a second pass would
        // show their line breaks as text.
        return Performance(inventory);
    case mrGeneral:
        return General(inventory);
    // A number outside the enum gives an empty value, so the computer still gets its line.
    default:
        return "";
    }
}

Result<std::string> RenderMiscReport(std::string text, const TReportSet& records, int kind,
                                     std::string_view reportName, std::string_view date) {
    Result<std::string> item =
        CutItemBlock(text, ItemBeginMarker, ItemEndMarker, ValueListTemplate);
    if (!item)
        return item.Error();
    text = FillTokens(text, {{"REPORT_NAME", HtmlQuote(reportName)}, {"DATE", HtmlQuote(date)}});
    // Checked here because replacing a marker that is not there would give a page without its
    // items and no error.
    if (text.find(InsertHereMarker) == std::string::npos)
        return TError{0, UnableToParseText(ValueListTemplate, InsertHereMarker)};
    // Inside the item only these two are tokens, and the values below are given in the same order.
    const TTokenPattern pattern(item.Value(), {"NAME", "VALUE"});
    std::string items;
    for (const TInventoryData* record : records) {
        const std::string host = HtmlQuote(record->Inventory->HostName);
        const std::string value = MiscReportValue(*record, kind);
        pattern.AppendTo(items, {host, value});
    }
    return ReplaceAll(text, InsertHereMarker, items);
}

std::optional<std::string> GenerateMiscReport(const TReportSet& records, int kind,
                                              std::string_view reportName) {
    std::optional<std::string> text = LoadTemplate(ValueListTemplate);
    if (!text)
        return std::nullopt;
    Result<std::string> report =
        RenderMiscReport(std::move(*text), records, kind, reportName, ReportDateText());
    if (!report) {
        // Only a parsing error is reported at this point; when loading fails, the function has
        // already returned above.
        ShowInventoryError(report.Error().Text);
        return std::nullopt;
    }
    // Value() is not a local variable, so without the move the whole page would be copied.
    return std::move(report.Value());
}

} // namespace quillery
