/*
 * Reads a template file whole and prepares its text. ReadTemplateBytes does the reading for both
 * ways: LoadTemplate keeps the bytes, replaces the encoding token and reports a failure to the
 * user, while ReadTemplateLines unifies the line ends and leaves both the token and the reporting
 * to its caller.
 */
#include "reports/templates/TemplateFile.h"

#include "engine/files/ProgramPaths.h"
#include "engine/platform/io/File.h"
#include "reports/templates/InventoryError.h"
#include "util/MessageLookup.h"
#include "util/StringUtils.h"

namespace quillery {

namespace {

// The default names the character set the core's text is in.
constexpr std::string_view DefaultEncoding =
    "<META HTTP-EQUIV=\"Content-type\" CONTENT=\"text/html; charset=UTF-8\">";

} // namespace

std::string TemplatePath(std::string_view templateName) {
    return ProgramFilePath(templateName);
}

std::optional<std::string> ReadTemplateBytes(std::string_view templateName) {
    std::int64_t size = 0;
    Result<TFile> file = OpenRegularFile(TemplatePath(templateName), size);
    if (!file)
        return std::nullopt;
    std::string text;
    // The size only saves reallocations; the loop reads until a read gives 0 bytes, whatever the
    // size said.
    text.reserve(static_cast<std::size_t>(size));
    char buffer[65536];
    for (;;) {
        Result<std::size_t> got = file.Value().Read(buffer, sizeof buffer);
        // A read error drops what was read so far, so a caller never gets half a template.
        if (!got)
            return std::nullopt;
        if (got.Value() == 0)
            return text;
        text.append(buffer, got.Value());
    }
}

std::string NormaliseLineEnds(std::string_view text) {
    std::string lines;
    // Leaves some room for line ends that grow from one byte to two, and for the one added to an
    // unfinished last line.
    lines.reserve(text.size() + text.size() / 16 + 2);
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            lines.append(text, start);
            lines += "\r\n";
            break;
        }
        lines.append(text, start, end - start);
        lines += "\r\n";
        // CR LF counts as one line end, a lone CR or LF as one too: "a\n\r\nb" gives "a", an empty
        // line and "b". A text that ends with a line end gets no further empty line, as the loop
        // then stops.
        start = end + (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1);
    }
    return lines;
}

std::optional<std::string> ReadTemplateLines(std::string_view templateName) {
    std::optional<std::string> bytes = ReadTemplateBytes(templateName);
    if (!bytes)
        return std::nullopt;
    return NormaliseLineEnds(*bytes);
}

std::string ReplaceEncoding(std::string_view text) {
    return ReplaceAll(text, "%ENCODING%", MessageOr("Encoding", DefaultEncoding));
}

std::optional<std::string> LoadTemplate(std::string_view templateName) {
    std::optional<std::string> text = ReadTemplateBytes(templateName);
    if (!text) {
        ShowInventoryError(UnableToOpenTemplateText(templateName));
        return std::nullopt;
    }
    return ReplaceEncoding(*text);
}

} // namespace quillery
