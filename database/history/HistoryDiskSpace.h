// Disk space as the history shows it: gigabytes with two decimals in the locale's number
// format, a blank and the unit.
#pragma once

#include <cstdint>
#include <locale>
#include <string>

namespace quillery {

// bytes / 1024³, e.g. "74.53 Gb"; the locale gives the decimal point and thousands grouping.
std::string DiskSpaceText(std::int64_t bytes, const std::locale& locale = std::locale());

} // namespace quillery
