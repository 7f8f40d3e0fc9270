/*
 * Fills a flat ODF document by editing its XML as plain text: tags are located by string search,
 * and no tree is built. FillFlatOdf types the field values first, then multiplies the hardware
 * row, then types the software. Each insertion shifts what lies behind it, so a bookmark is
 * searched afresh for each value and no position is kept across edits. OdfText turns the inserted
 * values into escaped character data, so a value that holds markup characters is not mistaken for
 * a bookmark by a later search.
 */
#include "reports/odf/FlatOdf.h"

#include <cstddef>
#include <optional>

namespace quillery {

namespace {

constexpr std::string_view RowOpen = "<table:table-row";
constexpr std::string_view RowClose = "</table:table-row>";
constexpr std::string_view LineBreak = "<text:line-break/>";

// The length of the valid UTF-8 sequence at the text's start, 0 when there is none.
std::size_t Utf8Length(std::string_view text) {
    // The text must not be empty, as its first byte is read unchecked; AppendLine calls this only
    // with a byte left.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    unsigned low = 0x80, high = 0xBF;
    if (lead < 0x80)
        return 1;
    if (lead >= 0xC2 && lead <= 0xDF)
        length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // The second byte's range is narrowed for four leads: E0 and F0 would otherwise allow
        // overlong forms, ED the surrogates and F4 code points above U+10FFFF.
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else
        return 0;
    // The size is checked first, so a sequence cut off at the end of the text gives 0 before its
    // missing byte is read.
    if (text.size() < length || byte(1) < low || byte(1) > high)
        return 0;
    for (std::size_t i = 2; i < length; ++i)
        if (byte(i) < 0x80 || byte(i) > 0xBF)
            return 0;
    return length;
}

// One line as character data: runs of blanks and tabs kept as the document's own elements,
// since the reader collapses white space.
void AppendLine(std::string_view line, std::string& out) {
    std::size_t blanks = 0;
    const auto flushBlanks = [&](bool lineStart) {
        if (blanks == 0)
            return;
        // Inside a line one blank can stay literal, since a reader keeps one; at the line's start
        // even that would be lost, so all go into the element. Three blanks between two words give
        // a literal blank and a text:s with the count 2; three at the start give the count 3.
        std::size_t literal = lineStart ? 0 : 1;
        if (literal)
            out += ' ';
        if (blanks > literal)
            out += blanks - literal == 1
                       ? std::string("<text:s/>")
                       : "<text:s text:c=\"" + std::to_string(blanks - literal) + "\"/>";
        blanks = 0;
    };
    bool lineStart = true;
    for (std::size_t i = 0; i < line.size();) {
        const char c = line[i];
        if (c == ' ') {
            ++blanks;
            ++i;
            continue;
        }
        flushBlanks(lineStart);
        lineStart = false;
        const std::size_t length = Utf8Length(line.substr(i));
        // An invalid byte becomes U+FFFD and only that byte is passed, so the bytes C3 41 give the
        // replacement character and then "A".
        if (length == 0) {
            out += "\xEF\xBF\xBD";
            ++i;
            continue;
        }
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&apos;";
            break;
        case '\t':
            out += "<text:tab/>";
            break;
        default:
            if (static_cast<unsigned char>(c) >= 0x20)
                out.append(line.substr(i, length));
        }
        i += length;
    }
    flushBlanks(lineStart);
}

// Decodes in a single pass, so an escaped ampersand followed by "lt;" yields the text of an entity
// and not a less-than sign. Other references, numeric ones among them, stay as written.
std::string Unescaped(std::string_view text) {
    static constexpr std::pair<std::string_view, char> Entities[] = {
        {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}};
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        bool replaced = false;
        for (const auto& [entity, c] : Entities)
            if (text.substr(i, entity.size()) == entity) {
                out += c;
                i += entity.size();
                replaced = true;
                break;
            }
        if (!replaced)
            out += text[i++];
    }
    return out;
}

// An element of the document: where it starts and where its text ends.
struct TElement {
    // Offsets into the searched text, End exclusive. For a bookmark they span a single tag, for a
    // row everything from its opening to its closing tag.
    std::size_t Start;
    std::size_t End;
};

// A hit counts only with white space before it and an equals sign directly behind it, which passes
// over longer names that contain this one. The tag must begin with its bracket, so that a hit has
// a character before it to look at.
std::optional<std::string> AttributeValue(std::string_view tag, std::string_view attribute) {
    for (std::size_t at = tag.find(attribute); at != std::string_view::npos;
         at = tag.find(attribute, at + 1)) {
        const char before = tag[at - 1];
        std::size_t i = at + attribute.size();
        if ((before != ' ' && before != '\t' && before != '\n' && before != '\r') ||
            i >= tag.size() || tag[i] != '=')
            continue;
        ++i;
        if (i >= tag.size() || (tag[i] != '"' && tag[i] != '\''))
            return std::nullopt;
        const std::size_t close = tag.find(tag[i], i + 1);
        if (close == std::string_view::npos)
            return std::nullopt;
        return Unescaped(tag.substr(i + 1, close - i - 1));
    }
    return std::nullopt;
}

// Keeps a longer name from matching: without it text:bookmark would also match
// text:bookmark-start, and table:table-row would match table:table-rows.
bool NameEnds(std::string_view text, std::size_t at) {
    return at < text.size() && (text[at] == ' ' || text[at] == '/' || text[at] == '>' ||
                                text[at] == '\t' || text[at] == '\n' || text[at] == '\r');
}

