/*
 * Copies the format in one pass and puts the argument texts in by position; an inserted text is
 * not scanned again, so a "%s" within an argument stays.
 */
#include "localization/MessageFormat.h"

namespace quillery {

std::string FormatText(std::string_view format, std::initializer_list<TFormatArgument> arguments) {
    std::string text;
    text.reserve(format.size());
    auto next = arguments.begin();
    for (std::size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        // The zero character stands in after the last character, so a "%" at the very end is
        // copied as it is.
        const char following = i + 1 < format.size() ? format[i + 1] : '\0';
        if (c != '%' || (following != 's' && following != 'd' && following != '%')) {
            text += c;
            continue;
        }
        ++i;
        if (following == '%')
            text += '%';
        else if (next != arguments.end())
            text += (next++)->Value();
        else
            text.append(format.substr(i - 1, 2));
    }
    return text;
}

} // namespace quillery
