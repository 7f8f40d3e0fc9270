/*
 * Decides whether a host name may serve as a file name. Length and special names are checked
 * first, then each byte, and a name that passes is compared with the reserved device names last.
 */
#include "engine/files/HostFileName.h"

#include "util/StringUtils.h"

namespace quillery {

namespace {

constexpr std::size_t LongestHostFileName = 250;

// Device names are reserved whatever follows their first dot, and trailing blanks are ignored.
bool IsReservedDeviceName(std::string_view name) {
    // Without a dot, find gives npos and substr keeps the whole name. "AUX .txt" is cut to "AUX "
    // and trimmed to "AUX".
    name = TrimRightOf(name.substr(0, name.find('.')), " ");
    for (std::string_view device : {"CON", "PRN", "AUX", "NUL"})
        if (SameText(name, device))
            return true;
    // Exactly one digit must follow: "COM1" goes on to the comparison, "COM10" has five characters
    // and is not reserved.
    if (name.size() != 4 || name[3] < '0' || name[3] > '9')
        return false;
    return SameText(name.substr(0, 3), "COM") || SameText(name.substr(0, 3), "LPT");
}

} // namespace

bool IsUsableHostFileName(std::string_view hostName) {
    if (hostName.empty() || hostName == "." || hostName == ".." ||
        hostName.size() > LongestHostFileName)
        return false;
    for (const char c : hostName) {
        // Unsigned, so that bytes above 127, as in UTF-8 names, do not turn negative and pass for
        // control characters.
        const auto code = static_cast<unsigned char>(c);
        if (code < 32 || code == 127 ||
            std::string_view("/\\:<>\"|?*").find(c) != std::string_view::npos)
            return false;
    }
    return !IsReservedDeviceName(hostName);
}

} // namespace quillery
