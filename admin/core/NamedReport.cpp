/*
 * Turns a report name from the command line into the finished text or an error message.
 * NamedReportText first puts the loaded records into the report set, then tries the name as a
 * computer report, a list report and a device class, in that order. Each generator's empty result
 * becomes an error through Made, so callers handle one kind of failure.
 */
#include "admin/core/NamedReport.h"

#include "admin/core/ReportCommands.h"
#include "database/departments/Departments.h"
#include "database/records/InventoryDatas.h"
#include "engine/DeviceClasses.h"
#include "reports/html/ComputerReport.h"
#include "reports/html/ListReport.h"
#include "util/StringUtils.h"

#include <optional>

namespace quillery {

namespace {

constexpr std::string_view ComputerPrefix = "computer:";

TError Failed(std::string text) {
    return TError{0, std::move(text)};
}

// The name serves only the error text; a report that was made moves through unchanged.
Result<std::string> Made(std::optional<std::string> text, std::string_view name) {
    if (!text)
        return Failed("The report \"" + std::string(name) + "\" could not be made.");
    return std::move(*text);
}

// A file name of the "Templates" folder: no folder, no way out of it.
bool IsPlainFileName(std::string_view name) {
    return !name.empty() && name.find_first_of("/\\") == std::string_view::npos && name != "." &&
           name != "..";
}

Result<std::string> ComputerReportText(std::string_view request, std::string_view name) {
    // The prefix is already gone: "PC1:Card.html" splits at its first colon into the host "PC1"
    // and the template "Card.html".
    const std::size_t colon = request.find(':');
    if (colon == std::string_view::npos)
        return Failed("\"" + std::string(name) +
                      "\" names no template: use computer:HOST:TEMPLATE.");
    const std::string hostName(request.substr(0, colon));
    const std::string templateName(request.substr(colon + 1));
    if (!IsPlainFileName(templateName))
        return Failed("\"" + templateName + "\" is no file name of the Templates folder.");
    const TInventoryData* record = nullptr;
    // If several records share the host name, the first one is used.
    for (const auto& candidate : InventoryDatas())
        if (!record && SameText(candidate->Inventory->HostName, hostName))
            record = candidate.get();
    if (!record)
        return Failed("No computer \"" + hostName + "\" in the inventory.");
    return Made(GenerateComputerReport(*record, "Templates\\" + templateName, false), name);
}

} // namespace

Result<std::string> NamedReportText(std::string_view name) {
    // Changes the marks on the shared records, and has to come before SelectedRecords collects the
    // set from them.
    MarkReportSet(InventoryDatas(), Departments(), nullptr);
    const TReportSet records = SelectedRecords(InventoryDatas());
    // A bare "computer:" fails the length test and ends as an unknown report, with the usage text.
    if (name.size() > ComputerPrefix.size() &&
        SameText(name.substr(0, ComputerPrefix.size()), ComputerPrefix))
        return ComputerReportText(name.substr(ComputerPrefix.size()), name);
    // List reports are looked up first, so a device class with the same name as a switch could not
    // be reached here.
    if (const TListReportItem* item = FindListReport(name))
        return Made(MakeListReport(*item, records, item->ReportName), name);
    for (const TDeviceClass& deviceClass : DeviceClassTable())
        if (SameText(deviceClass.Identifier, name))
            return Made(GenerateHardwareReport(records, deviceClass), name);
    return Failed("Unknown report \"" + std::string(name) + "\". " + NamedReportUsage());
}

std::string NamedReportUsage() {
    std::string text = "Reports: a device class (";
    bool first = true;
    for (const TDeviceClass& deviceClass : DeviceClassTable()) {
        text += (first ? "" : ", ") + deviceClass.Identifier;
        first = false;
    }
    text += ")";
    for (const TListReportItem& item : ListReportItems())
        text += ", " + std::string(item.SwitchName);
    return text + ", computer:HOST:TEMPLATE.";
}

} // namespace quillery
