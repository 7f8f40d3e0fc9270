#include "reports/templates/TemplateTokens.h"

namespace quillery {

namespace {

const std::string* ValueOf(std::string_view name, const TTokenValues& values) {
    for (const auto& [tokenName, value] : values)
        if (tokenName == name)
            return &value;
    return nullptr;
}

} // namespace

std::string FillTokens(std::string_view piece, const TTokenValues& values) {
    std::string filled;
    filled.reserve(piece.size());
    std::size_t done = 0;
    std::size_t percent = piece.find('%');
    while (percent != std::string_view::npos) {
        const std::size_t closing = piece.find('%', percent + 1);
        if (closing == std::string_view::npos)
            break;
        if (const std::string* value =
                ValueOf(piece.substr(percent + 1, closing - percent - 1), values)) {
            filled.append(piece, done, percent - done);
            filled += *value;
            done = closing + 1;
            percent = piece.find('%', done);
        } else {
            // The closing sign may open the next token ("100%%HOST_NAME%").
            percent = closing;
        }
    }
    filled.append(piece, done);
    return filled;
}

} // namespace quillery
