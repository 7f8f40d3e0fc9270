// The configuration file "Inventory.ini" in the program's folder: every setting of the
// administrator's program, loaded once at start-up and rewritten whole whenever settings change
// and when the main window closes. The file is readable and writable by its owner alone.
#pragma once

#include "util/Result.h"

#include <string>
#include <string_view>
#include <vector>

namespace quillery {

class TMyIniFile;

namespace InventoryConfig {

// Starts every setting from its default and loads the file; a missing file counts as empty. A
// file that is there but cannot be read fails with a line that names it: the program must not
// run on defaults and later write them over the file. Runs once at start-up, after the device
// classes are registered and the local host name is known; that name is the report address of
// a first start.
Result<void> Init(std::string_view localHostName);
// Rewrites the whole file from the current settings; false, and the user told, when it cannot
// be written. A file that was read but held none of the program's sections is first copied to
// "Inventory.ini.bak", once. Given a list, the files that could not be written go there and the
// user is not told: the caller tells once for everything.
bool SaveInventoryConfig(std::vector<std::string>* unsaved = nullptr);
// Returns every setting to its default at program end.
void Destroy();

// The store's sections into the program's settings, in loading order. The local host name is
// the report address of a first start.
void LoadSettings(TMyIniFile& store, std::string_view localHostName);
// The program's settings as sections of the store.
void WriteSettings(TMyIniFile& store);

} // namespace InventoryConfig

} // namespace quillery
