/*
 * Builds a simulated machine from the files of one folder. The registry exports are loaded first,
 * then the ini text is parsed into sections and applied to the machine, and last the file tree is
 * copied in. All steps fill the same machine object and report through the same error text. The
 * first failure ends the load, and the half-filled machine is dropped instead of being returned.
 */
#include "engine/platform/simulated/MachineFolder.h"

#include "engine/platform/io/Socket.h"
#include "engine/platform/simulated/RegFile.h"
#include "util/SectionedText.h"
#include "util/StringUtils.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

namespace quillery {

namespace {

namespace fs = std::filesystem;

using TIniSections = std::map<std::string, std::vector<std::pair<std::string, std::string>>>;

std::string Trim(std::string_view text) {
    return std::string(TrimOf(text, BlanksTabsAndReturns));
}

// The sections of machine.ini by their folded names, equally named ones as one, every header a
// section however it is indented. Lines starting with ";" are comments; values lose the blanks
// around them.
TIniSections ParseIni(std::string_view text) {
    TSections parsed;
    ParseSectionedText(text, parsed, TIndentedHeaders::Sections);
    TIniSections sections;
    for (const auto& section : parsed) {
        // The folded name is the map key, so "[Hosts]" and "[HOSTS]" add to one list, in file
        // order.
        auto& entries = sections[FoldAscii(section->Name)];
        for (const TSubSection::TEntry& entry : section->Entries)
            if (entry.Key.front() != ';')
                entries.emplace_back(entry.Key, Trim(entry.Value));
    }
    return sections;
}

// Section and key ignore ASCII case, and the first of several equal keys wins. The pointer leads
// into ini and is valid only while ini lives; null means the key is absent.
const std::string* Find(const TIniSections& ini, const std::string& section,
                        const std::string& key) {
    const auto found = ini.find(FoldAscii(section));
    if (found == ini.end())
        return nullptr;
    for (const auto& [name, value] : found->second)
        if (FoldAscii(name) == FoldAscii(key))
            return &value;
    return nullptr;
}

// The whole text must be one decimal number that fits 64 bits. Empty text, a sign, "12x" and an
// overflowing number all fail.
bool ToNumber(const std::string& text, std::uint64_t& value) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size();
}

std::optional<std::string> ReadWhole(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

// Starts from the answer the machine already has, which stays if neither key is present. The error
// key is looked at last, so a numeric "UserNameError" wins over a "UserName" in the same file.
TNamedResult NamedAnswer(const TIniSections& ini, const std::string& key, TNamedResult answer) {
    if (const std::string* name = Find(ini, "Identity", key))
        answer = {true, *name, 0};
    std::uint64_t code = 0;
    if (const std::string* error = Find(ini, "Identity", key + "Error");
        error && ToNumber(*error, code))
        answer = {false, "", static_cast<std::uint32_t>(code)};
    return answer;
}

// Changes the machine as it reads, so after a false return part of the settings may already be
// applied; the caller must discard the machine then.
bool ApplyIni(const TIniSections& ini, TSimulatedMachine& machine, std::string& error) {
    machine.Computer = NamedAnswer(ini, "ComputerName", machine.Computer);
    // Replaces the whole list with a single answer, using the last existing entry as the default;
    // the list must therefore not be empty beforehand.
    machine.UserNames = {NamedAnswer(ini, "UserName", machine.UserNames.back())};
    // Only the exact text "0" stops the layer from starting.
    if (const std::string* socket = Find(ini, "System", "SocketLayer"))
        machine.SocketLayerStarts = *socket != "0";
    if (const std::string* memory = Find(ini, "System", "PhysicalMemory")) {
        if (!ToNumber(*memory, machine.MemoryBytes)) {
            error = "machine.ini: PhysicalMemory is not a number: " + *memory;
            return false;
        }
    }
    // Section names were folded when parsed, so these lookups must use lower case.
    if (const auto errors = ini.find("errors"); errors != ini.end()) {
        for (const auto& [code, message] : errors->second) {
            std::uint64_t number = 0;
            if (!ToNumber(code, number)) {
                error = "machine.ini: error code is not a number: " + code;
                return false;
            }
            machine.ErrorMessages[static_cast<std::uint32_t>(number)] = message;
        }
    }
    if (const auto libraries = ini.find("libraries"); libraries != ini.end()) {
        for (const auto& [library, functions] : libraries->second) {
            std::vector<std::string> names;
            std::istringstream list(functions);
            // Blank pieces are skipped: "A, ,B" offers the functions "A" and "B".
            for (std::string name; std::getline(list, name, ',');)
                if (!Trim(name).empty())
                    names.push_back(Trim(name));
            machine.AddLibrary(library, names);
        }
    }
    if (const auto folders = ini.find("folders"); folders != ini.end()) {
        for (const auto& [id, path] : folders->second) {
            std::uint64_t number = 0;
            if (!ToNumber(id, number)) {
                error = "machine.ini: special folder id is not a number: " + id;
                return false;
            }
            machine.SpecialFolders[static_cast<int>(number)] = path;
        }
    }
    if (const auto hosts = ini.find("hosts"); hosts != ini.end()) {
        for (const auto& [host, answer] : hosts->second) {
            // Checked before the value is split, because the word would otherwise be refused as an
            // address.
            if (FoldAscii(answer) == "hang") {
                machine.Names->AddHangingHost(host);
                continue;
            }
            std::vector<std::uint32_t> addresses;
            std::istringstream list(answer);
            for (std::string item; std::getline(list, item, ';');) {
                item = Trim(item);
                const std::uint32_t address = ParseDottedAddress(item);
                if (address == NoAddress) {
                    error = "machine.ini: not an IPv4 address for " + host + ": " + item;
                    return false;
                }
                addresses.push_back(address);
            }
            machine.Names->AddHost(host, std::move(addresses));
        }
    }
    return true;
}

// "files/C/Folder/Name.txt" is the machine's "C:\Folder\Name.txt".
bool AddFiles(const fs::path& root, TSimulatedMachine& machine, std::string& error) {
    std::error_code failure;
    for (fs::recursive_directory_iterator it(root, failure), end; !failure && it != end;
         it.increment(failure)) {
        // Folders are not added on their own, so an empty folder leaves no trace in the machine.
        if (!it->is_regular_file())
            continue;
        const fs::path relative = fs::relative(it->path(), root);
        // The first part of the relative path is the drive letter; the loop below joins the
        // remaining parts with backslashes.
        auto part = relative.begin();
        std::string windowsPath = part->string() + ":";
        for (++part; part != relative.end(); ++part)
            windowsPath += "\\" + part->string();
        auto content = ReadWhole(it->path());
        if (!content) {
            error = "cannot read " + it->path().string();
            return false;
        }
        machine.AddFile(windowsPath, std::move(*content));
    }
    // A listing error ends the loop just as reaching the end does, so it has to be told apart
    // here; otherwise a partly read tree would pass as complete.
    if (failure) {
        error = "cannot list " + root.string() + ": " + failure.message();
        return false;
    }
    return true;
}

} // namespace

std::unique_ptr<TSimulatedMachine> LoadMachineFolder(const std::string& folder,
                                                     std::string& error) {
    const fs::path root(folder);
    std::error_code failure;
    if (!fs::is_directory(root, failure)) {
        error = "not a folder: " + folder;
        return nullptr;
    }
    auto machine = std::make_unique<TSimulatedMachine>();

    std::vector<fs::path> exports;
    for (const auto& entry : fs::directory_iterator(root, failure))
        if (entry.is_regular_file() && FoldAscii(entry.path().extension().string()) == ".reg")
            exports.push_back(entry.path());
    // Listing order is unspecified, and a later export can overwrite or delete what an earlier one
    // made. Sorting makes the result repeatable: "01.reg" is applied before "02.reg".
    std::sort(exports.begin(), exports.end());
    // Each export is opened through its path object: on Windows the path's text is UTF-8, which
    // the narrow file functions would take for the ANSI code page.
    for (const fs::path& path : exports) {
        const auto bytes = ReadWhole(path);
        // This default stands only if the file could not be read; otherwise the parser runs and
        // sets its own reason on failure.
        std::string reason = "cannot be opened";
        if (!bytes || !LoadRegFile(*bytes, machine->RegistryData, reason)) {
            error = path.filename().string() + ": " + path.string() + ": " + reason;
            return nullptr;
        }
    }

    // The ini file is optional; without it the machine keeps its default answers.
    if (const auto ini = ReadWhole(root / "machine.ini")) {
        if (!ApplyIni(ParseIni(*ini), *machine, error))
            return nullptr;
    }

    // The "files" folder is optional too, and AddFiles runs only where it exists.
    if (fs::is_directory(root / "files", failure) && !AddFiles(root / "files", *machine, error))
        return nullptr;
    return machine;
}

} // namespace quillery
