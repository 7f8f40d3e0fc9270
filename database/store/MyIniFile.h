// The in-memory sectioned text store behind every sectioned file of the administrator's program
// (configuration, data files, property definitions) and behind the parsing of inventory reports.
#pragma once

#include "engine/files/MyFile.h"
#include "util/SectionedText.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quillery {

class TMyIniFile {
public:
    // Empty names, "ftp://" addresses, drive and network paths and absolute paths of this
    // platform stand as they are; any other name is taken inside the program's folder.
    explicit TMyIniFile(std::string_view fileName = "");

    const std::string& FileName() const { return Path; }

    // Reads the whole file and parses it into the store; false when it cannot be read.
    bool Load();
    // Replaces the file with the rendered store, safely: on failure the old file stays whole
    // and the result is false; with showError the failure is also told to the user.
    bool Save(bool showError, TFileAccess access = TFileAccess::Standard);
    // Parses the text and adds its sections to what the store holds.
    void SetText(std::string_view text);
    std::string GetText() const;

    // Makes the named section current (the first of equally named ones, in file order);
    // false, and no current section, when there is none.
    bool SelectSection(std::string_view name);
    // Creates an empty section at its sorted place and makes it current. A name already in
    // the store gets another section after the existing ones of that name.
    void NewSection(std::string_view name);

    // Writes address the current section and do nothing without one.
    void WriteString(std::string_view key, std::string_view value);
    void WriteStringIfChanged(std::string_view key, std::string_view value,
                              std::string_view defaultValue);
    void WriteInteger(std::string_view key, std::int64_t value);
    void WriteBool(std::string_view key, bool value);
    void WriteBoolIfChanged(std::string_view key, bool value, bool defaultValue);
    // A subsection with "Count" and one "Item" n entry per line.
    void WriteStrings(std::string_view name, const std::vector<std::string>& lines);
    // Empty values write nothing; values with line feeds become a WriteStrings subsection.
    void WriteText(std::string_view key, std::string_view value);

    std::string ReadString(std::string_view key, std::string_view defaultValue) const;
    std::int32_t ReadInteger(std::string_view key, std::int32_t defaultValue) const;
    std::int64_t ReadInt64(std::string_view key, std::int64_t defaultValue) const;
    // "1" and "0"; anything else gives the default.
    bool ReadBool(std::string_view key, bool defaultValue) const;
    // Clears lines; false when the subsection is missing, its Count is not above 0 or no item
    // numbered below Count is there. The lines are the items present, up to the last of them; a
    // missing item before it is an empty line.
    bool ReadStrings(std::string_view name, std::vector<std::string>& lines) const;
    // The reading twin of WriteText: a subsection's lines joined with CR LF, trailing control
    // characters and blanks cut, or else the plain value.
    std::string ReadText(std::string_view key, std::string_view defaultValue) const;
    bool ValueExists(std::string_view key) const;
    // The current section with all its entries, or none.
    const TSection* Current() const { return CurrentSection; }

private:
    std::string Path;
    // Sorted by name ignoring case; equal names keep their order of arrival.
    TSections Sections;
    TSection* CurrentSection = nullptr;
};

// Appends the whole file's bytes to the text; false when it cannot be opened or read to its end
// (a folder cannot).
bool ReadFileText(const std::string& path, std::string& text);

} // namespace quillery
