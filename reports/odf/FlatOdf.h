// Filling a word-processor form kept as a flat ODF text document (one XML file, "*.fodt"):
// values are typed at the document's bookmarks, and the hardware table gets one row per device
// class above the row that holds the hardware bookmarks.
#pragma once

#include "util/Result.h"

#include <string>
#include <string_view>
#include <vector>

namespace quillery {

// Lines of a value are separated by CR LF, LF or CR; they become line breaks of the document.
struct TBookmarkValue {
    // The bookmark's name: a field's name, with "_" for each blank of a property's name.
    std::string Bookmark;
    std::string Value;
};

struct THardwareRow {
    std::string Caption;
    std::string Devices;
};

struct TFormFill {
    // In filling order; a value goes in at its bookmark, a bookmark the document lacks is
    // skipped.
    std::vector<TBookmarkValue> Fields;
    // One row each, in this order, above the row holding "HARDWARE_NAME"; the devices go in
    // at the column of "HARDWARE_VALUE".
    std::vector<THardwareRow> Hardware;
    // Typed at the bookmark "SOFTWARE".
    std::string Software;
};

// A bookmark's name for a field: every blank becomes "_".
std::string BookmarkName(std::string_view fieldName);

// Text as the document's character data: markup characters as entities, characters XML does
// not allow dropped, line breaks as the document's line breaks.
std::string OdfText(std::string_view text);

// The document with the values typed in. Fails when the text is no flat ODF text document.
Result<std::string> FillFlatOdf(std::string_view document, const TFormFill& fill);

} // namespace quillery
