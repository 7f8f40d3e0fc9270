/*
 * Splits a piece of template into literals, each followed by the slot of a known name, and joins
 * them again with values. FillTokens does both in one call; a TTokenPattern that is kept spares
 * the search on each further fill.
 */
#include "reports/templates/TemplateTokens.h"

namespace quillery {

namespace {

// The first match wins, which decides between duplicate names; -1 means the name is unknown.
int SlotOf(std::string_view name, const std::vector<std::string_view>& names) {
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == name)
            return static_cast<int>(i);
    return -1;
}

} // namespace

TTokenPattern::TTokenPattern(std::string_view piece, const std::vector<std::string_view>& names) {
    std::size_t done = 0;
    std::size_t percent = piece.find('%');
    while (percent != std::string_view::npos) {
        const std::size_t closing = piece.find('%', percent + 1);
        if (closing == std::string_view::npos)
            break;
        const int slot = SlotOf(piece.substr(percent + 1, closing - percent - 1), names);
        if (slot >= 0) {
            // The literal runs from the end of the last known token, so unknown tokens passed on
            // the way stay in it unchanged.
            Parts.push_back({std::string(piece.substr(done, percent - done)), slot});
            done = closing + 1;
            percent = piece.find('%', done);
        } else {
            // The closing sign may open the next token ("100%%HOST_NAME%").
            percent = closing;
        }
    }
    // The rest is added even when empty. "A%X%B" with the name X gives "A" with slot 0 and "B"
    // with slot -1.
    Parts.push_back({std::string(piece.substr(done)), -1});
}

void TTokenPattern::AppendTo(std::string& text, const std::vector<std::string_view>& values) const {
    for (const TPart& part : Parts) {
        text += part.Literal;
        // A slot with no value in a shorter list adds nothing, so its token vanishes.
        if (part.Slot >= 0 && static_cast<std::size_t>(part.Slot) < values.size())
            text += values[static_cast<std::size_t>(part.Slot)];
    }
}

std::string FillTokens(std::string_view piece, const TTokenValues& values) {
    std::vector<std::string_view> names;
    std::vector<std::string_view> texts;
    names.reserve(values.size());
    texts.reserve(values.size());
    for (const auto& [name, value] : values) {
        names.push_back(name);
        texts.push_back(value);
    }
    std::string filled;
    filled.reserve(piece.size());
    TTokenPattern(piece, names).AppendTo(filled, texts);
    return filled;
}

} // namespace quillery
