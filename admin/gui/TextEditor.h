// Opening one of the program's own text files (a creation script, a template) in the desktop's
// text editor, for the dialogs' "Edit ..." buttons.
#pragma once

#include <string>

namespace quillery {

// Opens the template (named as the templates are, "Templates\\SQL.sql") with
// the program the desktop registered for its kind of text; a missing file or a desktop that
// opens nothing shows the error box. True when the desktop took it.
bool EditTemplateFile(const std::string& templateName);

} // namespace quillery
