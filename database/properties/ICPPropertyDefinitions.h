// The program's additional-property definitions: the editors for computers, the editors for
// users and the journals, one of each for the whole process, and their installation as the
// definitions that the computer records synchronise their values with.
#pragma once

#include "database/properties/ICPEditors.h"
#include "database/properties/Journals.h"

namespace quillery {

TICPEditors& ComputerEditors();
TICPEditors& UserEditors();
TJournals& Journals();

// From now on records synchronise with these lists: computer values with the editors for
// computers, each user's values with the editors for users, each journal record with the
// editors of its journal, and records of journals that no longer exist are dropped.
void InstallICPDefinitions();

} // namespace quillery
