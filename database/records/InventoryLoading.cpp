/*
 * Turns the files of the "Inventory" folder into records. The folder scan yields host names only,
 * which are either indexed for later or looked up at once through the list. The list in turn calls
 * back into the loader here for a name it lacks. Loading checks the raw text, parses the
 * inventory, and then reads the administrator's sections from the same parsed store, so the file
 * is read once.
 */
#include "database/records/InventoryLoading.h"

#include "database/records/DamagedDataFile.h"
#include "database/records/ReportParser.h"
#include "engine/files/HostFileName.h"
#include "engine/files/ProgramPaths.h"
#include "util/StringUtils.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace quillery {

namespace {

// The file's inventory, parsed into the store; none, with why (completing "The inventory data
// file ... "), when the file cannot be a data file.
std::unique_ptr<TInventory> ReadRecordFile(const std::string& path, TMyIniFile& store,
                                           std::string& damage) {
    std::string text;
    if (!ReadFileText(path, text))
        damage = "cannot be read";
    else if (text.empty())
        damage = "is empty";
    // Every data file is written whole and ends with a line break; a text without one was cut.
    else if (text.back() != '\n')
        damage = "is cut short (its last line does not end)";
    // Relies on damage being empty on entry, since any text in it counts as a failure.
    if (!damage.empty())
        return nullptr;
    store.SetText(text);
    std::unique_ptr<TInventory> inventory = GetInventoryFromStore(store);
    if (!inventory)
        damage = "has no host name in its [General] section";
    return inventory;
}

// The host names of the folder's "*.ini" files, folders excluded, in the folder's order.
std::vector<std::string> DataFileHostNames() {
    std::vector<std::string> hostNames;
    std::error_code error;
    // The error code overloads do not throw: a missing folder gives an empty list, and an error
    // midway ends the scan with the names found so far.
    for (fs::directory_iterator entry(ProgramFolderPath("Inventory"), error), end;
         !error && entry != end; entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        std::error_code kindError;
        // "PC1.ini" gives "PC1", while a file named just ".ini" has no host name and is passed
        // over. The ending is compared case-sensitively.
        if (name.size() > 4 && name.compare(name.size() - 4, 4, ".ini") == 0 &&
            entry->is_regular_file(kindError)) {
            std::string hostName = name.substr(0, name.size() - 4);
            if (IsUsableHostFileName(hostName))
                hostNames.push_back(std::move(hostName));
        }
    }
    return hostNames;
}

} // namespace

std::unique_ptr<TInventoryData> LoadInventoryData(std::string_view hostName, bool moveDamaged) {
    if (!IsUsableHostFileName(hostName))
        return nullptr;
    const std::string path = DataFilePath(hostName);
    if (!SomethingAt(path))
        return nullptr;
    TMyIniFile store(path);
    std::string damage;
    std::unique_ptr<TInventory> inventory = ReadRecordFile(path, store, damage);
    if (!inventory) {
        if (moveDamaged)
            MoveDamagedDataFile(path, damage);
        else
            TellDamagedDataFile(path, damage, "it is left as it is");
        return nullptr;
    }
    // Set before the list adds the record, so it is indexed under the very name that was looked
    // up.
    inventory->HostName = hostName;
    auto record = std::make_unique<TInventoryData>();
    // Must come before LoadICP, whose conversion of older processor entries reads the inventory's
    // devices.
    record->AssignInventory(std::move(inventory));
    record->LoadICP(store);
    return record;
}

void IndexInventoryFolder(TInventoryDatas& datas) {
    for (const std::string& hostName : DataFileHostNames())
        datas.IndexHostName(hostName);
}

std::vector<std::string> SortedDataFileHostNames() {
    std::vector<std::string> hostNames = DataFileHostNames();
    std::sort(hostNames.begin(), hostNames.end(),
              [](const std::string& a, const std::string& b) { return CompareText(a, b) < 0; });
    return hostNames;
}

void LoadInventoryDatas(TInventoryDatas& datas) {
    // A host already in the list is found without reading its file; the others are appended in
    // sorted order.
    for (const std::string& hostName : SortedDataFileHostNames())
        datas.FindByHostName(hostName);
}

} // namespace quillery
