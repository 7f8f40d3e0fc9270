#include "database/records/InventoryLoading.h"

#include "database/records/HostFileName.h"
#include "database/records/ReportParser.h"
#include "engine/files/ProgramPaths.h"
#include "engine/platform/io/File.h"
#include "util/StringUtils.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace quillery {

namespace {

// The host names of the folder's "*.ini" files, folders excluded, in the folder's order.
std::vector<std::string> DataFileHostNames() {
    std::vector<std::string> hostNames;
    std::error_code error;
    for (fs::directory_iterator entry(ProgramFolderPath("Inventory"), error), end;
         !error && entry != end; entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        std::error_code kindError;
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

std::unique_ptr<TInventoryData> LoadInventoryData(std::string_view hostName) {
    if (!IsUsableHostFileName(hostName))
        return nullptr;
    TMyIniFile store(DataFilePath(hostName));
    if (!FileExistsAt(store.FileName()) || !store.Load())
        return nullptr;
    std::unique_ptr<TInventory> inventory = GetInventoryFromStore(store);
    if (!inventory)
        return nullptr;
    inventory->HostName = hostName;
    auto record = std::make_unique<TInventoryData>();
    record->AssignInventory(std::move(inventory));
    record->LoadICP(store);
    return record;
}

void IndexInventoryFolder(TInventoryDatas& datas) {
    for (const std::string& hostName : DataFileHostNames())
        datas.IndexHostName(hostName);
}

void LoadInventoryDatas(TInventoryDatas& datas) {
    std::vector<std::string> hostNames = DataFileHostNames();
    std::sort(hostNames.begin(), hostNames.end(),
              [](const std::string& a, const std::string& b) { return CompareText(a, b) < 0; });
    for (const std::string& hostName : hostNames)
        datas.FindByHostName(hostName);
}

} // namespace quillery
