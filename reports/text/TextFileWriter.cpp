/*
 * Builds the indented text report in memory, one block per computer in the order of the source's
 * records. TTextFile walks the source and passes each piece through Line to AppendTextLine, which
 * decides on the indent, the caption's padding and whether a line appears at all. An empty value
 * gives no line there, so the callers pass optional data on without testing it. The source is only
 * referred to and must outlive the writing.
 */
#include "reports/text/TextFileWriter.h"

#include "database/departments/Departments.h"
#include "database/history/HistoryDiskSpace.h"
#include "database/properties/ICPEditors.h"
#include "database/properties/Journals.h"
#include "database/records/InventoryDatas.h"
#include "localization/Localization.h"
#include "util/LocaleDateTime.h"

#include <vector>

namespace quillery {

namespace {

// Characters, not bytes: a translated caption pads as wide as it reads.
std::size_t Utf8Length(std::string_view text) {
    // A byte of the form 10xxxxxx continues a character and is not counted: of the two bytes C3
    // A9, C3 counts and A9 does not, which gives 1.
    std::size_t length = 0;
    for (const char c : text)
        length += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return length;
}

class TTextFile {
public:
    explicit TTextFile(const TSqlRowSource& source) : Source(source) {}

    // The finished text is moved out of the object, so Write is meant for one call per object.
    std::string Write() {
        TInventoryDatas& records = Source.Records;
        for (std::size_t i = 0; i < records.Count(); ++i)
            WriteComputer(records.Get(i));
        return std::move(Text);
    }

private:
    void Line(int level, std::string_view caption, std::string_view value) {
        AppendTextLine(Text, level, caption, value);
    }
    void Line(int level, std::string_view value) { AppendTextLine(Text, level, "", value); }
    void Field(const char* key, std::string_view value) { Line(0, MessageText(key), value); }
    void Heading(const char* key) {
        // The blank line is added directly, since AppendTextLine would drop an empty value.
        Text += "\r\n";
        Line(0, MessageText(key));
    }

    void WriteComputer(TInventoryData& record) {
        const TInventory& inventory = *record.Inventory;
        Text += std::string(60, '=') + "\r\n";
        Field("TXTComputer", inventory.HostName);
        if (const TDepartment* department = Source.Departments.FindByHostName(inventory.HostName))
            Field("TXTDepartment", department->Name);
        Field("TXTUserName", inventory.UserName);
        Field("TXTIPAddresses", inventory.IPAddresses);
        Field("TXTMACAddresses", inventory.MACAddresses);
        Field("TXTWindowsName", inventory.WindowsName);
        Field("TXTWindowsSP", inventory.WindowsSP);
        Field("TXTDiskTotal", DiskSpaceText(inventory.TotalSize()));
        Field("TXTDiskFree", DiskSpaceText(inventory.TotalFree()));
        Field("TXTGenerationDate", record.GetUpdatingTimeToDisplay());

        Heading("TXTHardware");
        for (const auto& group : inventory.DeviceClasses) {
            // A group without a class gets no caption line, but its devices are still listed.
            if (group->DeviceClass)
                Line(1, group->DeviceClass->Caption + ":");
            for (const std::string& device : group->Devices)
                Line(2, device);
        }

        Heading("TXTSoftware");
        const std::string version = MessageText("TXTVersion");
        const std::string developer = MessageText("TXTDeveloper");
        const std::string homePage = MessageText("TXTHomePage");
        for (const TSoftware& software : inventory.Software) {
            Line(1, software.Name);
            Line(2, version, software.Version);
            Line(2, developer, software.Developer);
            Line(2, homePage, software.HomePage);
        }

        Heading("TXTHistory");
        WriteHistory(record);

        Heading("TXTAdditional");
        WriteValues(record.ComputerValues, Source.ComputerEditors, 1);

        Heading("TXTUsers");
        for (const auto& user : record.UserValues) {
            Line(1, user->Name);
            WriteValues(*user, Source.UserEditors, 2);
        }

        Heading("TXTJournals");
        // The computer's entries are scanned once per journal, which groups them by journal and
        // keeps their own order within it. A journal without entries still shows its name, and an
        // entry whose JournalID matches no journal here is left out.
        for (const auto& journal : Source.Journals) {
            Line(1, journal->Name);
            for (const auto& entry : record.JournalRecords) {
                if (entry->JournalID != journal->ID)
                    continue;
                Line(2, entry->Name);
                WriteValues(*entry, *journal, 3);
            }
        }
        Text += "\r\n";
    }

    void WriteHistory(TInventoryData& record) {
        record.History.ForEachShown(
            Source.HistoryFilter, Source.Classes,
            [this](const TInvEvents& group) { Line(1, FormatLocaleDateTime(group.Time)); },
            [this](const TInvEvents&, const TInvEvent& event) {
                Line(2, std::string(HistoryEventSign(event.EventType)) + " " + event.GetCaption());
            });
    }

    // Each value that has lines: its property's name at the level, its lines one level deeper.
    void WriteValues(const TICPValues& values, const TICPEditors& editors, int level) {
        for (const auto& value : values) {
            // Nothing here clears Lines between values, so this counts on FillList to replace what
            // the previous value left there.
            value->FillList(Lines);
            if (Lines.empty())
                continue;
            const TICPEditor* editor = editors.FindByID(value->EditorID);
            // A value whose editor is not found passes an empty caption, which writes no line; its
            // own lines still follow one level deeper.
            Line(level, editor ? editor->Caption : std::string());
            for (const std::string& line : Lines)
                Line(level + 1, line);
        }
    }

    const TSqlRowSource& Source;
    std::string Text;
    std::vector<std::string> Lines;
};

} // namespace

const char* HistoryEventSign(std::int32_t eventType) {
    switch (eventType) {
    case InvEventAdded:
        return "+";
    case InvEventRemoved:
        return "-";
    default:
        return "*";
    }
}

void AppendTextLine(std::string& text, int level, std::string_view caption,
                    std::string_view value) {
    if (value.empty())
        return;
    text.append(2 * static_cast<std::size_t>(level), ' ');
    if (!caption.empty()) {
        text += caption;
        text += ':';
        // The width covers the colon but not the indent. A 7-character caption at level 2 has
        // length 8 and gets 3 blanks, so after the 4 blanks of indent the value starts at column
        // 16; a caption of 10 or more characters there is followed by the value at once.
        const std::size_t width = level == 0 ? 23 : 11;
        const std::size_t length = Utf8Length(caption) + 1;
        if (length < width)
            text.append(width - length, ' ');
    }
    text += value;
    text += "\r\n";
}

std::string InventoryTextFileText(const TSqlRowSource& source) {
    return TTextFile(source).Write();
}

} // namespace quillery
