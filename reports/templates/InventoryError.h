// How reports and exports tell the user that they failed, and the texts of those failures.
#pragma once

#include <string>
#include <string_view>

namespace quillery {

// Shown in an error box when the front end has a window for it; without one (the service,
// a headless run) the installed user interaction decides where the text goes. What the front
// end installed to run first (closing its please-wait window) runs before.
void ShowInventoryError(const std::string& message);
using TBeforeInventoryError = void (*)();
void SetBeforeInventoryError(TBeforeInventoryError before);

// "Unable to open template file: ..." with the template's name as given.
std::string UnableToOpenTemplateText(std::string_view templateName);
// "Unable to parse template file: ... Parameter ... not found."
std::string UnableToParseText(std::string_view templateName, std::string_view marker);
// "Unable to save '...'".
std::string UnableToSaveText(std::string_view path);

} // namespace quillery
