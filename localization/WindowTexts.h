// Translating a window and writing its section of a language file, over the window's
// description: which properties of which kinds of elements are written and applied, under
// which keys, and the elements excepted by name.
#pragma once

#include "localization/WindowDescription.h"

#include <string>
#include <string_view>
#include <vector>

namespace quillery {

class TStrHolder;

// "Help" for the help commands (actHelp, actFAQ, actWhatsNew), whose texts every window
// shares; empty for every other action.
std::string ActionCategory(std::string_view actionName);

// Appends the window's section: "# " and the window name, the caption line (unless
// includeHelpActions: the main window's caption is the program's own), one line per written
// text in element order, and an empty line. Help actions are written only with
// includeHelpActions, under their shared keys. An element of an unknown kind is reported to
// the developer through the user interaction, and the rest is still written.
void FillFromForm(std::vector<std::string>& lines, const TWindowDescription& window,
                  bool includeHelpActions);

// Replaces each translatable text of the window by the store's text for its key where the
// store has that key, and keeps it otherwise. Items are replaced only up to the current count;
// check marks stay as they are.
void Process(TWindowDescription& window, const TStrHolder& texts);

} // namespace quillery
