/*
 * Turns a text into a SQL string expression in one pass; a state remembers whether the output
 * stands in an open literal or behind a CHR term, which decides the joint before the next byte.
 */
#include "reports/sql/SqlQuote.h"

namespace quillery {

namespace {

enum class TQuoteState { Nothing, InLiteral, AfterChr };

} // namespace

// The text a, line feed, b gives 'a' || CHR(10) || 'b'.
std::string SqlQuote(std::string_view text) {
    std::string result;
    result.reserve(text.size() + 2);
    TQuoteState state = TQuoteState::Nothing;
    for (const char c : text) {
        // Unsigned, since bytes from 128 up could otherwise be negative and pass for control
        // characters.
        const auto code = static_cast<unsigned char>(c);
        if (code == 0)
            continue;
        if (code < 32) {
            if (state == TQuoteState::InLiteral)
                result += "' || ";
            else if (state == TQuoteState::AfterChr)
                result += " || ";
            result += "CHR(" + std::to_string(code) + ")";
            state = TQuoteState::AfterChr;
            continue;
        }
        const std::string_view piece = c == '\'' ? std::string_view("''") : std::string_view(&c, 1);
        if (state == TQuoteState::Nothing)
            result += '\'';
        else if (state == TQuoteState::AfterChr)
            result += " || '";
        result += piece;
        state = TQuoteState::InLiteral;
    }
    // Also reached by a text that consists of NULs alone.
    if (state == TQuoteState::Nothing)
        return "''";
    if (state == TQuoteState::InLiteral)
        result += '\'';
    return result;
}

} // namespace quillery
