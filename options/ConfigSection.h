// Section "Config" of "Inventory.ini": the program's general options together with the history
// limits and the notification switches and recipients, and the lists a first start begins with.
#pragma once

#include <string_view>

namespace quillery {

class TMyIniFile;
struct TConfigOptions;
struct THistorySettings;
struct TNotificationSettings;

void SaveConfigSection(TMyIniFile& store, const TConfigOptions& options,
                       const THistorySettings& history, const TNotificationSettings& notification);
// Without the section (a first start) the values stay and the lists begin with the local host
// as the one report address and a placeholder administrator as the one recipient. With the
// section, a list that is missing is empty.
void LoadConfigSection(TMyIniFile& store, TConfigOptions& options, THistorySettings& history,
                       TNotificationSettings& notification, std::string_view localHostName);

} // namespace quillery
