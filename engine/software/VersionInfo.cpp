/*
 * Reads product details from a program's version resource in two stages: the translation value
 * gives the name of a string table, and the texts are then looked up in that table. Only the first
 * translation is used.
 */
#include "engine/software/VersionInfo.h"

#include "util/StringUtils.h"

#include <cstdio>
#include <optional>

namespace quillery {

namespace {

unsigned Word(const std::string& bytes, std::size_t at) {
    // The casts to unsigned char keep bytes from 0x80 up from being sign-extended into the result.
    return static_cast<unsigned char>(bytes[at]) | static_cast<unsigned char>(bytes[at + 1]) << 8;
}

// A value of the string table, up to the first zero, carriage return or line feed, trimmed.
std::string ReadString(Machine& machine, const std::string& file, const std::string& table,
                       const char* name) {
    const std::optional<std::string> value =
        machine.QueryFileVersionValue(file, "\\StringFileInfo\\" + table + "\\" + name);
    if (!value || value->empty())
        return "";
    // The length 3 is needed because the set begins with a zero byte, at which a plain literal
    // would end.
    return TrimBlanks(value->substr(0, value->find_first_of(std::string("\0\r\n", 3))));
}

} // namespace

bool ReadVersionInfo(Machine& machine, const std::string& file, TFileVersionInfo& info) {
    info = {};
    const std::optional<std::string> translation =
        machine.QueryFileVersionValue(file, "\\VarFileInfo\\Translation");
    if (!translation || translation->size() < 4)
        return false;
    // Eight hexadecimal digits and the closing zero: the bytes 09 04 B0 04 give "040904B0".
    char table[9];
    std::snprintf(table, sizeof table, "%04X%04X", Word(*translation, 0), Word(*translation, 2));
    info.ProductName = ReadString(machine, file, table, "ProductName");
    if (info.ProductName.empty())
        info.ProductName = ReadString(machine, file, table, "InternalName");
    if (info.ProductName.empty())
        return false;
    info.CompanyName = ReadString(machine, file, table, "CompanyName");
    info.ProductVersion = ReadString(machine, file, table, "ProductVersion");
    return true;
}

} // namespace quillery
