// Whether the file a user picked in a save dialog may be written: a program that began closing
// while the dialog was open takes no file, and an existing file is replaced only on a yes.
#pragma once

#include <string>

namespace quillery {

// askBeforeReplacing: the caller wanted the replace question (the dialog's own prompt is off).
// The question goes through the installed user interaction, "no" by default.
bool ConfirmSaveTarget(const std::string& fileName, bool askBeforeReplacing, bool closing);

} // namespace quillery
