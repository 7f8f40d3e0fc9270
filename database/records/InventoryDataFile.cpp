// The data file of a computer record: the inventory report's sections followed by the
// administrator's sections (update time, property values, history).
#include "database/records/InventoryData.h"
#include "engine/files/HostFileName.h"
#include "util/DateTimeText.h"
#include "util/LocaleDateTime.h"
#include "util/StringUtils.h"

namespace quillery {

namespace {

// Puts the report's sections straight into the data file's text, without rendering the report
// and parsing it back.
class TDataFileReportSink : public TReportSink {
public:
    // Keeps only a reference, so the writer has to outlive the sink; DataFileText declares the
    // writer first and therefore destroys it last.
    explicit TDataFileReportSink(TMyIniWriter& file) : File(file) {}
    void Section(const std::string& name) override { File.NewSection(name); }
    void Entry(const std::string& key, const std::string& value) override {
        File.WriteString(key, value);
    }

private:
    TMyIniWriter& File;
};

std::string Numbered(std::string_view prefix, std::size_t i) {
    return std::string(prefix) + std::to_string(i);
}

// Numbered("ICPUser", 1, 2) gives "ICPUser1_2"; the underscore keeps that value section apart from
// "ICPUser12", the section of a thirteenth user.
std::string Numbered(std::string_view prefix, std::size_t i, std::size_t j) {
    return Numbered(prefix, i) + "_" + std::to_string(j);
}

// Numbers the values from 0 without gaps, because ReadValueSections stops at the first number it
// does not find.
void WriteValueSections(TMyIniWriter& store, const TICPValues& values, std::string_view prefix,
                        std::size_t i) {
    std::size_t j = 0;
    for (const auto& value : values) {
        store.NewSection(Numbered(prefix, i, j++));
        store.WriteInteger("EditorID", value->EditorID);
        store.WriteText("Value", value->Value);
    }
}

// Reads from whichever section the caller selected last, so SelectSection must have succeeded just
// before the call.
std::unique_ptr<TICPValue> ReadValue(TMyIniFile& store) {
    auto value = std::make_unique<TICPValue>();
    value->EditorID = store.ReadInteger("EditorID", -1);
    value->Value = store.ReadText("Value", "");
    return value;
}

void ReadValueSections(TMyIniFile& store, TICPValues& values, std::string_view prefix,
                       std::size_t i) {
    // SelectSection both tests for the section and makes it the one ReadValue reads. With
    // "ICPUser0_0" and "ICPUser0_2" present but no "ICPUser0_1", only the first would be loaded.
    for (std::size_t j = 0; store.SelectSection(Numbered(prefix, i, j)); ++j)
        values.Add(ReadValue(store));
}

// An omitted key loses nothing: ReadHistory reads these keys with an empty default.
void WriteIfNotEmpty(TMyIniWriter& store, std::string_view key, const std::string& value) {
    if (!value.empty())
        store.WriteString(key, value);
}

} // namespace

bool TInventoryData::DataFileText(std::string& text) {
    // Tested before anything is built, so on false the caller's text is unchanged and Save does
    // not get as far as writing a file.
    if (!IsUsableHostFileName(Inventory->HostName))
        return false;
    TMyIniWriter store;
    TDataFileReportSink report(store);
    Inventory->WriteReport(report);
    // Zero stands for never updated and gets no section; LoadICP turns the missing section back
    // into 0.
    if (UpdateTime != 0) {
        store.NewSection("DateTime");
        store.WriteString("DateTime", DateTimeToText(UpdateTime));
    }
    WriteValues(store);
    WriteHistory(store);
    text = store.GetText();
    return true;
}

bool TInventoryData::Save() {
    std::string text;
    // A record whose file was not written counts as changed, so the next save tries again.
    const bool saved = DataFileText(text) && SaveFileSafely(FileName(), text) == TSaveResult::Saved;
    // Only the flag changes here. The edit count stays, since a save is not a change to the
    // record.
    IsModified = !saved;
    return saved;
}

void TInventoryData::WriteValues(TMyIniWriter& store) const {
    std::size_t i = 0;
    for (const auto& value : ComputerValues) {
        store.NewSection(Numbered("ICPComputer", i++));
        store.WriteInteger("EditorID", value->EditorID);
        store.WriteText("Value", value->Value);
    }
    i = 0;
    for (const auto& user : UserValues) {
        store.NewSection(Numbered("ICPUser", i));
        store.WriteString("Name", user->Name);
        // The number advances only at this last use, so the section "ICPUser2" and its values
        // "ICPUser2_0", "ICPUser2_1" share the same number. The journal records below do the same.
        WriteValueSections(store, *user, "ICPUser", i++);
    }
    i = 0;
    for (const auto& record : JournalRecords) {
        store.NewSection(Numbered("ICPRecord", i));
        store.WriteString("Name", record->Name);
        store.WriteInteger("JournalID", record->JournalID);
        WriteValueSections(store, *record, "ICPRecord", i++);
    }
}

// With the filters applied to storing, only displayable groups and events are written, numbered
// without gaps.
void TInventoryData::WriteHistory(TMyIniWriter& store) {
    // With filtering on, hidden groups and events stay in memory but are missing from the written
    // file, so they are gone once the record is loaded from it again. The CanDisplay flags are
    // refreshed first because both loops below rely on them.
    const bool filtered = HistorySettings().Filters.ForHistoryStoring;
    if (filtered)
        History.UpdateCanDisplay();
    std::size_t k = 0;
    for (const auto& group : History) {
        if (filtered && !group->CanDisplay)
            continue;
        // A displayable group whose events are all hidden still gets its own section and is read
        // back as a group without events.
        store.NewSection(Numbered("History", k));
        store.WriteString("Time", DateTimeToText(group->Time));
        std::size_t m = 0;
        for (const auto& event : *group) {
            if (filtered && !event->CanDisplay)
                continue;
            // The event number advances only for events that are written, as k does for groups. If
            // the second of three groups is hidden, the first and third become "History0" and
            // "History1"; a gap would make ReadHistory stop early.
            store.NewSection(Numbered("History", k, m++));
            store.WriteInteger("EventType", event->EventType);
            store.WriteInteger("SourceType", event->SourceType);
            WriteIfNotEmpty(store, "HardWareClass", event->HardWareClass);
            WriteIfNotEmpty(store, "OldValue", event->OldValue);
            WriteIfNotEmpty(store, "NewValue", event->NewValue);
        }
        ++k;
    }
}

// Expects a fresh record that already has its inventory: the read methods append to the lists
// without clearing them, and ConvertOlderProcessor works on the inventory's devices.
void TInventoryData::LoadICP(TMyIniFile& store) {
    UpdateTime =
        store.SelectSection("DateTime") ? TextToDateTime(store.ReadString("DateTime", "")) : 0;
    ReadValues(store);
    ReadHistory(store);
    SynchronizeICP();
    // A record just loaded starts as unmodified, whatever the steps before did to the flag. The
    // two conversions below do not set it either, so converting an older file does not by itself
    // cause a save.
    IsModified = false;
    ConvertOlderProcessor();
    ConvertOlderTime(store);
}

void TInventoryData::ReadValues(TMyIniFile& store) {
    for (std::size_t i = 0; store.SelectSection(Numbered("ICPComputer", i)); ++i)
        ComputerValues.Add(ReadValue(store));
    for (std::size_t i = 0; store.SelectSection(Numbered("ICPUser", i)); ++i) {
        auto user = std::make_unique<TICPValues>();
        // The user's own keys must be read before ReadValueSections, which moves the store's
        // selection on to the value sections. The same holds for the journal records below.
        user->Name = store.ReadString("Name", "");
        ReadValueSections(store, *user, "ICPUser", i);
        UserValues.Add(std::move(user));
    }
    for (std::size_t i = 0; store.SelectSection(Numbered("ICPRecord", i)); ++i) {
        auto record = std::make_unique<TICPValues>();
        record->Name = store.ReadString("Name", "");
        record->JournalID = store.ReadInteger("JournalID", -1);
        ReadValueSections(store, *record, "ICPRecord", i);
        JournalRecords.Add(std::move(record));
    }
}

void TInventoryData::ReadHistory(TMyIniFile& store) {
    for (std::size_t k = 0; store.SelectSection(Numbered("History", k)); ++k) {
        auto group = std::make_unique<TInvEvents>();
        // Read while the group's section is still selected; the event loop below selects other
        // sections.
        group->Time = TextToDateTime(store.ReadString("Time", ""));
        for (std::size_t m = 0; store.SelectSection(Numbered("History", k, m)); ++m)
            group->AddNew(store.ReadInteger("EventType", 0), store.ReadInteger("SourceType", 0),
                          store.ReadString("OldValue", ""), store.ReadString("NewValue", ""),
                          store.ReadString("HardWareClass", ""));
        History.Add(std::move(group));
    }
}

// Files of older versions have no "Processor" section; the processor then comes from the first
// device of the "Processor" class, "name speed". A last word that is not a number stays part of
// the name.
void TInventoryData::ConvertOlderProcessor() {
    TProcessor& processor = Inventory->Processor;
    if (processor.Valid)
        return;
    for (const auto& entry : Inventory->DeviceClasses) {
        // A class without devices is passed over, so the Devices[0] below exists.
        if (entry->DeviceClass->Identifier != "Processor" || entry->Devices.Empty())
            continue;
        const std::string& text = entry->Devices[0];
        processor.Valid = true;
        processor.HasSerial = false;
        processor.Name = text;
        processor.Speed = 0;
        const std::size_t space = text.rfind(' ');
        std::int32_t speed = 0;
        // Splits at the last space: "Fast CPU 2400" gives the name "Fast CPU" and the speed 2400,
        // while "Fast CPU" fails to parse "CPU" and keeps the whole text with speed 0.
        if (space != std::string::npos && TryParseInt(text.substr(space + 1), speed)) {
            processor.Name = TrimControls(text.substr(0, space));
            processor.Speed = speed;
        }
        processor.HasName = !processor.Name.empty();
        // A speed of 0 counts as unknown, which puts the record behind those with a speed in
        // SortByProcessorSpeed.
        processor.HasSpeed = processor.Speed > 0;
        processor.Count = static_cast<std::int32_t>(entry->Devices.Count());
        return;
    }
}

// Files of older versions kept the update time as "Time" of "General", in the locale's form.
void TInventoryData::ConvertOlderTime(TMyIniFile& store) {
    if (!store.SelectSection("General") || !store.ValueExists("Time"))
        return;
    double time = 0;
    // Runs after the "DateTime" section was read and replaces its value; a text that cannot be
    // parsed leaves the record as never updated.
    UpdateTime = TryParseLocaleDateTime(store.ReadString("Time", ""), time) ? time : 0;
}

} // namespace quillery
