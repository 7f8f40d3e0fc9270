/*
 * Splits template text at comment markers into parts that callers repeat and join. ParseTemplate
 * reads the file, replaces the encoding token and hands the text to CutTemplate, which cuts twice
 * with CutAt: first the item out of the text, then the subitem out of the item. CutItemBlock works
 * on a caller's string instead and takes one block out of it. CutTemplate and CutItemBlock return
 * errors without showing them; ParseTemplate shows them.
 */
#include "reports/templates/ParseTemplate.h"

#include "reports/templates/InventoryError.h"
#include "reports/templates/TemplateFile.h"

#include <algorithm>

namespace quillery {

namespace {

TError ParseError(std::string_view templateName, std::string_view marker) {
    return TError{0, UnableToParseText(templateName, marker)};
}

// A text cut at a pair of markers: what lies before, between and after them. Markers in
// reverse order enclose nothing: before ends at the earlier marker and after starts behind the
// later one, so that neither marker, nor what lies between them, reaches the output twice.
struct TCut {
    // Views into the text given to CutAt, valid only as long as that text; CutTemplate copies them
    // into strings.
    std::string_view Before, Inside, After;
};

TCut CutAt(std::string_view text, std::size_t begin, std::size_t beginLength, std::size_t end,
           std::size_t endLength) {
    // With the 17-character item begin at 30 and the 15-character item end at 10, before is the
    // first 10 characters and after starts at 47, the larger of 47 and 25.
    if (end < begin + beginLength) {
        const std::size_t after = std::max(begin + beginLength, end + endLength);
        return {text.substr(0, std::min(begin, end)), {}, text.substr(after)};
    }
    return {text.substr(0, begin), text.substr(begin + beginLength, end - begin - beginLength),
            text.substr(end + endLength)};
}

} // namespace

Result<TParsedTemplate> CutTemplate(std::string_view text, std::string_view templateName) {
    const std::size_t itemBegin = text.find(ItemBeginMarker);
    if (itemBegin == std::string_view::npos)
        return ParseError(templateName, ItemBeginMarker);
    // Searched from the start of the text and not from the begin marker, so an end marker in front
    // is found and handled as reverse order.
    const std::size_t itemEnd = text.find(ItemEndMarker);
    if (itemEnd == std::string_view::npos)
        return ParseError(templateName, ItemEndMarker);
    const TCut item = CutAt(text, itemBegin, ItemBeginMarker.size(), itemEnd, ItemEndMarker.size());
    TParsedTemplate parsed;
    parsed.Header = item.Before;
    parsed.Footer = item.After;
    // An empty item, from markers in reverse order: header and footer are the whole report.
    if (itemEnd < itemBegin + ItemBeginMarker.size())
        return parsed;
    // Only the inside of the item is searched; subitem markers in the header or footer do not
    // count.
    const std::size_t subitemBegin = item.Inside.find(SubitemBeginMarker);
    if (subitemBegin == std::string_view::npos)
        return ParseError(templateName, SubitemBeginMarker);
    const std::size_t subitemEnd = item.Inside.find(SubitemEndMarker);
    if (subitemEnd == std::string_view::npos)
        return ParseError(templateName, SubitemEndMarker);
    const TCut subitem = CutAt(item.Inside, subitemBegin, SubitemBeginMarker.size(), subitemEnd,
                               SubitemEndMarker.size());
    parsed.ItemHead = subitem.Before;
    parsed.Subitem = subitem.Inside;
    parsed.ItemTail = subitem.After;
    return parsed;
}

std::optional<TParsedTemplate> ParseTemplate(std::string_view templateName) {
    std::optional<std::string> text = ReadTemplateLines(templateName);
    if (!text) {
        ShowInventoryError(UnableToOpenTemplateText(templateName));
        return std::nullopt;
    }
    // The string from ReplaceEncoding lives only to the end of this statement, which is enough
    // because the parsed parts are strings of their own.
    Result<TParsedTemplate> parsed = CutTemplate(ReplaceEncoding(*text), templateName);
    if (!parsed) {
        ShowInventoryError(parsed.Error().Text);
        return std::nullopt;
    }
    return std::move(parsed.Value());
}

Result<std::string> CutItemBlock(std::string& text, std::string_view begin, std::string_view end,
                                 std::string_view templateName) {
    const std::size_t first = text.find(begin);
    if (first == std::string::npos)
        return ParseError(templateName, begin);
    // Starting behind the begin marker skips earlier end markers, so the length computed below
    // cannot go negative.
    const std::size_t last = text.find(end, first + begin.size());
    if (last == std::string::npos)
        return ParseError(templateName, end);
    // The item has to be copied before the erase, which removes it together with both markers.
    std::string item = text.substr(first + begin.size(), last - first - begin.size());
    text.erase(first, last + end.size() - first);
    return item;
}

} // namespace quillery
