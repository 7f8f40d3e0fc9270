// Launch at logon on a Linux desktop: the autostart entry that starts Quillbox when the user
// logs on, written into the user's autostart folder or removed from it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quillery {

// The entry's file name inside the autostart folder.
inline constexpr std::string_view AutostartFileName = "quillery-quillbox.desktop";

// One argument of an entry's "Exec" key, quoted as desktop entries want: an argument with a
// blank or a reserved character goes in double quotes, inside which '"', '`', '$' and '\' take a
// backslash; every "%" is doubled (a single one starts a field code); then the value is
// escaped as every text value of the file (a backslash doubled, line breaks and tabs as "\n",
// "\r", "\t").
std::string QuoteExecArgument(std::string_view argument);

// The whole entry: it starts the program, through "env QUILLERY_HOME=..." when the program
// folder is given.
std::string AutostartEntryText(std::string_view executable,
                               const std::optional<std::string>& programHome);

// $XDG_CONFIG_HOME/autostart when that variable holds an absolute path, else
// ~/.config/autostart.
std::string AutostartFolder();

// Writes the entry for the executable (with QUILLERY_HOME when it is set) when on, removes it
// when off; a missing entry counts as removed. False when the file could not be written or
// removed.
bool SetAutorun(bool on, std::string_view executable);

} // namespace quillery
