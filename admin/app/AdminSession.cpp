#include "admin/app/AdminSession.h"

#include "admin/app/AdminDeviceClasses.h"
#include "admin/core/HostNames.h"
#include "database/records/InventoryDatas.h"
#include "database/records/InventoryLoading.h"
#include "engine/files/MyFile.h"
#include "engine/files/ProgramPaths.h"
#include "engine/platform/io/File.h"
#include "engine/platform/io/Paths.h"
#include "localization/Localization.h"
#include "options/InventoryConfig.h"
#include "util/Trace.h"

#include <filesystem>
#include <system_error>

namespace quillery {

namespace {

// The data files go into the program's "Inventory" folder, which a fresh program folder lacks.
// Other users of the computer have no business reading them.
void CreateInventoryFolder() {
    const std::string folder = ProgramFolderPath("Inventory");
    std::error_code error;
    std::filesystem::create_directories(ProgramFolder(), error);
    CreateGroupFolder(folder);
}

} // namespace

Result<void> StartAdminSession(Machine& machine) {
    InitAdminApplication();
    Trace("AS.SASStartAdminSession");
    InitAdminHostNames(machine);
    return InitAdminUnit();
}

void InitAdminApplication() {
    // The message table is registered once per process, however often a session starts.
    static bool done = false;
    if (!done) {
        InitLocalization();
        done = true;
    }
}

void InitAdminHostNames(Machine& machine) {
    HostNames().Init(machine);
}

Result<void> InitAdminUnit() {
    Trace("AS.IAUInitAdminUnit");
    RegisterAdminDeviceClasses(DeviceClassTable());
    InventoryDatas().Clear();
    if (Result<void> loaded = InventoryConfig::Init(HostNames().LocalHostName()); !loaded) {
        InventoryConfig::Destroy();
        return loaded;
    }
    CreateInventoryFolder();
    // The records are read when first needed.
    IndexInventoryFolder();
    return {};
}

void RemoveLeftoverFiles() {
    RemoveLeftoverTemporaries(ProgramFolderPath(""));
    RemoveLeftoverTemporaries(ProgramFolderPath("Inventory"));
}

bool SaveAdminRecords() {
    Trace("AS.SARSaveAdminRecords");
    return InventoryDatas().SaveModified();
}

bool SaveAdminConfig(std::vector<std::string>* unsaved) {
    Trace("AS.SACSaveAdminConfig");
    return InventoryConfig::SaveInventoryConfig(unsaved);
}

void ReleaseAdminSession() {
    Trace("AS.RASReleaseAdminSession");
    InventoryDatas().Clear();
    InventoryConfig::Destroy();
}

bool EndAdminSession() {
    Trace("AS.EASEndAdminSession");
    const bool recordsSaved = SaveAdminRecords();
    const bool configSaved = SaveAdminConfig();
    ReleaseAdminSession();
    return recordsSaved && configSaved;
}

} // namespace quillery
