// The program's global locale (and the C library's) set for a scope and restored afterwards,
// for tests whose expected texts are those of one locale.
#pragma once

#include <locale>
#include <string>

namespace quillery::test_support {

class TScopedLocale {
public:
    explicit TScopedLocale(const std::locale& locale);
    ~TScopedLocale();
    TScopedLocale(const TScopedLocale&) = delete;
    TScopedLocale& operator=(const TScopedLocale&) = delete;

private:
    std::locale Previous;
    std::string PreviousC;
};

// The classic "C" locale for the scope.
class TClassicLocale : public TScopedLocale {
public:
    TClassicLocale() : TScopedLocale(std::locale::classic()) {}
};

} // namespace quillery::test_support
