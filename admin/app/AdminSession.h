// The start-up steps of the administrator's program that need no window, and its shut-down
// sequence: every changed record and the configuration are saved.
#pragma once

#include "engine/platform/Machine.h"
#include "util/Result.h"

#include <string>
#include <vector>

namespace quillery {

// Message registry, trace, host-name utility, device classes with captions, configuration, the
// "Inventory" folder (made when missing) and the host names of its data files; each record is
// read when it is first needed. The receiving server is started by the caller. A configuration
// file that cannot be read stops the start with a line that names it; nothing is to be saved
// then.
Result<void> StartAdminSession(Machine& machine);
// Its steps in their order, for the window's creation that runs other steps between them: the
// message registry and trace; the host-name utility; the device classes, records, configuration
// and "Inventory" folder (the host names first, as the configuration names this computer).
void InitAdminApplication();
void InitAdminHostNames(Machine& machine);
Result<void> InitAdminUnit();
// Removes the temporaries a killed writer left in the program folder and the "Inventory"
// folder; only for the holder of the program folder's lock.
void RemoveLeftoverFiles();
// Finishes the receiving server's pending saves and saves every record with unsaved changes;
// true when all of them could be saved.
bool SaveAdminRecords();
// Saves the whole configuration; true when it could be written.
bool SaveAdminConfig(std::vector<std::string>* unsaved = nullptr);
// Releases the records and settings; unsaved changes are dropped.
void ReleaseAdminSession();
// The three above in their order. True when every record and the configuration could be saved.
bool EndAdminSession();

} // namespace quillery
