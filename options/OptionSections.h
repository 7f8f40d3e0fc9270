// The sections of "Inventory.ini" that hold only the program's own options: "System", "Export",
// "Window", "Scheduler", "ExportToSQL" and "CollectionControl".
#pragma once

namespace quillery {

class TMyIniFile;
struct TInventoryOptions;

// Adds the sections in the order of the file's save; "Window" only while the main window's
// placement is known.
void SaveOptionSections(TMyIniFile& store, const TInventoryOptions& options);
// A section that is missing leaves its values as they are; so does a missing key.
void LoadOptionSections(TMyIniFile& store, TInventoryOptions& options);

} // namespace quillery
