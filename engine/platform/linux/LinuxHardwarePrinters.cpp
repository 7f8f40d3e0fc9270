/*
 * Reads the text of a CUPS printers.conf and turns each finished printer block into a
 * TPrinterInfo. The parser collects the device URI and the make and model between the opening and
 * closing tags, then hands them to CupsPrinter. There the URI serves twice: with user name and
 * password cut out it becomes the port name, and the server found in it decides between a network
 * and a local printer.
 */
#include "engine/platform/linux/LinuxHardwarePrinters.h"

#include "util/StringUtils.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace quillery {

namespace {

// CupsPrinter sets exactly one of NetworkPrinter and LocalPrinter, and adds DefaultPrinter on top.
constexpr std::uint32_t DefaultPrinter = 0x04;
constexpr std::uint32_t NetworkPrinter = 0x10;
constexpr std::uint32_t LocalPrinter = 0x40;

// Decodes in one pass, so "%2541" becomes "%41" and not "A". A percent sign without two hex digits
// after it is copied as it stands.
std::string PercentDecoded(const std::string& text) {
    std::string decoded;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size() &&
            std::isxdigit(static_cast<unsigned char>(text[i + 1])) &&
            std::isxdigit(static_cast<unsigned char>(text[i + 2]))) {
            decoded += static_cast<char>(std::strtoul(text.substr(i + 1, 2).c_str(), nullptr, 16));
            i += 2;
        } else {
            decoded += text[i];
        }
    }
    return decoded;
}

// A host without its port; an IPv6 address without its brackets.
std::string HostOnly(const std::string& hostAndPort) {
    if (!hostAndPort.empty() && hostAndPort.front() == '[') {
        const std::size_t close = hostAndPort.find(']');
        // For "[::1]:631" the bracket closes at 4, so 3 characters from index 1 give "::1".
        // Without a closing bracket the rest of the text is taken.
        return hostAndPort.substr(1, close == std::string::npos ? close : close - 1);
    }
    return hostAndPort.substr(0, hostAndPort.find(':'));
}

// Where the authority of the first "scheme://" in the URI begins and ends; a wrapping backend's
// URI ("beh:/1/3/5/socket://host") is read at the URI it wraps.
bool FindAuthority(const std::string& uri, std::size_t& begin, std::size_t& end) {
    const std::size_t marker = uri.find("://");
    if (marker == std::string::npos)
        return false;
    begin = marker + 3;
    end = std::min(uri.find_first_of("/?#", begin), uri.size());
    return true;
}

std::string QueryValue(const std::string& uri, const std::string& name) {
    const std::size_t query = uri.find('?');
    if (query == std::string::npos)
        return "";
    std::istringstream pairs(uri.substr(query + 1));
    std::string pair;
    // The "=" in the comparison keeps "ip" from matching "ipp=...". Values are decoded after the
    // split, so an encoded "&" stays inside its value.
    while (std::getline(pairs, pair, '&'))
        if (pair.rfind(name + "=", 0) == 0)
            return PercentDecoded(pair.substr(name.size() + 1));
    return "";
}

// The print server a device URI names; none for a device of this computer.
std::optional<std::string> PrintServer(const std::string& uri) {
    const std::string scheme = FoldAscii(uri.substr(0, uri.find(':')));
    if (scheme == "usb" || scheme == "parallel" || scheme == "serial" || scheme == "file" ||
        scheme == "cups-pdf" || scheme == "cups-brf")
        return std::nullopt;
    if (scheme == "hp" || scheme == "hpfax") {
        if (uri.find(":/net/") == std::string::npos)
            return std::nullopt;
        for (const char* name : {"ip", "hostname", "zc"})
            if (std::string host = QueryValue(uri, name); !host.empty())
                return host;
        // An empty string is not the same as nullopt: the printer is still marked as a network
        // one, only with no server name.
        return std::string();
    }
    std::size_t begin = 0;
    std::size_t end = 0;
    if (!FindAuthority(uri, begin, end))
        return std::nullopt;
    std::string authority = uri.substr(begin, end - begin);
    // The last "@" ends the user information, so an "@" inside a password does not cut the host
    // short.
    if (const std::size_t at = authority.rfind('@'); at != std::string::npos)
        authority.erase(0, at + 1);
    if (scheme == "smb") {
        // "smb://workgroup/server/printer": the server is the first of two path parts.
        const std::string path = uri.substr(end, uri.find_first_of("?#", end) - end);
        const std::size_t second = path.find('/', 1);
        if (second != std::string::npos && second + 1 < path.size())
            authority = path.substr(1, second - 1);
    }
    // Port and brackets go first, so a percent-encoded colon in the name is not taken for the
    // start of a port.
    return PercentDecoded(HostOnly(authority));
}

std::string WithoutCredentials(const std::string& uri) {
    std::size_t begin = 0;
    std::size_t end = 0;
    if (!FindAuthority(uri, begin, end))
        return uri;
    const std::size_t at = uri.rfind('@', end);
    if (at == std::string::npos || at < begin)
        return uri;
    return uri.substr(0, begin) + uri.substr(at + 1);
}

TPrinterInfo CupsPrinter(const std::string& uri, const std::string& makeModel, bool isDefault) {
    TPrinterInfo printer;
    printer.PortName = WithoutCredentials(uri);
    printer.DriverName = makeModel.empty() ? "Unknown" : makeModel;
    if (const std::optional<std::string> server = PrintServer(uri)) {
        printer.ServerName = *server;
        printer.Attributes = NetworkPrinter;
    } else {
        printer.Attributes = LocalPrinter;
    }
    if (isDefault)
        printer.Attributes |= DefaultPrinter;
    return printer;
}

} // namespace

std::vector<TPrinterInfo> ParseCupsPrinters(const std::string& text) {
    std::vector<TPrinterInfo> printers;
    std::istringstream lines(text);
    std::string line;
    bool inPrinter = false;
    bool isDefault = false;
    std::string uri;
    std::string makeModel;
    while (std::getline(lines, line)) {
        line = TrimOf(line, BlanksAndLineBreaks);
        if (line.rfind("<Printer ", 0) == 0 || line.rfind("<DefaultPrinter ", 0) == 0) {
            inPrinter = true;
            isDefault = line.rfind("<DefaultPrinter ", 0) == 0;
            // Clearing both values keeps a block without a DeviceURI or MakeModel from inheriting
            // those of the printer before it.
            uri.clear();
            makeModel.clear();
        } else if (inPrinter && (line == "</Printer>" || line == "</DefaultPrinter>")) {
            inPrinter = false;
            // A printer is added only at its closing tag, so a block cut off by the end of the
            // text is dropped.
            printers.push_back(CupsPrinter(uri, makeModel, isDefault));
        } else if (inPrinter) {
            // The key ends at the first blank or tab. A line without one is all key with an empty
            // value, and when a key is repeated the last value wins.
            const std::size_t blank = line.find_first_of(" \t");
            const std::string key = line.substr(0, blank);
            const std::string value =
                blank == std::string::npos
                    ? ""
                    : std::string(TrimOf(line.substr(blank), BlanksAndLineBreaks));
            if (key == "DeviceURI")
                uri = value;
            else if (key == "MakeModel")
                makeModel = value;
        }
    }
    return printers;
}

std::optional<std::vector<TPrinterInfo>> ReadCupsPrinters(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    // A file that opens but is empty gives an empty list, not nullopt.
    return ParseCupsPrinters(text.str());
}

} // namespace quillery
