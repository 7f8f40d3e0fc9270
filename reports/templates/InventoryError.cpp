/*
 * Builds the failure texts from messages with English defaults, and shows a text after running one
 * optional callback.
 */
#include "reports/templates/InventoryError.h"

#include "localization/MessageFormat.h"
#include "util/MessageLookup.h"
#include "util/UserInteraction.h"

namespace quillery {

namespace {
// One callback for the whole program; a later SetBeforeInventoryError replaces it, and null
// switches it off.
TBeforeInventoryError Before = nullptr;
} // namespace

void SetBeforeInventoryError(TBeforeInventoryError before) {
    Before = before;
}

void ShowInventoryError(const std::string& message) {
    if (Before)
        Before();
    UserInteraction().ShowErrorBox(message);
}

std::string UnableToOpenTemplateText(std::string_view templateName) {
    return FormatText(
        MessageOr("UnableToOpenTemplate", "Unable to open template file: \r\n\"%s\"."),
        {templateName});
}

// The arguments follow the placeholders of the default text: template name first, marker second.
std::string UnableToParseText(std::string_view templateName, std::string_view marker) {
    return FormatText(
        MessageOr("UnableToParse",
                  "Unable to parse template file:\r\n\"%s\".\r\nParameter \"%s\" not found."),
        {templateName, marker});
}

std::string UnableToSaveText(std::string_view path) {
    return FormatText(MessageOr("UnableToSave", "Unable to save '%s'"), {path});
}

} // namespace quillery
