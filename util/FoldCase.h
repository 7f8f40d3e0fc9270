// ASCII case folding for the names the platform layer matches without regard to case.
#pragma once

#include <string>
#include <string_view>

namespace quillery {

inline char FoldChar(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

inline std::string FoldCase(std::string_view text) {
    std::string result(text);
    for (char& c : result)
        c = FoldChar(c);
    return result;
}

} // namespace quillery
