// Cutting templates into their repeated parts: the header, item and subitem of list templates,
// and the item cut out of the value-list template.
#pragma once

#include "util/Result.h"

#include <optional>
#include <string>
#include <string_view>

namespace quillery {

inline constexpr std::string_view ItemBeginMarker = "<!--ITEM_BEGIN-->";
inline constexpr std::string_view ItemEndMarker = "<!--ITEM_END-->";
inline constexpr std::string_view SubitemBeginMarker = "<!--SUBITEM_BEGIN-->";
inline constexpr std::string_view SubitemEndMarker = "<!--SUBITEM_END-->";
inline constexpr std::string_view InsertHereMarker = "<!--INSERT_HERE-->";

// The item is repeated once per entry: item head, the subitem once per sub-entry, item tail.
struct TParsedTemplate {
    std::string Header;
    std::string Footer;
    std::string ItemHead;
    std::string Subitem;
    std::string ItemTail;
};

// Cuts a template's text at the first of each marker. A missing marker fails with
// "Unable to parse template file" naming the template as given and the first missing marker
// in the order item begin, item end, subitem begin, subitem end. An item end before the item
// begin gives an empty item with no subitem to look for: the header ends at the earlier marker
// and the footer starts behind the later one. A subitem end before the subitem begin gives an
// empty subitem the same way. Marker texts never reach the parts.
Result<TParsedTemplate> CutTemplate(std::string_view text, std::string_view templateName);

// Reads the template as lines, replaces the encoding token and cuts it; a failure is shown
// ("Unable to open template file" or "Unable to parse template file") and gives none.
std::optional<TParsedTemplate> ParseTemplate(std::string_view templateName);

// Removes the item between the first begin marker and the first end marker after it from the
// text, markers included, and gives the item. A missing marker, or an end marker only before
// the begin marker, fails with "Unable to parse template file" naming the template and the
// marker not found; the text then stays as it was.
Result<std::string> CutItemBlock(std::string& text, std::string_view begin, std::string_view end,
                                 std::string_view templateName);

} // namespace quillery
