// One computer's record in the administrator's program: its last inventory, the values of the
// additional properties, its change history, and its data file in the "Inventory" folder.
#pragma once

#include "database/history/InvHistory.h"
#include "database/properties/ICPValues.h"
#include "database/store/MyIniFile.h"
#include "database/store/MyIniWriter.h"
#include "engine/Inventory.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace quillery {

class TInventoryData {
public:
    TInventoryData();
    ~TInventoryData();
    TInventoryData(const TInventoryData&) = delete;
    TInventoryData& operator=(const TInventoryData&) = delete;

    // Date-time of the last report processed (days since 1899-12-30, local time); 0 is never.
    double UpdateTime = 0;
    // Never none; its HostName is the record's identity.
    std::unique_ptr<TInventory> Inventory;
    TICPValues ComputerValues;
    // One list per user, carrying the user's Name.
    TICPListOfValues UserValues;
    // One list per journal record, carrying its Name and JournalID.
    TICPListOfValues JournalRecords;
    TInvHistory History;
    // Set by the main window before list reports; never stored.
    bool Selected = false;

    // Changes not yet saved.
    bool Modified() const { return IsModified; }
    // Marks a change not yet saved. Each change counts anew, so that a save of an earlier state
    // finishing afterwards leaves the record Modified.
    void MarkModified();
    // The number of changes marked so far.
    std::uint64_t EditGeneration() const { return Edits; }
    // A save of the record as it was at that generation has ended, its file written or not.
    // Unless the record changed since, it is then Modified exactly when the file was not written.
    void FinishSave(std::uint64_t generation, bool written);

    // The data file of the current host name.
    std::string FileName() const;
    // Takes the inventory in place of the owned one, keeping LocalInventory in step.
    void AssignInventory(std::unique_ptr<TInventory> inventory);
    // Property values the computer delivered in its report's "Additional" section, matched to
    // the editors for computers by caption.
    void AssignAdditionalInfoFromInventory();
    // Records the differences to a newly arrived inventory as a new history group.
    void Compare(const TInventory& newInventory);
    // Writes the whole data file; false when it could not be written, which leaves the record
    // Modified so the next save tries again.
    bool Save();
    // The whole data file as Save writes it; false when the host name cannot name a data file.
    bool DataFileText(std::string& text);
    // Reads the administrator's sections (update time, property values, history) from a loaded
    // data file, and converts what older files kept differently.
    void LoadICP(TMyIniFile& store);
    void SynchronizeICP();

    std::string GetDisplaySettingsAsStr() const;
    // The update time in the locale's form; empty when never updated.
    std::string GetUpdatingTimeToDisplay() const;

private:
    bool IsLocalInventory() const;
    void WriteValues(TMyIniWriter& store) const;
    void WriteHistory(TMyIniWriter& store);
    void ReadValues(TMyIniFile& store);
    void ReadHistory(TMyIniFile& store);
    void ConvertOlderProcessor();
    void ConvertOlderTime(TMyIniFile& store);

    bool IsModified = false;
    std::uint64_t Edits = 0;
};

// The data file of a host: the program's folder, "Inventory", the host name and ".ini".
std::string DataFilePath(std::string_view hostName);

// The inventory of the computer the administrator's program runs on, when collected; not owned.
extern TInventory* LocalInventory;

} // namespace quillery
