/*
 * Builds the tab-separated text of the inventory export, one text per kind of data. TabFiles lists
 * the files with their names, and TabFileText takes one entry of that list and calls the function
 * for its kind. Each of these writes a caption line and then the data lines into one TTabLines,
 * which places the tabs. Captions and data must keep the same column order, as nothing but the
 * position ties a value to its caption.
 */
#include "reports/text/TabFileWriter.h"

#include "database/departments/Departments.h"
#include "database/history/InvHistory.h"
#include "database/properties/ICPEditors.h"
#include "database/properties/Journals.h"
#include "database/records/InventoryDatas.h"
#include "engine/DeviceClasses.h"
#include "engine/files/HostFileName.h"
#include "localization/Localization.h"
#include "reports/text/TextFileWriter.h"
#include "util/LocaleDateTime.h"
#include "util/StringUtils.h"

namespace quillery {

namespace {

// Fields joined by tabs; with Trailing, every field is followed by one.
class TTabLines {
public:
    // An empty value still gets its tab, so the columns after it keep their place. Fields "a" and
    // "b" give "a", tab, "b", and with Trailing one more tab after "b".
    TTabLines& Field(std::string_view value) {
        if (!Trailing && !First)
            Text += '\t';
        Text += value;
        if (Trailing)
            Text += '\t';
        First = false;
        return *this;
    }
    void EndLine() {
        Text += "\r\n";
        First = true;
    }
    // To be set before the first field, or the caption line and the data lines would end
    // differently.
    bool Trailing = false;
    std::string Text;

private:
    // True at the start of a line. An own flag is needed because Text holds all earlier lines, and
    // because an empty first field must still be followed by a tab.
    bool First = true;
};

// Returns the lines so that a caller can end the line at once or first add the captions of its
// editors.
TTabLines& Captions(TTabLines& lines, std::initializer_list<const char*> keys) {
    for (const char* key : keys)
        lines.Field(MessageText(key));
    return lines;
}

void EditorCaptions(TTabLines& lines, const TICPEditors& editors) {
    for (const auto& editor : editors)
        lines.Field(editor->Caption);
}

// Writes the values in their own order without looking at the editors. They stand under the right
// captions only while that order is the one EditorCaptions went through.
void ValueLines(TTabLines& lines, const TICPValues& values) {
    for (const auto& value : values)
        lines.Field(value->GetAsLine());
}

// Without its unit: "512 Mb" gives "512"; "0" when the text is too short to hold one.
std::string MemoryText(const TInventory& inventory) {
    // Takes the first device of the first "Memory" class that has devices and ignores further
    // ones. The last three characters are cut without a check that a number is left, so a text of
    // exactly three characters gives an empty field.
    for (const auto& group : inventory.DeviceClasses)
        if (group->DeviceClass && group->DeviceClass->Identifier == "Memory" &&
            group->Devices.Count() > 0) {
            const std::string& device = group->Devices[0];
            return device.size() < 3 ? "0" : device.substr(0, device.size() - 3);
        }
    return "0";
}

// Writes one line per computer, even when it has no department or processor data. A new fixed
// column needs its caption and its field at the same position, in front of the editors' columns.
void ComputerLines(const TSqlRowSource& source, TTabLines& lines) {
    Captions(lines,
             {"TXTComputer", "TXTDepartment", "TXTUserName", "TXTIPAddresses", "TXTMACAddresses",
              "TXTWindowsName", "TXTWindowsSP", "TXTDiskTotal", "TXTDiskFree", "TXTProcessorCount",
              "TXTProcessorSpeed", "TXTMemorySize", "TXTGenerationDate"});
    EditorCaptions(lines, source.ComputerEditors);
    lines.EndLine();
    for (std::size_t i = 0; i < source.Records.Count(); ++i) {
        const TInventoryData& record = source.Records.Get(i);
        const TInventory& inventory = *record.Inventory;
        // Null when no department is found for the host; the field then stays empty.
        const TDepartment* department = source.Departments.FindByHostName(inventory.HostName);
        // The count is 0 unless the processor data is valid, and the speed needs HasSpeed as well,
        // so the two can differ: a valid processor without speed gives its count and 0.
        const TProcessor& processor = inventory.Processor;
        lines.Field(inventory.HostName)
            .Field(department ? department->Name : std::string())
            .Field(inventory.UserName)
            .Field(inventory.IPAddresses)
            .Field(inventory.MACAddresses)
            .Field(inventory.WindowsName)
            .Field(inventory.WindowsSP)
            .Field(std::to_string(inventory.TotalSize()))
            .Field(std::to_string(inventory.TotalFree()))
            .Field(std::to_string(processor.Valid ? processor.Count : 0))
            .Field(std::to_string(processor.Valid && processor.HasSpeed ? processor.Speed : 0))
            .Field(MemoryText(inventory))
            .Field(record.GetUpdatingTimeToDisplay());
        ValueLines(lines, record.ComputerValues);
        lines.EndLine();
    }
}

// Writes one line per device, with the computer's name repeated on each; a computer without
// devices has no line here.
void HardwareLines(const TSqlRowSource& source, TTabLines& lines) {
    Captions(lines, {"TXTComputer", "TXTCode", "TXTType", "TXTName"}).EndLine();
    for (std::size_t i = 0; i < source.Records.Count(); ++i) {
        const TInventory& inventory = *source.Records.Get(i).Inventory;
        for (const auto& group : inventory.DeviceClasses) {
            // May be null for a group without a class. The device is still written then, with code
            // and type left empty.
            const TDeviceClass* deviceClass = group->DeviceClass;
            for (const std::string& device : group->Devices) {
                lines.Field(inventory.HostName)
                    .Field(deviceClass ? deviceClass->Identifier : std::string())
                    .Field(deviceClass ? deviceClass->Caption : std::string())
                    .Field(device)
                    .EndLine();
            }
        }
    }
}

// Writes one line per program of each computer; as no editor columns follow, the caption line ends
// at once.
void SoftwareLines(const TSqlRowSource& source, TTabLines& lines) {
    Captions(lines, {"TXTComputer", "TXTName", "TXTVersion", "TXTDeveloper", "TXTHomePage"})
        .EndLine();
    for (std::size_t i = 0; i < source.Records.Count(); ++i) {
        const TInventory& inventory = *source.Records.Get(i).Inventory;
        for (const TSoftware& software : inventory.Software)
            lines.Field(inventory.HostName)
                .Field(software.Name)
                .Field(software.Version)
                .Field(software.Developer)
                .Field(software.HomePage)
                .EndLine();
    }
}

// Writes one line per shown event. The first "TXTType" heads the sign of the event type, the
// second the caption of the device class.
void HistoryLines(const TSqlRowSource& source, TTabLines& lines) {
    Captions(lines,
             {"TXTComputer", "TXTTime", "TXTType", "TXTSource", "TXTCode", "TXTType", "TXTName"})
        .EndLine();
    for (std::size_t i = 0; i < source.Records.Count(); ++i) {
        TInventoryData& record = source.Records.Get(i);
        // Carries the time from the callback for a group to the callback for its events, which
        // captures it by reference. It is declared per record, so no time passes from one computer
        // to the next.
        std::string time;
        record.History.ForEachShown(
            source.HistoryFilter, source.Classes,
            [&time](const TInvEvents& group) { time = FormatLocaleDateTime(group.Time); },
            [&](const TInvEvents&, const TInvEvent& event) {
                // Only hardware events are looked up in the classes. Events of other sources leave
                // the code and the second type empty but keep both columns.
                const TDeviceClass* deviceClass = event.SourceType == InvSourceHardware
                                                      ? event.DeviceClass(source.Classes)
                                                      : nullptr;
                lines.Field(record.Inventory->HostName)
                    .Field(time)
                    .Field(HistoryEventSign(event.EventType))
                    .Field(SourceTypeToStr(event.SourceType))
                    .Field(deviceClass ? deviceClass->Identifier : std::string())
                    .Field(deviceClass ? deviceClass->Caption : std::string())
                    .Field(event.GetCaption())
                    .EndLine();
            });
    }
}

// Writes one line per user of each computer: the two fixed fields, then the user's property values
// under the captions of the user editors.
void UserLines(const TSqlRowSource& source, TTabLines& lines) {
    Captions(lines, {"TXTComputer", "TXTName"});
    EditorCaptions(lines, source.UserEditors);
    lines.EndLine();
    for (std::size_t i = 0; i < source.Records.Count(); ++i) {
        const TInventoryData& record = source.Records.Get(i);
        for (const auto& user : record.UserValues) {
            lines.Field(record.Inventory->HostName).Field(user->Name);
            ValueLines(lines, *user);
            lines.EndLine();
        }
    }
}

// Writes the records of one journal. Each computer keeps the records of its journals in one list,
// so they are picked by journal ID.
void JournalLines(const TSqlRowSource& source, const TICPEditors& journal, TTabLines& lines) {
    Captions(lines, {"TXTComputer", "TXTRecord"});
    EditorCaptions(lines, journal);
    lines.EndLine();
    for (std::size_t i = 0; i < source.Records.Count(); ++i) {
        const TInventoryData& record = source.Records.Get(i);
        for (const auto& entry : record.JournalRecords) {
            // Without this test, records of other journals would appear under captions that are
            // not theirs.
            if (entry->JournalID != journal.ID)
                continue;
            lines.Field(record.Inventory->HostName).Field(entry->Name);
            ValueLines(lines, *entry);
            lines.EndLine();
        }
    }
}

} // namespace

// The fixed files come first, then one per journal in the given order. A journal's entry holds a
// plain pointer to it, so the journals must live as long as the list is used.
std::vector<TTabFile> TabFiles(const TJournals& journals) {
    std::vector<TTabFile> files = {{TTabFileKind::Computers, "Computers"},
                                   {TTabFileKind::Hardware, "Hardware"},
                                   {TTabFileKind::Software, "Software"},
                                   {TTabFileKind::History, "History"},
                                   {TTabFileKind::Users, "Users"}};
    const std::size_t firstJournal = files.size();
    for (const auto& journal : journals) {
        std::string name = journal->Name;
        // Compares with the journals' files added so far, using SameText and not ==.
        const auto taken = [&](std::string_view candidate) {
            for (std::size_t i = firstJournal; i < files.size(); ++i)
                if (SameText(files[i].Name, candidate))
                    return true;
            return false;
        };
        // Repeats until the name is free. Of two journals named "Log" with the IDs 3 and 7, the
        // first keeps "Log" and the second becomes "Log (7)"; were that taken too, it would become
        // "Log (7) (7)".
        while (taken(name))
            name += " (" + std::to_string(journal->ID) + ")";
        files.push_back({TTabFileKind::Journal, std::move(name), journal.get()});
    }
    return files;
}

bool IsUsableFileName(std::string_view name) {
    // Windows drops a trailing blank or dot, which would make another name of it.
    return IsUsableHostFileName(name) && name.back() != ' ' && name.back() != '.';
}

// The kinds with editor columns (computers, users and journals) put a tab after every field, the
// others only between fields.
std::string TabFileText(const TSqlRowSource& source, const TTabFile& file) {
    TTabLines lines;
    switch (file.Kind) {
    case TTabFileKind::Computers:
        lines.Trailing = true;
        ComputerLines(source, lines);
        break;
    case TTabFileKind::Hardware:
        HardwareLines(source, lines);
        break;
    case TTabFileKind::Software:
        SoftwareLines(source, lines);
        break;
    case TTabFileKind::History:
        HistoryLines(source, lines);
        break;
    case TTabFileKind::Users:
        lines.Trailing = true;
        UserLines(source, lines);
        break;
    case TTabFileKind::Journal:
        lines.Trailing = true;
        // A journal entry without its journal gives an empty text, without even a caption line.
        if (file.Journal)
            JournalLines(source, *file.Journal, lines);
        break;
    }
    // A member of a local object is not moved by itself on return; without std::move the whole
    // text would be copied.
    return std::move(lines.Text);
}

} // namespace quillery
