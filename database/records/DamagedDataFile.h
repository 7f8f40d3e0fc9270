// Data files that cannot be taken as records are moved aside, into the folder "Damaged" beside
// them, with their bytes as they are, so that the record made anew never writes over them.
#pragma once

#include <string>

namespace quillery {

// Moves what is at the path into the "Damaged" folder beside it, under its own name or, when
// that is taken, with ".1", ".2", ... before the extension; nothing there is ever replaced.
// The user is told which file, why (reason completes "The inventory data file ... ") and where
// it went. False when it could not be moved: it stays, and the user is told that too.
bool MoveDamagedDataFile(const std::string& path, const std::string& reason);
// Tells the user: "The inventory data file <path> <reason>; <outcome>."
void TellDamagedDataFile(const std::string& path, const std::string& reason,
                         const std::string& outcome);
// Whether anything is at the path (a file, a folder, a link), or the system cannot tell.
bool SomethingAt(const std::string& path);

} // namespace quillery
