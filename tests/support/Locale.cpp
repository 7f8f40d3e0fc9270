/*
 * Saves the C library's locale as text before std::locale::global can change it, and restores it
 * after the C++ locale.
 */
#include "support/Locale.h"

#include <clocale>

namespace quillery::test_support {

TScopedLocale::TScopedLocale(const std::locale& locale)
    : PreviousC(std::setlocale(LC_ALL, nullptr)) {
    Previous = std::locale::global(locale);
}

TScopedLocale::~TScopedLocale() {
    std::locale::global(Previous);
    std::setlocale(LC_ALL, PreviousC.c_str());
}

} // namespace quillery::test_support
