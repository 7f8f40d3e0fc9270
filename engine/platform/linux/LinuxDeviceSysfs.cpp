/*
 * Reads sysfs entries for the device finders and formats the values they build keys from. Failures
 * never surface as errors: an unreadable file, folder or link becomes an empty text, list or path,
 * or the number 0, which callers test for. Link resolution in one place carries both the virtual
 * device test and the subsystem lookup.
 */
#include "engine/platform/linux/LinuxDeviceSysfs.h"

#include "util/StringUtils.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace quillery {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Names compared piece by piece, digit runs by their value.
bool NaturalLess(const std::string& a, const std::string& b) {
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < a.size() && j < b.size()) {
        if (IsDigit(a[i]) && IsDigit(b[j])) {
            const std::size_t startA = i;
            const std::size_t startB = j;
            while (i < a.size() && IsDigit(a[i]))
                ++i;
            while (j < b.size() && IsDigit(b[j]))
                ++j;
            const std::string runA = a.substr(startA, i - startA);
            const std::string runB = b.substr(startB, j - startB);
            // Leading zeros are dropped so that "007" becomes "7"; a run of zeros alone finds no
            // other digit, and the minimum then cuts it to an empty text.
            const std::string digitsA =
                runA.substr(std::min(runA.find_first_not_of('0'), runA.size()));
            const std::string digitsB =
                runB.substr(std::min(runB.find_first_not_of('0'), runB.size()));
            // Without leading zeros the longer run is the larger number, and runs of equal length
            // order as text. No conversion takes place, so a run of any length cannot overflow.
            if (digitsA.size() != digitsB.size())
                return digitsA.size() < digitsB.size();
            if (digitsA != digitsB)
                return digitsA < digitsB;
            continue;
        }
        if (a[i] != b[j])
            return a[i] < b[j];
        ++i;
        ++j;
    }
    // One name is used up here: the one with less left sorts first, "sd" before "sda". Names that
    // differ only in leading zeros, such as "a01" and "a1", count as equal.
    return a.size() - i < b.size() - j;
}

} // namespace

std::string ReadAttribute(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    return std::string(TrimOf(line, AsciiSpaceAndNul));
}

std::uint32_t ReadHexAttribute(const std::filesystem::path& file) {
    // Base 16 accepts an optional "0x", so "0x8086" and "8086" read alike; an empty text gives 0.
    return static_cast<std::uint32_t>(std::strtoul(ReadAttribute(file).c_str(), nullptr, 16));
}

std::string ReadBinaryAttribute(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::filesystem::path> ListFolder(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> entries;
    std::error_code failure;
    // The error code forms keep a missing folder from throwing; if a later step fails, the entries
    // gathered so far are kept.
    for (std::filesystem::directory_iterator entry(folder, failure), end; !failure && entry != end;
         entry.increment(failure))
        entries.push_back(entry->path());
    std::sort(entries.begin(), entries.end(),
              [](const std::filesystem::path& a, const std::filesystem::path& b) {
                  return NaturalLess(a.filename().string(), b.filename().string());
              });
    return entries;
}

std::filesystem::path DeviceFolder(const std::filesystem::path& path) {
    std::error_code failure;
    // Canonical requires the path to exist, so a dangling link ends up as the empty path too.
    std::filesystem::path resolved = std::filesystem::canonical(path, failure);
    return failure ? std::filesystem::path() : resolved;
}

bool IsVirtualDevice(const std::filesystem::path& sysfs, const std::filesystem::path& device) {
    const std::filesystem::path virtualFolder = DeviceFolder(sysfs / "devices" / "virtual");
    const std::filesystem::path resolved = DeviceFolder(device);
    // An empty virtual folder would count as a prefix of every path, so it has to be ruled out
    // first.
    if (virtualFolder.empty() || resolved.empty())
        return false;
    // Compares whole path components, so a sibling folder named "virtual2" does not match.
    const auto [stop, at] =
        std::mismatch(virtualFolder.begin(), virtualFolder.end(), resolved.begin(), resolved.end());
    return stop == virtualFolder.end();
}

std::string SubsystemOf(const std::filesystem::path& device) {
    return DeviceFolder(device / "subsystem").filename().string();
}

std::string KeyName(const std::string& text) {
    std::string name;
    for (const char c : text) {
        // A backslash would split the name into two registry keys.
        if (c == '\\')
            name += '#';
        else if (static_cast<unsigned char>(c) < 33 || c == 127)
            name += '_';
        else
            name += c;
    }
    return name;
}

std::string Hex(std::uint32_t value, int width) {
    char text[16];
    // The width is a minimum: 0x5 at width 2 gives "05", while 0x12345 at width 4 keeps all five
    // digits.
    std::snprintf(text, sizeof text, "%0*X", width, static_cast<unsigned>(value));
    return text;
}

std::string JoinNames(const std::string& first, const std::string& second) {
    if (first.empty())
        return second;
    if (second.empty())
        return first;
    return first + " " + second;
}

} // namespace quillery
