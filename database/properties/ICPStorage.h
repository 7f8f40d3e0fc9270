// The additional-property definitions in "Inventory.ini": the editors for computers in the
// sections "ICPComputers" n, the editors for users in "ICPUsers" n, and journal k in
// "ICPJournal" k with its editors in "ICPJournalItem" k "_" i.
#pragma once

#include "database/properties/ICPEditors.h"
#include "database/properties/Journals.h"
#include "database/store/MyIniFile.h"

#include <string_view>

namespace quillery {

void SaveEditorList(TMyIniFile& store, std::string_view prefix, const TICPEditors& editors);
// Replaces the editors by those of the sections prefix 0, 1, ... up to the first one missing.
void LoadEditorList(TMyIniFile& store, std::string_view prefix, TICPEditors& editors);
void SaveJournals(TMyIniFile& store, const TJournals& journals);
// Replaces the journals by those of the sections "ICPJournal" 0, 1, ... up to the first one
// missing.
void LoadJournals(TMyIniFile& store, TJournals& journals);

// The program's definitions (ComputerEditors, UserEditors, Journals).
void SaveICPDefinitions(TMyIniFile& store);
// Replaces the program's definitions by the stored ones, creates the defaults when the store
// holds none at all, and installs them for the computer records.
void LoadICPDefinitions(TMyIniFile& store);

} // namespace quillery
