/*
 * Decides whether a text is opened as an address, opened as a file, refused or reported missing,
 * without opening anything itself. DecideOpen sorts the text by its form first and asks the file
 * inspector only about what is left as a path. Texts with the source Program skip the limits on
 * schemes and on programs; for other sources an address needs a listed scheme and a file must not
 * look like a program. The inspector is passed in, so the decision depends on the disk only
 * through that interface.
 */
#include "admin/core/DocumentPolicy.h"

#include "engine/files/ProgramPaths.h"
#include "util/StringUtils.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>

namespace quillery {

namespace {

namespace fs = std::filesystem;

class TFileSystemInspector : public TFileInspector {
public:
    TFileKind Kind(const std::string& path) const override {
        std::error_code error;
        // Follows links, so a link is classed by its target and a link to nothing is Missing, as
        // is a path whose status cannot be read.
        const fs::file_status status = fs::status(path, error);
        if (error || !fs::exists(status))
            return TFileKind::Missing;
        if (fs::is_regular_file(status))
            return TFileKind::Regular;
        if (fs::is_directory(status))
            return TFileKind::Folder;
        return TFileKind::Other;
    }

    std::string Resolved(const std::string& path) const override {
        std::error_code error;
        const fs::path resolved = fs::canonical(path, error);
        // Falls back to the path as given when it cannot be resolved, so the result is never empty
        // for a path that was not.
        return error ? path : resolved.string();
    }

    bool Executable(const std::string& path) const override {
        std::error_code error;
        const fs::perms permissions = fs::status(path, error).permissions();
        if (error)
            return false;
        // One execute bit is enough, whether or not it applies to the current user.
        return (permissions & (fs::perms::owner_exec | fs::perms::group_exec |
                               fs::perms::others_exec)) != fs::perms::none;
    }

    std::string Head(const std::string& path, std::size_t count) const override {
        std::ifstream file(path, std::ios::binary);
        std::string head(count, '\0');
        file.read(head.data(), static_cast<std::streamsize>(count));
        // Cuts the buffer to the bytes really read: a shorter file gives a shorter head, and one
        // that cannot be opened gives an empty text.
        head.resize(static_cast<std::size_t>(std::max<std::streamsize>(file.gcount(), 0)));
        return head;
    }
};

// Ignoring case.
bool BeginsWith(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && SameTextAscii(text.substr(0, prefix.size()), prefix);
}

bool EndsWith(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() &&
           SameTextAscii(text.substr(text.size() - suffix.size()), suffix);
}

// "name:" at the start, with a name of at least two characters so that a drive ("C:") is a
// path.
bool HasScheme(std::string_view text) {
    const std::size_t colon = text.find(':');
    // A colon at place 0 or 1 is no scheme, so "C:\x" stays a path while "mailto:x" has one. A
    // text without a colon is a path too.
    if (colon == std::string_view::npos || colon < 2)
        return false;
    for (std::size_t at = 0; at < colon; ++at) {
        const char c = text[at];
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        const bool other = (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
        // The first character must be a letter, and digits, "+", "-" and "." count only after it.
        // A blank or slash before the colon therefore makes the text a path.
        if (!letter && !(at > 0 && other))
            return false;
    }
    return true;
}

// Names the desktop's opener runs rather than shows: desktop entries, and programs that an
// installed runner (Wine, Java) would start.
constexpr std::array<std::string_view, 9> ProgramNames = {
    ".desktop", ".exe", ".com", ".bat", ".cmd", ".msi", ".jar", ".appimage", ".run"};
// Beginnings of programs (ELF, scripts, Windows programs) and of desktop entries.
constexpr std::array<std::string_view, 6> ProgramHeads = {"\x7F"
                                                          "ELF",
                                                          "#!",
                                                          "MZ",
                                                          "[Desktop Entry]",
                                                          "[Desktop Action",
                                                          "[KDE Desktop Entry]"};

// A mail address whose fields ask the mail program to attach a local file: some mail programs
// do, so a stranger's address could send the user's files away.
bool AsksForAttachment(std::string_view address) {
    const std::size_t query = address.find('?');
    if (query == std::string_view::npos)
        return false;
    std::string_view fields = address.substr(query + 1);
    // Takes the fields between "&" one by one: "?subject=x&attach=/f" gives the names "subject"
    // and "attach", and the second one matches. A field without "=" is compared as a whole.
    while (!fields.empty()) {
        const std::size_t end = fields.find('&');
        const std::string_view field = fields.substr(0, end);
        const std::string_view name = field.substr(0, field.find('='));
        if (SameTextAscii(name, "attach") || SameTextAscii(name, "attachment"))
            return true;
        if (end == std::string_view::npos)
            break;
        fields.remove_prefix(end + 1);
    }
    return false;
}

// Any one sign is enough: an execute bit, the ending of the name or the first bytes. The content
// is read last, only when the other two found nothing.
bool LooksLikeProgram(const std::string& path, const TFileInspector& files) {
    if (files.Executable(path))
        return true;
    for (const std::string_view name : ProgramNames)
        if (EndsWith(path, name))
            return true;
    // 32 bytes are more than the longest beginning in ProgramHeads, which has 19 characters; a
    // longer one added there must still fit.
    const std::string head = files.Head(path, 32);
    for (const std::string_view beginning : ProgramHeads)
        if (head.starts_with(beginning))
            return true;
    return false;
}

} // namespace

const TFileInspector& FileSystemInspector() {
    static const TFileSystemInspector inspector;
    return inspector;
}

TOpenDecision DecideOpen(std::string_view text, TDocumentSource source,
                         const TFileInspector& files) {
    const std::string given = TrimBlanks(text);
    if (BeginsWith(given, "www."))
        return {TOpenAction::Address, "http://" + given};
    if (HasScheme(given)) {
        const bool allowed = BeginsWith(given, "http:") || BeginsWith(given, "https:") ||
                             BeginsWith(given, "shttp:") || BeginsWith(given, "mailto:");
        // From a source other than Program only the four listed schemes pass, and mailto only
        // without an attachment field; a "file:" address is thus refused there, though a plain
        // path may still be opened.
        if (source == TDocumentSource::Program ||
            (allowed && !(BeginsWith(given, "mailto:") && AsksForAttachment(given))))
            return {TOpenAction::Address, given};
        return {TOpenAction::Refused, given};
    }
    const std::string path = ProgramFilePath(given);
    if (given.empty())
        return {TOpenAction::Missing, given};
    const TFileKind kind = files.Kind(path);
    if (kind == TFileKind::Missing)
        return {TOpenAction::Missing, given};
    // The checks below judge the resolved path, and that same path is returned for opening. A link
    // called "a.txt" that leads to "b.desktop" is so refused by its target's name.
    const std::string resolved = files.Resolved(path);
    // A folder is opened for every source, and it has to be let through here, because folders
    // normally carry execute bits and would be taken for programs below.
    if (source == TDocumentSource::Program || kind == TFileKind::Folder)
        return {TOpenAction::File, resolved};
    // Testing for Other first keeps Head from reading a pipe or device, where the read could
    // block.
    if (kind == TFileKind::Other || LooksLikeProgram(resolved, files))
        return {TOpenAction::Refused, given};
    return {TOpenAction::File, resolved};
}

} // namespace quillery
