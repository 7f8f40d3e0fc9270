/*
 * Turns command line words into settings and device class flags. ParseCommandLine walks the
 * parameters in order, tries the -f:, -s: and -t: prefixes first and hands other words with a
 * leading dash to ApplyFilter, which looks in the switch table and then in the class table.
 * Changes go straight into the caller's objects, so those made before an invalid parameter remain
 * when the result is false.
 */
#include "engine/CommandLine.h"

#include "util/StringUtils.h"

#include <array>
#include <utility>

namespace quillery {

namespace {

// Value is what the setting becomes when the word is given: false for words that skip a step, true
// for words that turn on something off by default.
struct TSwitchWord {
    const char* Word;
    bool TCollectSettings::*Setting;
    bool Value;
};

// Compared in this order; the first equal word applies.
const std::array<TSwitchWord, 16> SwitchWords = {{
    {"startmenu", &TCollectSettings::ScanStartMenu, true},
    {"desktop", &TCollectSettings::ScanDesktop, true},
    {"username", &TCollectSettings::UserName, false},
    {"waitforusername", &TCollectSettings::WaitForUserName, true},
    {"hdwithoutserials", &TCollectSettings::HDWithoutSerials, false},
    {"windows", &TCollectSettings::WindowsVersion, false},
    {"ip", &TCollectSettings::IPAddresses, false},
    {"mac", &TCollectSettings::MACAddresses, false},
    {"drives", &TCollectSettings::LocalDiskDrives, false},
    {"software", &TCollectSettings::Software, false},
    {"scandesktop", &TCollectSettings::ScanDesktop, true},
    {"scanstartmenu", &TCollectSettings::ScanStartMenu, true},
    {"hdserials", &TCollectSettings::HDSerials, false},
    {"displaysettings", &TCollectSettings::DisplaySettings, false},
    {"videomemory", &TCollectSettings::VideoMemory, false},
    {"root", &TCollectSettings::RootDevices, true},
}};

// Expects the word in lower case and without its dash. Switch words are tried before class
// identifiers; "cdrom" is no switch word, so it goes on to clear Enabled on the CDROM class.
bool ApplyFilter(const std::string& word, TCollectSettings& settings, TDeviceClassTable& classes) {
    for (const TSwitchWord& entry : SwitchWords) {
        if (word == entry.Word) {
            settings.*entry.Setting = entry.Value;
            return true;
        }
    }
    for (TDeviceClass& entry : classes) {
        if (word == LowerCase(entry.Identifier)) {
            entry.Enabled = false;
            return true;
        }
    }
    return false;
}

} // namespace

std::string UsageText(const TDeviceClassTable& classes) {
    std::string text;
    text += "Usage: Zevezez.exe -f:folder -s:address[:port] [;address...] [filters]\n";
    text += "\n";
    text += "  Folder: folder where you want to store collected information;\n";
    text += "  Address: IP address or host name where you want to send collected information;\n";
    text += "  Filters: - to skip determination of some information. Available values:\n";
    text += "   -UserName -Windows -IP -MAC -Drives -HDSerials -Software -StartMenu -Desktop";
    int index = 0;
    for (const TDeviceClass& entry : classes) {
        // Starts a new line before the first class and after every six: 29 classes give four lines
        // of six and one of five.
        if (index % 6 == 0)
            text += "\n  ";
        text += " -" + entry.Identifier;
        ++index;
    }
    text += "\n";
    text += "\n";
    text += "  Examples:\n";
    text += "    Zevezez.exe -s:Admin01\n";
    text += "    Zevezez.exe -s:Admin01;Admin02:5555 -software\n";
    text += "    Zevezez.exe -f:a:\\\n";
    return text;
}

void ParseAddressList(const std::string& text, TNameList& addresses) {
    std::string item;
    auto finish = [&]() {
        if (!item.empty() && addresses.IndexOf(item) < 0)
            addresses.Add(item);
        item.clear();
    };
    for (char c : RemoveBlanks(text)) {
        if (c == ';')
            finish();
        else
            item += c;
    }
    // The last item has no semicolon after it, so it is added here; after a trailing semicolon the
    // item is empty and nothing is added.
    finish();
}

bool ParseCommandLine(const std::vector<std::string>& parameters, TCollectSettings& settings,
                      TDeviceClassTable& classes, TConsole& console) {
    if (parameters.empty()) {
        console.Write(UsageText(classes));
        return false;
    }
    for (const std::string& parameter : parameters) {
        // Only the prefix is lowered; rest keeps the case of folder and host names. All three
        // characters must match, so -software, with the prefix "-so", is not taken for -s: and
        // reaches the filters.
        const std::string prefix = LowerCase(parameter.substr(0, 3));
        const std::string rest = parameter.size() > 3 ? parameter.substr(3) : std::string();
        if (prefix == "-f:") {
            settings.Folder = rest;
            settings.SaveToFolder = true;
        } else if (prefix == "-s:") {
            // A later -s: replaces the addresses of an earlier one.
            settings.Addresses.Clear();
            ParseAddressList(rest, settings.Addresses);
            settings.SendToServers = true;
        } else if (prefix == "-t:") {
            TryParseInt(rest, settings.TimeOut);
        } else if (!parameter.empty() && parameter[0] == '-' &&
                   ApplyFilter(LowerCase(parameter.substr(1)), settings, classes)) {
            continue;
        } else {
            console.Line("Invalid parameter: " + parameter);
            return false;
        }
    }
    return true;
}

} // namespace quillery
