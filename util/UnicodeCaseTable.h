// The simple case-folding table generated from the Unicode data at build time; read only by
// the case folding of UTF-8 text.
#pragma once

#include <cstddef>
#include <cstdint>

namespace quillery {

// Code points First, First + Stride, ... up to Last fold to themselves plus Delta.
struct TCaseFoldRun {
    char32_t First;
    char32_t Last;
    std::int32_t Delta;
    std::uint32_t Stride;
};

// In ascending order of First; the runs do not overlap.
extern const TCaseFoldRun CaseFoldRuns[];
extern const std::size_t CaseFoldRunCount;
// The folding of every code point below U+0800, the same as the runs give.
extern const char16_t CaseFoldBelow800[0x800];

} // namespace quillery
