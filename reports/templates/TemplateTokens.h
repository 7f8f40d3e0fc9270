// Filling the "%NAME%" tokens of a piece of template in one pass: each token of the piece takes
// its value once, and what a value brings in is never searched for tokens again.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quillery {

// Token names without their percent signs, with the text each one is replaced by.
using TTokenValues = std::vector<std::pair<std::string, std::string>>;

// Every "%name%" of the piece whose name is exactly one of the values' (case-sensitive) is
// replaced by that value, left to right; other tokens and stray percent signs stay. Of two
// entries with one name the first counts.
std::string FillTokens(std::string_view piece, const TTokenValues& values);

// A piece cut once at the tokens of the given names, then filled as often as needed: for the
// parts of a report repeated per entry.
class TTokenPattern {
public:
    TTokenPattern(std::string_view piece, const std::vector<std::string_view>& names);

    // Appends the piece with each token replaced by the value at its name's position.
    void AppendTo(std::string& text, const std::vector<std::string_view>& values) const;

private:
    struct TPart {
        std::string Literal;
        // The name's position, or -1 for a literal alone.
        int Slot = -1;
    };
    std::vector<TPart> Parts;
};

} // namespace quillery
