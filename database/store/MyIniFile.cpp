/*
 * Holds sectioned text as a sorted list of sections and a pointer to the current one. SetText and
 * NewSection keep the list in name order, and the binary search in SelectSection depends on that
 * order. Reads and writes go through the current section, so one has to be selected or created
 * first; without one, writes are dropped and reads give their defaults. Load and Save carry the
 * whole text between the store and its file.
 */
#include "database/store/MyIniFile.h"

#include "engine/files/MyFile.h"
#include "engine/files/ProgramPaths.h"
#include "util/SectionedText.h"
#include "util/StringUtils.h"
#include "util/UserInteraction.h"

#include <algorithm>
#include <charconv>

namespace quillery {

namespace {

// Takes the text only when all of it is one number that fits the type, and leaves value untouched
// otherwise. std::from_chars knows no leading plus, so one is removed first: "+5" gives 5, while
// "", "++5", "5 " and a number out of range fail.
template <typename TNumber> bool ParseWhole(std::string_view text, TNumber& value) {
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    if (text.empty() || text.front() == '+')
        return false;
    TNumber parsed = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    if (error != std::errc() || end != text.data() + text.size())
        return false;
    value = parsed;
    return true;
}

// The number n of a key "Item" n written as WriteStrings writes it; -1 for any other key.
long long ItemNumber(std::string_view key) {
    // The shortest key is "Item" and one digit, five characters.
    if (key.size() < 5 || !SameText(key.substr(0, 4), "Item"))
        return -1;
    const std::string_view digits = key.substr(4);
    // Each number has one accepted spelling in digits: "Item0" and "Item10" pass, "Item01" does
    // not, so it cannot compete with "Item1" for the same line.
    if (digits.size() > 1 && digits.front() == '0')
        return -1;
    long long number = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    if (error != std::errc() || end != digits.data() + digits.size() || number < 0)
        return -1;
    return number;
}

// std::lower_bound passes the element first and std::upper_bound passes the name first, hence two
// functions. Both must order names as the sort in SetText does, or the searches miss sections that
// are there.
bool NameBefore(const std::unique_ptr<TSection>& section, std::string_view name) {
    return CompareText(section->Name, name) < 0;
}

bool NameAfter(std::string_view name, const std::unique_ptr<TSection>& section) {
    return CompareText(name, section->Name) < 0;
}

} // namespace

TMyIniFile::TMyIniFile(std::string_view fileName) : Path(ProgramFilePath(fileName)) {}

bool ReadFileText(const std::string& path, std::string& text) {
    TMyFile file;
    if (!file.Open(path, FileRead))
        return false;
    char buffer[65536];
    // One read may return less than the buffer holds, so only a read of zero bytes counts as the
    // end. When a later read fails, the text keeps the bytes already appended.
    for (;;) {
        std::size_t got = 0;
        if (!file.Read(buffer, sizeof buffer, got))
            return false;
        if (got == 0)
            return true;
        text.append(buffer, got);
    }
}

bool TMyIniFile::Load() {
    // The file goes into a local text first, so a failed read leaves the store as it was.
    std::string text;
    if (!ReadFileText(Path, text))
        return false;
    SetText(text);
    return true;
}

bool TMyIniFile::Save(bool showError, TFileAccess access) {
    // A store without a path fails here before any file is touched, and is reported like a failed
    // write.
    const bool saved =
        !Path.empty() && SaveFileSafely(Path, GetText(), access) == TSaveResult::Saved;
    if (!saved && showError)
        UserInteraction().ShowErrorBox("Unable to write file\r\n" + Path);
    return saved;
}

void TMyIniFile::SetText(std::string_view text) {
    ParseSectionedText(text, Sections);
    // Files this store wrote are in order already; only reports need the sort.
    const auto before = [](const auto& a, const auto& b) {
        return CompareText(a->Name, b->Name) < 0;
    };
    if (!std::is_sorted(Sections.begin(), Sections.end(), before))
        std::stable_sort(Sections.begin(), Sections.end(), before);
}

std::string TMyIniFile::GetText() const {
    return RenderSectionedText(Sections);
}

bool TMyIniFile::SelectSection(std::string_view name) {
    // The search stops at the first name not below the one asked for, which may be a different
    // name, so it is compared again. A miss clears the current section; otherwise later writes
    // would land in the section selected before.
    const auto found = std::lower_bound(Sections.begin(), Sections.end(), name, NameBefore);
    CurrentSection =
        found != Sections.end() && SameText((*found)->Name, name) ? found->get() : nullptr;
    return CurrentSection != nullptr;
}

void TMyIniFile::NewSection(std::string_view name) {
    auto section = std::make_unique<TSection>();
    section->Name = name;
    // The pointer is taken before ownership moves into the list. The section itself stays in place
    // on the heap, so the pointer holds when the list grows or shifts its elements.
    CurrentSection = section.get();
    // Inserting behind equal names means that a later SelectSection with this name finds the
    // earlier section, not this one; writes meant for the new one have to come while it is
    // current.
    const auto place = std::upper_bound(Sections.begin(), Sections.end(), name, NameAfter);
    Sections.insert(place, std::move(section));
}

void TMyIniFile::WriteString(std::string_view key, std::string_view value) {
    if (CurrentSection)
        CurrentSection->Add(key, value);
}

void TMyIniFile::WriteStringIfChanged(std::string_view key, std::string_view value,
                                      std::string_view defaultValue) {
    // A value left out comes back only if the reader passes the same default.
    if (value != defaultValue)
        WriteString(key, value);
}

void TMyIniFile::WriteInteger(std::string_view key, std::int64_t value) {
    WriteString(key, std::to_string(value));
}

void TMyIniFile::WriteBool(std::string_view key, bool value) {
    WriteString(key, value ? "1" : "0");
}

void TMyIniFile::WriteBoolIfChanged(std::string_view key, bool value, bool defaultValue) {
    if (value != defaultValue)
        WriteBool(key, value);
}

void TMyIniFile::WriteStrings(std::string_view name, const std::vector<std::string>& lines) {
    if (!CurrentSection)
        return;
    TSubSection subsection;
    subsection.Name = name;
    ForEachListEntry(lines, [&subsection](std::string_view key, std::string_view value) {
        subsection.Add(key, value);
    });
    CurrentSection->Subsections.push_back(std::move(subsection));
}

void TMyIniFile::WriteText(std::string_view key, std::string_view value) {
    if (value.empty())
        return;
    // Only a line feed calls for a subsection; a value with a lone carriage return is still
    // written as a single entry.
    if (value.find('\n') == std::string_view::npos) {
        WriteString(key, value);
        return;
    }
    std::vector<std::string> lines;
    ForEachLine(value, [&lines](std::string_view line) { lines.emplace_back(line); });
    WriteStrings(key, lines);
}

std::string TMyIniFile::ReadString(std::string_view key, std::string_view defaultValue) const {
    const std::string* value = CurrentSection ? CurrentSection->Find(key) : nullptr;
    return value ? *value : std::string(defaultValue);
}

std::int32_t TMyIniFile::ReadInteger(std::string_view key, std::int32_t defaultValue) const {
    std::int32_t value = defaultValue;
    const std::string* text = CurrentSection ? CurrentSection->Find(key) : nullptr;
    // Text too large for 32 bits gives the default and is not cut down: "5000000000" fails here
    // but is read by ReadInt64.
    return text && ParseWhole(*text, value) ? value : defaultValue;
}

std::int64_t TMyIniFile::ReadInt64(std::string_view key, std::int64_t defaultValue) const {
    std::int64_t value = defaultValue;
    const std::string* text = CurrentSection ? CurrentSection->Find(key) : nullptr;
    return text && ParseWhole(*text, value) ? value : defaultValue;
}

bool TMyIniFile::ReadBool(std::string_view key, bool defaultValue) const {
    const std::string* text = CurrentSection ? CurrentSection->Find(key) : nullptr;
    if (text && *text == "1")
        return true;
    if (text && *text == "0")
        return false;
    return defaultValue;
}

bool TMyIniFile::ReadStrings(std::string_view name, std::vector<std::string>& lines) const {
    lines.clear();
    const TSubSection* subsection = CurrentSection ? CurrentSection->FindSubsection(name) : nullptr;
    if (!subsection)
        return false;
    std::int32_t count = 0;
    if (const std::string* text = subsection->Find("Count"); !text || !ParseWhole(*text, count))
        count = 0;
    if (count <= 0)
        return false;
    // Count only bounds the list: the lines are made from the items that are there, so a
    // damaged or hostile Count costs nothing. Absent items between them are empty lines, as many
    // as the subsection could have meant (its entries and a margin no list the program writes
    // reaches); the list ends with the last item present, and without any it is empty.
    constexpr std::size_t GapMargin = 65536;
    // With a Count of 1000000 and three entries, Count itself among them, the bound is 3 + 65536 =
    // 65539, so an "Item70000" is passed over.
    const std::size_t bound =
        std::min(static_cast<std::size_t>(count), subsection->Entries.size() + GapMargin);
    // The first entry of each item number wins, as a lookup by key would find it.
    std::vector<const std::string*> items;
    std::size_t size = 0;
    for (const TSubSection::TEntry& entry : subsection->Entries) {
        const long long number = ItemNumber(entry.Key);
        if (number < 0 || static_cast<unsigned long long>(number) >= bound)
            continue;
        const auto index = static_cast<std::size_t>(number);
        if (index >= items.size())
            items.resize(index + 1, nullptr);
        if (!items[index])
            items[index] = &entry.Value;
        size = std::max(size, index + 1);
    }
    if (size == 0)
        return false;
    lines.reserve(size);
    for (std::size_t i = 0; i < size; ++i)
        lines.push_back(items[i] ? *items[i] : std::string());
    return true;
}

std::string TMyIniFile::ReadText(std::string_view key, std::string_view defaultValue) const {
    if (!CurrentSection)
        return std::string(defaultValue);
    if (!CurrentSection->FindSubsection(key))
        return ReadString(key, defaultValue);
    std::vector<std::string> lines;
    // The result is not checked: a subsection without usable items leaves the lines empty, and the
    // text is then empty too, not the default.
    ReadStrings(key, lines);
    std::string text;
    for (const std::string& line : lines)
        text.append(line).append("\r\n");
    // Each line got a line end, the last one included; the cut removes that one and, with it, any
    // empty lines at the end.
    text.resize(TrimRightWhiteSpace(text).size());
    return text;
}

bool TMyIniFile::ValueExists(std::string_view key) const {
    return CurrentSection && CurrentSection->Find(key);
}

} // namespace quillery
