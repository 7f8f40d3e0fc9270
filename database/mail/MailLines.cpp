/*
 * Prepares text for the SMTP dialogue by converting, blanking and splitting it. SafeMessageLines
 * does not convert: it uses the encoding only to choose where to cut, so text must go through
 * MailCharsetBytes first.
 */
#include "database/mail/MailLines.h"

#include "database/mail/EMailConfig.h"
#include "database/mail/MailCharset.h"

namespace quillery {

std::string MailCharsetBytes(std::string_view text, std::int32_t encoding) {
    if (encoding == EMailEncodingKOI8)
        return Windows1251ToKoi8(Utf8ToWindows1251(text));
    return std::string(text);
}

std::string_view MailCharsetName(std::int32_t encoding) {
    return encoding == EMailEncodingKOI8 ? "koi8-r" : "utf-8";
}

std::size_t MailPieceLength(std::string_view text, std::size_t most, std::int32_t encoding) {
    if (text.size() <= most)
        return text.size();
    std::size_t take = most;
    if (encoding != EMailEncodingKOI8)
        while (take > 1 && (static_cast<unsigned char>(text[take]) & 0xC0) == 0x80)
            --take;
    return take;
}

std::string SafeCommandLine(std::string_view line) {
    std::string safe(line);
    for (char& c : safe)
        if (c == '\r' || c == '\n' || c == '\0')
            c = ' ';
    return safe;
}

std::vector<std::string> SafeMessageLines(std::string_view line, std::int32_t encoding) {
    const std::string safe = SafeCommandLine(line);
    std::vector<std::string> pieces;
    std::string_view rest = safe;
    // Runs at least once, so an empty line still yields one empty piece.
    do {
        const bool dot = !rest.empty() && rest.front() == '.';
        // The added dot counts towards the limit, leaving 997 bytes of text.
        const std::size_t take = MailPieceLength(rest, MaxMailLine - (dot ? 1 : 0), encoding);
        pieces.push_back((dot ? "." : "") + std::string(rest.substr(0, take)));
        rest.remove_prefix(take);
    } while (!rest.empty());
    return pieces;
}

} // namespace quillery
