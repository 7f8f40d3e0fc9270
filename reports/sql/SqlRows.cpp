/*
 * Walks the inventory table by table and hands each row to the sink as soon as it is built, so no
 * table is collected in memory. Where the inventory has no ID of its own, a counter that starts
 * anew for the table supplies one, while computers are referred to by host name. Users and journal
 * records are walked twice, once for their own rows and once for their values, and both walks must
 * keep the same order so that the counted parent ID fits. A row is built column by column, so the
 * order of the calls is the order of the columns.
 */
#include "reports/sql/SqlRows.h"

#include "database/departments/Departments.h"
#include "database/history/InvHistory.h"
#include "database/properties/ICPEditors.h"
#include "database/properties/Journals.h"
#include "database/records/InventoryDatas.h"
#include "engine/DeviceClasses.h"

#include <string>
#include <vector>

namespace quillery {

namespace {

// The total and free sizes are written in whole units of this, the remainder dropped: 1572864
// bytes give 1.
constexpr std::int64_t BytesPerMegabyte = 1024 * 1024;

// Fills one row, cutting each text to the width of the column it lands in.
class TRow {
public:
    explicit TRow(TSqlTable table) : Row{table, {}} {}

    TRow& Int(std::int64_t value) {
        Row.Values.emplace_back(value);
        return *this;
    }
    TRow& Text(std::string_view text) {
        // The number of values so far is the index of the column being filled, so each column
        // needs its value or Null() in turn; a skipped one would shift the rest and cut texts to
        // the wrong width.
        Row.Values.push_back(SqlText(Row.Table, Row.Values.size(), text));
        return *this;
    }
    // NULL when empty.
    TRow& TextOrNull(std::string_view text) { return text.empty() ? Null() : Text(text); }
    TRow& Time(double value) {
        // The wrapper type keeps a time apart from the other values of the variant, so a sink can
        // format it as a date.
        Row.Values.emplace_back(TSqlDateTime{value});
        return *this;
    }
    TRow& Null() {
        Row.Values.emplace_back(std::monostate{});
        return *this;
    }
    // The reference lives as long as the TRow, often a temporary that ends with the sink call; a
    // sink that keeps a row must copy it.
    const TSqlRow& Get() const { return Row; }

private:
    TSqlRow Row;
};

using TSink = std::function<void(const TSqlRow&)>;

// Gives the first group of that class, or null; groups without a device class are passed over. The
// inventory keeps ownership.
const TDevicesOfDeviceClass* FindGroup(const TInventory& inventory, std::string_view identifier) {
    for (const auto& group : inventory.DeviceClasses)
        if (group->DeviceClass && group->DeviceClass->Identifier == identifier)
            return group.get();
    return nullptr;
}

void WriteComputer(const TSqlRowSource& source, const TInventory& inventory, double updateTime,
                   const TSink& sink) {
    TRow row(TSqlTable::Computers);
    row.Text(inventory.HostName);
    // The script gets NULL for a result of 0 or less; the database variant gets the number as it
    // is.
    const int department = source.Departments.GetSQL_ID(inventory.HostName);
    if (department > 0 || source.DatabaseVariant)
        row.Int(department);
    else
        row.Null();
    row.Text(inventory.UserName)
        .Text(inventory.IPAddresses)
        .Text(inventory.MACAddresses)
        .Text(inventory.WindowsName)
        .Text(inventory.WindowsSP)
        .Int(inventory.TotalSize() / BytesPerMegabyte)
        .Int(inventory.TotalFree() / BytesPerMegabyte);
    const TProcessor& processor = inventory.Processor;
    if (processor.Valid)
        row.Int(processor.Count);
    else
        row.Null();
    // Without HasSpeed the script gets NULL, while the database variant takes Speed as it stands.
    if (processor.Valid && (processor.HasSpeed || source.DatabaseVariant))
        row.Int(processor.Speed);
    else
        row.Null();
    // Only the text of the first memory device gives the size; without such a device the column is
    // NULL.
    const TDevicesOfDeviceClass* memory = FindGroup(inventory, "Memory");
    if (memory && memory->Devices.Count() > 0)
        row.Int(MemorySizeFromText(memory->Devices[0]));
    else
        row.Null();
    row.Time(updateTime);
    sink(row.Get());
}

// Serves computer and user editors alike; the ID written is the editor's own, not a counter.
void WriteEditors(TSqlTable table, const TICPEditors& editors, const TSink& sink) {
    for (const auto& editor : editors)
        sink(TRow(table).Int(editor->ID).Text(editor->Caption).Get());
}

// Calls line(text) for each line of each value of the list.
template <class TLine> void ForEachValueLine(const TICPValues& values, TLine line) {
    // The callback gets the value along with the text, because each line becomes a row of its own:
    // a value of three lines gives three rows with the same EditorID.
    std::vector<std::string> lines;
    for (const auto& value : values) {
        value->FillList(lines);
        for (const std::string& text : lines)
            line(*value, text);
    }
}

} // namespace

void ForEachSqlRow(const TSqlRowSource& source, const TSink& sink) {
    TInventoryDatas& records = source.Records;
    // Departments are numbered by position from 1, so 0 is no department's ID.
    std::int64_t department = 0;
    for (const auto& item : source.Departments)
        sink(TRow(TSqlTable::Departments).Int(++department).Text(item->Name).Get());

    for (std::size_t i = 0; i < records.Count(); ++i)
        WriteComputer(source, *records.Get(i).Inventory, records.Get(i).UpdateTime, sink);

    for (const TDeviceClass& deviceClass : source.Classes)
        sink(TRow(TSqlTable::Classes).Text(deviceClass.Identifier).Text(deviceClass.Caption).Get());

    // Runs on across computers: after three devices on the first, the second one's first device
    // gets 4.
    std::int64_t id = 0;
    for (std::size_t i = 0; i < records.Count(); ++i) {
        const TInventory& inventory = *records.Get(i).Inventory;
        // A group without a device class still gives rows, with an empty identifier rather than
        // NULL.
        for (const auto& group : inventory.DeviceClasses)
            for (const std::string& device : group->Devices)
                sink(TRow(TSqlTable::Hardware)
                         .Int(++id)
                         .Text(inventory.HostName)
                         .Text(group->DeviceClass ? group->DeviceClass->Identifier : "")
                         .Text(device)
                         .Get());
    }

    id = 0;
    for (std::size_t i = 0; i < records.Count(); ++i) {
        const TInventory& inventory = *records.Get(i).Inventory;
        for (const TSoftware& software : inventory.Software)
            sink(TRow(TSqlTable::Software)
                     .Int(++id)
                     .Text(inventory.HostName)
                     .Text(software.Name)
                     .Text(software.Version)
                     .Text(software.Developer)
                     .Text(software.HomePage)
                     .Get());
    }

    id = 0;
    for (std::size_t i = 0; i < records.Count(); ++i) {
        TInventoryData& record = records.Get(i);
        // Events are numbered as they are handed over, so the IDs run without gaps under a filter
        // too.
        record.History.ForEachShown(source.HistoryFilter, source.Classes, nullptr,
                                    [&](const TInvEvents& group, const TInvEvent& event) {
                                        TRow row(TSqlTable::History);
                                        row.Int(++id)
                                            .Text(record.Inventory->HostName)
                                            .Time(group.Time)
                                            .Text(SourceTypeToStr(event.SourceType));
                                        // Only hardware events are asked for a device class; the
                                        // others, and hardware events that yield none, get NULL.
                                        const TDeviceClass* deviceClass =
                                            event.SourceType == InvSourceHardware
                                                ? event.DeviceClass(source.Classes)
                                                : nullptr;
                                        if (deviceClass)
                                            row.Text(deviceClass->Identifier);
                                        else
                                            row.Null();
                                        row.TextOrNull(event.OldValue).TextOrNull(event.NewValue);
                                        sink(row.Get());
                                    });
    }

    WriteEditors(TSqlTable::AdditionalEditors, source.ComputerEditors, sink);
    id = 0;
    for (std::size_t i = 0; i < records.Count(); ++i) {
        const TInventoryData& record = records.Get(i);
        ForEachValueLine(record.ComputerValues,
                         [&](const TICPValue& value, const std::string& line) {
                             sink(TRow(TSqlTable::AdditionalValues)
                                      .Int(++id)
                                      .Text(record.Inventory->HostName)
                                      .Int(value.EditorID)
                                      .Text(line)
                                      .Get());
                         });
    }

    WriteEditors(TSqlTable::UserEditors, source.UserEditors, sink);
    id = 0;
    for (std::size_t i = 0; i < records.Count(); ++i) {
        const TInventoryData& record = records.Get(i);
        for (const auto& user : record.UserValues) {
            sink(TRow(TSqlTable::Users)
                     .Int(++id)
                     .Text(record.Inventory->HostName)
                     .Text(user->Name)
                     .Get());
        }
    }
    // The user records again in the same order, so the n-th has the ID n.
    id = 0;
    std::int64_t userId = 0;
    for (std::size_t i = 0; i < records.Count(); ++i) {
        const TInventoryData& record = records.Get(i);
        for (const auto& user : record.UserValues) {
            // Advances for a user without values too; the Users rows count every user, and the IDs
            // would drift apart otherwise.
            ++userId;
            // Two users with two lines each get the value IDs 1, 2 and 3, 4 in the script, but 2,
            // 3 and 5, 6 in the database variant.
            if (source.DatabaseVariant)
                ++id;
            ForEachValueLine(*user, [&](const TICPValue& value, const std::string& line) {
                sink(TRow(TSqlTable::UserValues)
                         .Int(++id)
                         .Text(record.Inventory->HostName)
                         .Int(value.EditorID)
                         .Int(userId)
                         .Text(line)
                         .Get());
            });
        }
    }

    for (const auto& journal : source.Journals)
        sink(TRow(TSqlTable::Journals).Int(journal->ID).Text(journal->Name).Get());
    // The editors follow only after all journals, each with the ID of the journal that holds it.
    for (const auto& journal : source.Journals)
        for (const auto& editor : *journal)
            sink(TRow(TSqlTable::JournalEditors)
                     .Int(editor->ID)
                     .Int(journal->ID)
                     .Text(editor->Caption)
                     .Get());

    id = 0;
    for (std::size_t i = 0; i < records.Count(); ++i) {
        const TInventoryData& record = records.Get(i);
        for (const auto& entry : record.JournalRecords) {
            sink(TRow(TSqlTable::JournalRecords)
                     .Int(++id)
                     .Text(record.Inventory->HostName)
                     .Int(entry->JournalID)
                     .Text(entry->Name)
                     .Get());
        }
    }
    id = 0;
    std::int64_t recordId = 0;
    for (std::size_t i = 0; i < records.Count(); ++i) {
        const TInventoryData& record = records.Get(i);
        for (const auto& entry : record.JournalRecords) {
            // Counts the journal records as the loop before did, those without values included, so
            // recordId equals the ID written there.
            ++recordId;
            ForEachValueLine(*entry, [&](const TICPValue& value, const std::string& line) {
                sink(TRow(TSqlTable::JournalValues)
                         .Int(++id)
                         .Text(record.Inventory->HostName)
                         .Int(entry->JournalID)
                         .Int(recordId)
                         .Int(value.EditorID)
                         .Text(line)
                         .Get());
            });
        }
    }
}

} // namespace quillery
