/*
 * Turns launch at logon into the presence or absence of one desktop entry file. Switching on
 * quotes each argument for the Exec key, escapes the result as a file value and saves the entry in
 * the user's autostart folder. Switching off deletes the file and then checks that it is gone.
 */
#include "admin/core/AutostartEntry.h"

#include "admin/core/DocumentTexts.h"
#include "engine/files/MyFile.h"
#include "engine/platform/io/Paths.h"

#include <filesystem>
#include <system_error>

namespace quillery {
namespace {

// The characters that make an argument need quotes.
constexpr std::string_view ReservedCharacters = " \t\n\"'\\><~|&;$*?#()`";
// The characters that take a backslash inside quotes.
constexpr std::string_view EscapedInQuotes = "\"`$\\";

// The argument a$b holds a reserved character and becomes "a\$b", quotes included, while 50% needs
// no quotes and becomes 50%%. An empty argument is quoted too, since it would otherwise vanish
// from the command.
std::string QuotedForExec(std::string_view argument) {
    const bool quoted =
        argument.empty() || argument.find_first_of(ReservedCharacters) != std::string_view::npos;
    std::string text;
    if (quoted)
        text += '"';
    for (const char c : argument) {
        if (quoted && EscapedInQuotes.find(c) != std::string_view::npos)
            text += '\\';
        text += c;
        if (c == '%')
            text += '%';
    }
    if (quoted)
        text += '"';
    return text;
}

std::string EscapedAsValue(std::string_view text) {
    std::string escaped;
    for (const char c : text) {
        switch (c) {
        case '\\':
            escaped += "\\\\";
            break;
        case '\n':
            escaped += "\\n";
            break;
        case '\r':
            escaped += "\\r";
            break;
        case '\t':
            escaped += "\\t";
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

} // namespace

// The reader of the entry undoes the value escapes before it looks at the quotes, so quoting must
// come first here: a$b ends up as "a\\$b" in the file.
std::string QuoteExecArgument(std::string_view argument) {
    return EscapedAsValue(QuotedForExec(argument));
}

std::string AutostartEntryText(std::string_view executable,
                               const std::optional<std::string>& programHome) {
    std::string command;
    if (programHome)
        command = "env " + QuoteExecArgument("QUILLERY_HOME=" + *programHome) + " ";
    command += QuoteExecArgument(executable);
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=Quillery\n"
           "Comment=Hardware and software inventory of the office network\n"
           "Icon=quillery-quillbox\n"
           "Exec=" +
           command +
           "\n"
           "Terminal=false\n";
}

std::string AutostartFolder() {
    const std::optional<std::string> configured = EnvironmentVariable("XDG_CONFIG_HOME");
    if (configured && std::filesystem::path(*configured).is_absolute())
        return (std::filesystem::path(*configured) / "autostart").string();
    return (std::filesystem::path(HomeFolder()) / ".config" / "autostart").string();
}

bool SetAutorun(bool on, std::string_view executable) {
    const std::filesystem::path folder = AutostartFolder();
    const std::filesystem::path file = folder / AutostartFileName;
    std::error_code error;
    if (!on) {
        // A file that cannot be there (its folder is missing or no folder) is as good as removed.
        std::filesystem::remove(file, error);
        // Success is judged by looking again, not by the error of the removal, so a file that was
        // never there gives true and a status that cannot be read gives false.
        std::error_code statusError;
        return !std::filesystem::exists(file, statusError) && !statusError;
    }
    std::optional<std::string> home = EnvironmentVariable("QUILLERY_HOME");
    if (home && !home->empty()) {
        // A relative folder would depend on the current directory at logon, so it is made
        // absolute; if that fails the text stays as it was set.
        if (const std::filesystem::path absolute = std::filesystem::absolute(*home, error); !error)
            home = absolute.lexically_normal().string();
    } else {
        // A variable that is set but empty counts as unset, and the command gets no env prefix.
        home.reset();
    }
    std::filesystem::create_directories(folder, error);
    if (error)
        return false;
    return SaveFileSafely(file.string(), AutostartEntryText(executable, home)) ==
           TSaveResult::Saved;
}

} // namespace quillery
