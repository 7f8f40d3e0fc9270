// Disk space as the history shows it: gigabytes with two decimals in the locale's number
// format, a blank and the unit.
#pragma once

#include "util/LocaleFormats.h"

#include <cstdint>
#include <string>

namespace quillery {

// bytes / 1024³, e.g. "74.53 Gb"; the locale gives the decimal separator and digit grouping.
std::string DiskSpaceText(std::int64_t bytes, const TLocaleFormats& formats = LocaleFormats());

} // namespace quillery
