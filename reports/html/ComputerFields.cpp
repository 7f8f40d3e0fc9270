/*
 * Builds the ordered list of named fields that describes one computer in a report.
 * ComputerReportFields adds built-in values, property values, empty entries for properties without
 * a value, more built-in values, one field per device class and last the software list. File and
 * picture properties also get HTML made from the addresses that PropertyFileAddress returns.
 * Property definitions, departments, device classes and options come from process-wide state, so
 * the result depends on what that holds at the time of the call.
 */
#include "reports/html/ComputerFields.h"

#include "database/departments/Departments.h"
#include "database/history/HistoryDiskSpace.h"
#include "database/history/HistorySettings.h"
#include "database/properties/ICPEditor.h"
#include "database/properties/ICPEditors.h"
#include "database/properties/ICPPropertyDefinitions.h"
#include "database/properties/ICPValueText.h"
#include "database/records/InventoryData.h"
#include "engine/DeviceClasses.h"
#include "engine/files/ProgramPaths.h"
#include "options/InventoryOptions.h"
#include "reports/templates/HtmlQuote.h"
#include "util/StringUtils.h"

#include <algorithm>
#include <array>

namespace quillery {

namespace {

std::string JoinedLines(const std::vector<std::string>& lines, std::string_view separator) {
    std::string text;
    for (const std::string& line : lines) {
        // The separator depends on the text so far, not on the position: "a", "" and "b" keep the
        // empty middle line, while an empty first line leaves no trace.
        if (!text.empty())
            text += separator;
        text += line;
    }
    return text;
}

bool StartsWithText(std::string_view text, std::string_view start) {
    return text.size() >= start.size() && SameText(text.substr(0, start.size()), start);
}

// The editor linked to the value wins; the lookup by ID serves values without a link and may find
// nothing.
const TICPEditor* EditorOf(const TICPValue& value) {
    return value.Editor ? value.Editor : ComputerEditors().FindByID(value.EditorID);
}

// The non-blank lines, trimmed; a Picture's whole value is one line.
std::vector<std::string> PathLines(const std::string& value, bool oneLine) {
    std::vector<std::string> lines;
    for (const std::string& line : oneLine ? std::vector<std::string>{value} : TextLines(value))
        if (!TrimBlanks(line).empty())
            lines.push_back(TrimBlanks(line));
    return lines;
}

void AddProperty(const TICPValue& value, std::vector<TComputerField>& fields) {
    const TICPEditor* editor = EditorOf(value);
    // A value whose editor cannot be found gives no field at all.
    if (!editor)
        return;
    TComputerField field{editor->Caption, TFieldKind::Property, {}, {}, {}};
    if (editor->Type == ICPType::File || editor->Type == ICPType::Picture) {
        const bool picture = editor->Type == ICPType::Picture;
        std::vector<std::string> addresses, links;
        for (const std::string& line : PathLines(value.Value, picture)) {
            const std::string address = PropertyFileAddress(line);
            addresses.push_back(address);
            // Address and shown text are quoted one by one before the tag is put together, since
            // quoting the finished tag would turn its own markup into text.
            links.push_back(picture ? "<img src=\"" + HtmlQuote(address) + "\" alt=\"" +
                                          HtmlQuote(line) + "\" border=\"0\">"
                                    : "<a href=\"" + HtmlQuote(address) + "\">" + HtmlQuote(line) +
                                          "</a>");
        }
        field.Text = JoinedLines(addresses, "\r\n");
        field.Html = JoinedLines(links, "<br>");
    } else {
        // GetAsStr is called on a temporary value that carries the editor found above, because the
        // original may have only an ID. The cast is needed since the Editor member points to a
        // non-const editor.
        TICPValue shown;
        shown.Editor = const_cast<TICPEditor*>(editor);
        shown.Value = value.Value;
        field.Text = shown.GetAsStr();
        field.Html = HtmlQuote(field.Text);
    }
    fields.push_back(std::move(field));
}

const TDevicesOfDeviceClass* DevicesOf(const TInventory& inventory,
                                       const TDeviceClass& deviceClass) {
    // Classes are matched by identifier, not by pointer, and groups without a class are passed
    // over. Null means that the inventory has no group for the class.
    for (const auto& group : inventory.DeviceClasses)
        if (group->DeviceClass && group->DeviceClass->Identifier == deviceClass.Identifier)
            return group.get();
    return nullptr;
}

} // namespace

std::string PropertyFileAddress(std::string_view line) {
    static constexpr std::array<std::string_view, 4> Addresses = {"http://", "https://",
                                                                  "mailto:", "file://"};
    // A line that already starts with one of these schemes is returned unchanged and never treated
    // as a path.
    for (std::string_view scheme : Addresses)
        if (StartsWithText(line, scheme))
            return std::string(line);
    std::string path = ProgramFilePath(line);
    for (char& c : path)
        if (c == '\\')
            c = '/';
    return "file://" + path;
}

std::vector<std::string> ComputerReportSoftware(const TInventoryData& record) {
    // Read once, so one call judges all names by the same setting; when it is off, each name is
    // listed.
    const bool undesirableOnly = InventoryOptions().UndesirableSWOnly;
    std::vector<std::string> names;
    for (const TSoftware& software : record.Inventory->Software)
        if (!undesirableOnly || IsSoftwareBad(software.Name))
            names.push_back(software.Name);
    return names;
}

std::vector<TComputerField> ComputerReportFields(const TInventoryData& record,
                                                 std::string_view today) {
    // The record must have an inventory, as the pointer is dereferenced without a test.
    const TInventory& inventory = *record.Inventory;
    std::vector<std::string> users;
    for (const auto& user : record.UserValues)
        users.push_back(user->Name);
    const TDepartment* department = Departments().FindByHostName(inventory.HostName);

    std::vector<TComputerField> fields;
    const auto builtIn = [&fields](std::string name, std::string text) {
        fields.push_back({std::move(name), TFieldKind::BuiltIn, std::move(text), {}, {}});
    };
    builtIn("DATE", std::string(today));
    builtIn("USER", JoinedLines(users, "\r\n"));
    // A host that belongs to no department still gets the field, with empty text.
    builtIn("DEPARTMENT", department ? department->Name : std::string());
    builtIn("HOST_NAME", inventory.HostName);
    builtIn("USER_NAME", inventory.UserName);
    builtIn("COLLECTION_TIME", record.GetUpdatingTimeToDisplay());
    for (const auto& value : record.ComputerValues)
        AddProperty(*value, fields);
    // A property the record has no value of is an empty field too, so that its token and its
    // optional block go instead of showing the template's "%Name%".
    for (const auto& editor : ComputerEditors()) {
        // The kind is compared as well as the name, so a property captioned "USER" is not mistaken
        // for the built-in field. Two valueless properties with the same caption give one empty
        // field, because the second finds the first.
        const bool valued = std::any_of(fields.begin(), fields.end(), [&](const TComputerField& f) {
            return f.Kind == TFieldKind::Property && f.Name == editor->Caption;
        });
        if (!valued)
            fields.push_back({editor->Caption, TFieldKind::Property, {}, {}, {}});
    }
    builtIn("WINDOWS_NAME", inventory.WindowsName);
    builtIn("WINDOWS_SP", inventory.WindowsSP);
    builtIn("IP_ADDRESSES", inventory.IPAddresses);
    builtIn("MAC_ADDRESSES", inventory.MACAddresses);
    builtIn("TOTAL_SPACE", DiskSpaceText(inventory.TotalSize()));
    builtIn("FREE_SPACE", DiskSpaceText(inventory.TotalFree()));
    builtIn("DISPLAY_SETTINGS", record.GetDisplaySettingsAsStr());
    for (const TDeviceClass& deviceClass : DeviceClassTable()) {
        std::vector<std::string> devices;
        // A class without devices, or one switched off for this report, still gets its field
        // below, only with empty text.
        if (const TDevicesOfDeviceClass* group = DevicesOf(inventory, deviceClass);
            group && deviceClass.InComputerReport)
            for (std::size_t i = 0; i < group->Devices.Count(); ++i)
                devices.push_back(group->Devices.Get(i));
        fields.push_back(
            {UpperAscii(deviceClass.Identifier),
             TFieldKind::DeviceClass,
             JoinedLines(devices, "\r\n"),
             {},
             deviceClass.Caption.empty() ? deviceClass.Identifier : deviceClass.Caption});
    }
    fields.push_back({"SOFTWARE",
                      TFieldKind::Software,
                      JoinedLines(ComputerReportSoftware(record), "\r\n"),
                      {},
                      {}});
    return fields;
}

} // namespace quillery
