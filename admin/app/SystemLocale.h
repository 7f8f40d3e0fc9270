// The user's locale as Qt reads it from LC_ALL, LC_* and LANG, turned into the formats the core
// writes numbers and dates with, and installed once at start-up.
#pragma once

#include "util/LocaleFormats.h"

#include <QLocale>

namespace quillery {

TLocaleFormats LocaleFormatsOf(const QLocale& locale);

// The system locale's formats. Numbers (LC_NUMERIC) and dates (LC_TIME) that come from the C
// locale, as for a service started without LANG, keep the C forms.
void InstallSystemLocaleFormats();

} // namespace quillery
