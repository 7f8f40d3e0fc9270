// What opening a document text may do: texts that came from reports or data files open only web
// and mail addresses and existing documents, never a program or a desktop entry; texts the
// program made itself open as written.
#pragma once

#include <string>
#include <string_view>

namespace quillery {

// Where a text to open came from. A report arrives unauthenticated, so what it carries (home
// pages, property values) is the data of a stranger.
enum class TDocumentSource { Program, Data };

enum class TFileKind { Missing, Regular, Folder, Other };

// The few facts about a file that the decision needs; the file system's by default, a table in
// tests.
class TFileInspector {
public:
    virtual ~TFileInspector() = default;
    // What the path names, symbolic links followed.
    virtual TFileKind Kind(const std::string& path) const = 0;
    // The path with links and "." or ".." resolved; the path itself when that fails.
    virtual std::string Resolved(const std::string& path) const = 0;
    // Whether anyone may execute the file.
    virtual bool Executable(const std::string& path) const = 0;
    // The first bytes of the file, fewer when it is shorter or unreadable.
    virtual std::string Head(const std::string& path, std::size_t count) const = 0;
};

// The inspector of the real file system.
const TFileInspector& FileSystemInspector();

enum class TOpenAction {
    Address, // a web or mail address, opened by the program registered for it
    File,    // an existing document or folder, opened by the program registered for its type
    Missing, // no such file or folder
    Refused, // a program, a desktop entry or an address of another kind, from data
};

struct TOpenDecision {
    TOpenAction Action;
    // The address or the absolute path to open; the text as given when nothing opens.
    std::string Target;
};

// The decision for a text whose environment variables are expanded already. "www." texts are
// web addresses and get "http://" in front; "shttp:" addresses stand as written. From data only
// "http:", "https:" and "mailto:" addresses (without a field that attaches a file) and existing
// regular files or folders open, and a file that is executable, begins like a program or a
// desktop entry, or is named like one is refused. A relative path lies in the program's folder.
TOpenDecision DecideOpen(std::string_view text, TDocumentSource source,
                         const TFileInspector& files = FileSystemInspector());

} // namespace quillery