// Every bookmark element of one of the kinds ("text:bookmark", "text:bookmark-start",
// "text:bookmark-end") from a position on; with a name, only that bookmark's.
std::optional<TElement> FindBookmark(std::string_view text, std::size_t from,
                                     std::initializer_list<std::string_view> kinds,
                                     std::optional<std::string_view> name) {
    for (std::size_t at = text.find("<text:bookmark", from); at != std::string_view::npos;
         at = text.find("<text:bookmark", at + 1)) {
        const std::size_t close = text.find('>', at);
        if (close == std::string_view::npos)
            return std::nullopt;
        const std::string_view tag = text.substr(at, close + 1 - at);
        bool kindMatches = false;
        for (std::string_view kind : kinds)
            if (tag.substr(1, kind.size()) == kind && NameEnds(tag, kind.size() + 1))
                kindMatches = true;
        if (!kindMatches)
            continue;
        // A tag without a name yields no value, which never equals the wanted name, so it is
        // skipped too.
        if (name && AttributeValue(tag, "text:name") != std::string(*name))
            continue;
        return TElement{at, close + 1};
    }
    return std::nullopt;
}

// Where text typed at the bookmark goes: behind its point or behind the start of its range.
std::optional<TElement> FindBookmarkStart(std::string_view text, std::string_view name) {
    return FindBookmark(text, 0, {"text:bookmark", "text:bookmark-start"}, name);
}

// The value goes behind the tag and the bookmark stays, so a second value for the same name lands
// in front of the first.
void TypeAt(std::string& text, std::string_view bookmark, std::string_view value) {
    if (const std::optional<TElement> mark = FindBookmarkStart(text, bookmark))
        text.insert(mark->End, OdfText(value));
}

// The table row around a position; none outside a table.
std::optional<TElement> RowAround(std::string_view text, std::size_t position) {
    std::size_t open = text.rfind(RowOpen, position);
    // A hit at 0 ends the search, since open - 1 would wrap to the largest position and start
    // again from the text's end.
    while (open != std::string_view::npos && !NameEnds(text, open + RowOpen.size()))
        open = open == 0 ? std::string_view::npos : text.rfind(RowOpen, open - 1);
    const std::size_t close = text.find(RowClose, position);
    if (open == std::string_view::npos || close == std::string_view::npos)
        return std::nullopt;
    // A row closed between the opening and the position is not around it.
    if (text.rfind(RowClose, position) != std::string_view::npos &&
        text.rfind(RowClose, position) > open)
        return std::nullopt;
    return TElement{open, close + RowClose.size()};
}

// The bookmark's element replaced by the text; false when the row lacks the bookmark.
bool ReplaceBookmark(std::string& row, std::string_view bookmark, std::string_view value) {
    const std::optional<TElement> mark = FindBookmarkStart(row, bookmark);
    if (!mark)
        return false;
    // Of a range only the start tag is replaced; its text and end tag remain, and RemoveBookmarks
    // takes the end tag out later.
    row.replace(mark->Start, mark->End - mark->Start, OdfText(value));
    return true;
}

// A copied row keeps no bookmark: names are unique within a document.
void RemoveBookmarks(std::string& row) {
    // Each pass erases one tag and searches again, because the erasure shifts the rest; text
    // between a range's tags stays.
    while (const std::optional<TElement> mark = FindBookmark(
               row, 0, {"text:bookmark", "text:bookmark-start", "text:bookmark-end"}, std::nullopt))
        row.erase(mark->Start, mark->End - mark->Start);
}

void InsertHardwareRows(std::string& text, const std::vector<THardwareRow>& rows) {
    const std::optional<TElement> name = FindBookmarkStart(text, "HARDWARE_NAME");
    if (!name || rows.empty())
        return;
    const std::optional<TElement> row = RowAround(text, name->Start);
    if (!row)
        return;
    // The model is taken before the copies go in, and the row itself stays below them with its
    // bookmarks. Field values that FillFlatOdf has already typed into this row are copied with it.
    const std::string model = text.substr(row->Start, row->End - row->Start);
    std::string copies;
    for (const THardwareRow& hardware : rows) {
        std::string copy = model;
        ReplaceBookmark(copy, "HARDWARE_NAME", hardware.Caption);
        ReplaceBookmark(copy, "HARDWARE_VALUE", hardware.Devices);
        RemoveBookmarks(copy);
        copies += copy;
    }
    text.insert(row->Start, copies);
}

} // namespace

std::string BookmarkName(std::string_view fieldName) {
    std::string name(fieldName);
    for (char& c : name)
        if (c == ' ')
            c = '_';
    return name;
}

std::string OdfText(std::string_view text) {
    std::string out;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find_first_of("\r\n", start);
        AppendLine(text.substr(start, end == std::string_view::npos ? end : end - start), out);
        if (end == std::string_view::npos)
            break;
        start = end + 1;
        // CR LF counts as one break, while LF CR gives two with an empty line between them.
        if (text[end] == '\r' && start < text.size() && text[start] == '\n')
            ++start;
        out += LineBreak;
    }
    return out;
}

Result<std::string> FillFlatOdf(std::string_view document, const TFormFill& fill) {
    if (document.find("<office:document") == std::string_view::npos ||
        document.find("<office:text") == std::string_view::npos)
        return TError{0, "The file is no flat ODF text document (\"*.fodt\", one XML file "
                         "with an office:document root and a text body)."};
    std::string text(document);
    for (const TBookmarkValue& field : fill.Fields)
        if (!field.Value.empty())
            TypeAt(text, field.Bookmark, field.Value);
    InsertHardwareRows(text, fill.Hardware);
    if (!fill.Software.empty())
        TypeAt(text, "SOFTWARE", fill.Software);
    return text;
}

} // namespace quillery
