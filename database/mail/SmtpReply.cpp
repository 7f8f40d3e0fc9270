/*
 * Gathers received bytes into complete server replies and interprets them. Append adds bytes as
 * they come, and Take cuts off whole lines until one ends the reply; an incomplete reply stays
 * stored for the next call.
 */
#include "database/mail/SmtpReply.h"

#include "util/StringUtils.h"

#include <array>

namespace quillery {

bool TSmtpReply::Offers(std::string_view extension) const {
    // The first line is the server's greeting, not an extension. In "250-SIZE 1000" the text from
    // the fifth character on is cut at the blank, which leaves "SIZE".
    for (std::size_t i = 1; i < Lines.size(); ++i) {
        if (Lines[i].size() < 4)
            continue;
        const std::string_view words = std::string_view(Lines[i]).substr(4);
        if (SameTextAscii(words.substr(0, words.find(' ')), extension))
            return true;
    }
    return false;
}

bool IsAcceptedSmtpCode(std::string_view code) {
    static constexpr std::array<std::string_view, 6> Accepted = {"220", "354", "250",
                                                                 "251", "334", "235"};
    for (const std::string_view accepted : Accepted)
        if (code == accepted)
            return true;
    return false;
}

void TSmtpReplyReader::Append(std::string_view bytes) {
    Pending.append(bytes);
}

std::optional<TSmtpReply> TSmtpReplyReader::Take() {
    for (std::size_t end; (end = Pending.find('\n')) != std::string::npos;) {
        // Trimming also removes the "\r" before the line feed.
        std::string line(TrimRightWhiteSpace(std::string_view(Pending).substr(0, end)));
        Pending.erase(0, end + 1);
        if (line.size() < 3)
            continue;
        // "250-SIZE" announces more lines, while "250 OK" or a bare "250" ends the reply.
        const bool continued = line.size() > 3 && line[3] == '-';
        Lines.push_back(std::move(line));
        if (continued)
            continue;
        TSmtpReply reply{std::move(Lines)};
        Clear();
        return reply;
    }
    return std::nullopt;
}

void TSmtpReplyReader::Clear() {
    Pending.clear();
    Lines.clear();
}

} // namespace quillery
