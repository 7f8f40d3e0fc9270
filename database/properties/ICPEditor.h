// The definition of one additional property: its caption, its value type and the settings of
// that type, and its section in "Inventory.ini".
#pragma once

#include "database/properties/ListRecords.h"
#include "database/store/MyIniFile.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace quillery {

// Value types, with the encoding of a stored value.
namespace ICPType {
// The text.
inline constexpr std::int32_t String = 0;
// The decimal identifier of the chosen list entry; empty when none is chosen.
inline constexpr std::int32_t StringWithList = 1;
// The text, possibly several lines.
inline constexpr std::int32_t Text = 2;
// A decimal integer.
inline constexpr std::int32_t Integer = 3;
// A number with the locale's decimal separator.
inline constexpr std::int32_t RealNumber = 4;
// YYYY-MM-DD, or empty for no date.
inline constexpr std::int32_t Date = 5;
// File paths or addresses, one per line.
inline constexpr std::int32_t File = 6;
// The path of a picture file.
inline constexpr std::int32_t Picture = 7;
} // namespace ICPType

// The file-type filter lines a new File property offers.
inline constexpr std::string_view DefaultICPFilter =
    "All Files (*.*)\r\nWord Documents (*.doc)\r\nExcel Workbook (*.xlx)\r\n"
    "Web Page (*.htm; *.html)\r\nRich Text Format (*.rtf)\r\nText Files (*.txt)";

class TICPEditor {
public:
    // A fresh identifier, the message "Name" as caption, type String.
    TICPEditor();
    TICPEditor(const TICPEditor&) = delete;
    TICPEditor& operator=(const TICPEditor&) = delete;

    std::int32_t ID;
    std::string Caption;
    std::int32_t Type = ICPType::String;
    // The choices of StringWithList.
    TListRecords List;
    // Text: visible lines of the text box.
    std::int32_t Height = 3;
    // RealNumber: decimals shown.
    std::int32_t Precision = 2;
    // File: file-type filter lines, separated by CR LF.
    std::string Filter{DefaultICPFilter};

    // Copies every field, the identifier and the list entries' identifiers included.
    void Assign(const TICPEditor& other);
    std::unique_ptr<TICPEditor> NewCopy() const;

    // Writes the section prefix followed by the index: "ID", "Caption", "Type", and only the
    // setting of the editor's type.
    void Save(TMyIniFile& store, std::string_view prefix, std::size_t index) const;
    // Reads the store's current section; missing keys keep the current fields, a missing type
    // reads as String.
    void Load(TMyIniFile& store);
};

} // namespace quillery
