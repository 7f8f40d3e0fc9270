// Translating a window and writing its section of a language file: the window is described,
// the translation rules run over the description, and the texts are written back.
#pragma once

#include <string>
#include <vector>

class QDialogButtonBox;
class QWidget;

namespace quillery {

class TStrHolder;

// Applies the process-wide message registry's texts to the window; every window calls it
// right after it is made, before it is filled and shown.
void Process(QWidget& window);
// The same with the texts of the given store.
void Process(QWidget& window, const TStrHolder& texts);

// Appends the window's section of a language file (includeHelpActions for the main window,
// which writes the help commands every window shares).
void FillFromForm(std::vector<std::string>& lines, QWidget& window, bool includeHelpActions);

// Names the box's standard OK, Cancel and Help buttons btOK, btCancel and btHelp where they
// have no name yet, so that they take the messages OK, Cancel and Help. A form calls it after
// setting up its .ui: an unnamed button keeps Qt's own text.
void NameDialogButtons(QDialogButtonBox& box);

} // namespace quillery
