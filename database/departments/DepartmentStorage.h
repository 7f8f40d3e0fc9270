// The departments in "Inventory.ini": one section "Department" n per department, counted from 0
// in list order.
#pragma once

namespace quillery {

class TDepartments;
class TMyIniFile;

// Adds the sections "Department" 0, 1, ... with "Name", "Expanded" and the "Hosts" lines.
void SaveDepartments(TMyIniFile& store, const TDepartments& departments);
// Replaces the list with the sections from "Department" 0 up to the first one missing.
void LoadDepartments(TMyIniFile& store, TDepartments& departments);

} // namespace quillery
