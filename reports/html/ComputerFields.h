// The fields of a computer report, in their fixed order, with the texts both forms of the
// report take from the record: the HTML template's tokens and the word-processor form's
// bookmarks.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quillery {

class TInventoryData;

enum class TFieldKind {
    BuiltIn,     // DATE, USER ... DISPLAY_SETTINGS: the value is plain text
    Property,    // an additional computer property, named after its caption
    DeviceClass, // named after the class identifier in capitals
    Software,    // SOFTWARE
};

struct TComputerField {
    std::string Name;
    TFieldKind Kind = TFieldKind::BuiltIn;
    // Plain text, lines separated by CR LF; File and Picture properties give their "file://"
    // paths.
    std::string Text;
    // Property fields only: the value as HTML, every part of the record's text quoted; a File
    // is one link per line, a Picture an image.
    std::string Html;
    // Device classes only: the class's caption.
    std::string Caption;
};

// What the report shows of the record, in the order the fields are filled: DATE, USER,
// DEPARTMENT, HOST_NAME, USER_NAME, COLLECTION_TIME, one field per computer property,
// WINDOWS_NAME, WINDOWS_SP, IP_ADDRESSES, MAC_ADDRESSES, TOTAL_SPACE, FREE_SPACE,
// DISPLAY_SETTINGS, one field per device class in table order (empty when the class is not
// shown in computer reports or has no devices), SOFTWARE. The date is today's short date.
std::vector<TComputerField> ComputerReportFields(const TInventoryData& record,
                                                 std::string_view today);

// The software names the report lists, in the record's order; with the option to show only
// undesirable software, only those.
std::vector<std::string> ComputerReportSoftware(const TInventoryData& record);

// A File or Picture property's line as the address the report links: web and mail addresses
// as they are, anything else "file://" and the path resolved against the program's folder,
// each "\" made "/".
std::string PropertyFileAddress(std::string_view line);

} // namespace quillery
