// Filling the "%s" and "%d" placeholders of a message. A translated message may carry more,
// fewer or other placeholders than the English one, so a mismatch never fails.
#pragma once

#include <concepts>
#include <initializer_list>
#include <string>
#include <string_view>

namespace quillery {

// One argument, kept as the text it shows: a number as its decimal digits.
class TFormatArgument {
public:
    TFormatArgument(std::string_view text) : Text(text) {}
    TFormatArgument(const char* text) : Text(text ? text : "") {}
    TFormatArgument(const std::string& text) : Text(text) {}
    template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char>) TFormatArgument(T number)
        : Text(std::to_string(number)) {}

    const std::string& Value() const { return Text; }

private:
    std::string Text;
};

// Each "%s" and each "%d" takes the next argument's text, whatever its kind; a placeholder with
// no argument left stays as written and arguments left over are dropped. "%%" gives "%"; any
// other "%" stands as it is.
std::string FormatText(std::string_view format, std::initializer_list<TFormatArgument> arguments);

} // namespace quillery
