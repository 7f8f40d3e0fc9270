// The process-wide collection and delivery settings of the agent.
#pragma once

#include "util/NameList.h"

#include <cstdint>
#include <string>

namespace quillery {

inline constexpr const char* DefaultSkipText = "Definition is skipped according to filters";

struct TCollectSettings {
    bool UserName = true;
    bool WaitForUserName = false;
    bool WindowsVersion = true;
    bool IPAddresses = true;
    bool MACAddresses = true;
    bool LocalDiskDrives = true;
    bool Software = true;
    bool ScanStartMenu = false;
    bool ScanDesktop = false;
    bool HDSerials = true;
    bool DisplaySettings = true;
    bool VideoMemory = true;
    bool HDWithoutSerials = true;
    bool RootDevices = false;

    std::string Folder;
    bool SaveToFolder = false;
    TNameList Addresses;
    bool SendToServers = false;
    // Milliseconds for name resolution and for connecting; -1 waits without limit.
    std::int32_t TimeOut = -1;

    // The text a value skipped by a filter holds.
    std::string SkipText = DefaultSkipText;
};

TCollectSettings& CollectSettings();

} // namespace quillery
