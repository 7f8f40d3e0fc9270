/*
 * Checks what DecideOpen does with a text that is to be opened, depending on whether it comes from
 * data or from the program itself. The first test answers file questions from TTableInspector, a
 * table of made-up paths, so content, permissions and links can be set without touching the disk,
 * and asks once per source. The second test creates a few real files and a link and lets
 * DecideOpen look at the real file system.
 */
#include "admin/core/DocumentPolicy.h"

#include "support/ProgramHome.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

namespace quillery {
namespace {

struct TFakeFile {
    TFileKind Kind = TFileKind::Regular;
    bool Executable = false;
    std::string Head;
    // A target other than the entry's own path makes it a link, and Find then reads the target's
    // fields instead.
    std::string LinkTarget;
};

// A file system given as a table of paths.
class TTableInspector : public TFileInspector {
public:
    explicit TTableInspector(std::map<std::string, TFakeFile> files) : Files(std::move(files)) {}

    TFileKind Kind(const std::string& path) const override {
        const TFakeFile* file = Find(path);
        return file ? file->Kind : TFileKind::Missing;
    }
    // Follows one step only, which is enough as the table's single link points straight at a
    // regular entry. A path that is no link, or not in the table, comes back unchanged.
    std::string Resolved(const std::string& path) const override {
        const auto found = Files.find(path);
        return found != Files.end() && !found->second.LinkTarget.empty() ? found->second.LinkTarget
                                                                         : path;
    }
    bool Executable(const std::string& path) const override {
        const TFakeFile* file = Find(path);
        return file && file->Executable;
    }
    std::string Head(const std::string& path, std::size_t count) const override {
        const TFakeFile* file = Find(path);
        return file ? file->Head.substr(0, count) : std::string();
    }

private:
    // A link is followed to its target.
    const TFakeFile* Find(const std::string& path) const {
        const auto found = Files.find(path);
        if (found == Files.end())
            return nullptr;
        // Recursion carries Kind, Executable and Head through to the end of a chain. The table
        // must not hold links that lead back to one another, or this would not end; a target
        // absent from the table counts as missing.
        if (!found->second.LinkTarget.empty() && found->second.LinkTarget != path)
            return Find(found->second.LinkTarget);
        return &found->second;
    }
    std::map<std::string, TFakeFile> Files;
};

// The rows vary name, first bytes and permission separately, so that each is tested apart.
// LAUNCH.DESKTOP has an empty head and can be caught by its name alone, entry by its head alone.
// "\x7F" stands apart from "ELF" because the E would otherwise be read as part of the hex number.
const TTableInspector Files({
    {"/data/report.pdf", {TFileKind::Regular, false, "%PDF-1.4", {}}},
    {"/data/notes.txt", {TFileKind::Regular, false, "plain words", {}}},
    {"/data/folder", {TFileKind::Folder, true, {}, {}}},
    {"/data/tool", {TFileKind::Regular, true, "anything", {}}},
    {"/data/elf.dat",
     {TFileKind::Regular,
      false,
      "\x7F"
      "ELF\x02\x01",
      {}}},
    {"/data/script.txt", {TFileKind::Regular, false, "#!/bin/sh\nrm -rf ~", {}}},
    {"/data/setup.exe", {TFileKind::Regular, false, "whatever", {}}},
    {"/data/win.dat", {TFileKind::Regular, false, "MZ\x90", {}}},
    {"/data/launch.desktop", {TFileKind::Regular, false, "[Desktop Entry]\nExec=x", {}}},
    {"/data/LAUNCH.DESKTOP", {TFileKind::Regular, false, "", {}}},
    {"/data/entry", {TFileKind::Regular, false, "[Desktop Entry]\nExec=x", {}}},
    {"/data/harmless.txt", {TFileKind::Regular, false, "", "/data/launch.desktop"}},
    {"/data/fifo", {TFileKind::Other, false, {}, {}}},
});

struct TCase {
    std::string Text;
    TOpenAction FromData;
    TOpenAction FromProgram;
    std::string Target; // for both sources unless the program's differs
    // Empty means that Target holds for the program as well; the link row sets it because the
    // program is given the path the link leads to.
    std::string ProgramTarget = {};
};

TEST(DocumentPolicy, DataOpensOnlyAddressesAndDocumentsTheProgramAnything) {
    using enum TOpenAction;
    const TCase cases[] = {
        {"http://maker.example/a?b#c", Address, Address, "http://maker.example/a?b#c"},
        {"HTTPS://maker.example", Address, Address, "HTTPS://maker.example"},
        {"mailto:someone@example.org", Address, Address, "mailto:someone@example.org"},
        {"mailto:a@example.org?subject=Hi&body=attach", Address, Address,
         "mailto:a@example.org?subject=Hi&body=attach"},
        {"mailto:a@example.org?subject=Hi&Attach=/home/u/.ssh/id_rsa", Refused, Address,
         "mailto:a@example.org?subject=Hi&Attach=/home/u/.ssh/id_rsa"},
        {"MAILTO:a@example.org?attachment=~/secret", Refused, Address,
         "MAILTO:a@example.org?attachment=~/secret"},
        {"  www.maker.example ", Address, Address, "http://www.maker.example"},
        {"WWW.maker.example", Address, Address, "http://WWW.maker.example"},
        {"shttp://maker.example", Address, Address, "shttp://maker.example"},
        {"file:///usr/bin/xterm", Refused, Address, "file:///usr/bin/xterm"},
        {"javascript:alert(1)", Refused, Address, "javascript:alert(1)"},
        {"smb://server/share", Refused, Address, "smb://server/share"},
        {"ftp://server/file", Refused, Address, "ftp://server/file"},
        {"/data/report.pdf", File, File, "/data/report.pdf"},
        {"/data/notes.txt", File, File, "/data/notes.txt"},
        {"/data/folder", File, File, "/data/folder"},
        {"/data/missing.txt", Missing, Missing, "/data/missing.txt"},
        {"", Missing, Missing, ""},
        {"/data/tool", Refused, File, "/data/tool"},
        {"/data/elf.dat", Refused, File, "/data/elf.dat"},
        {"/data/script.txt", Refused, File, "/data/script.txt"},
        {"/data/setup.exe", Refused, File, "/data/setup.exe"},
        {"/data/win.dat", Refused, File, "/data/win.dat"},
        {"/data/launch.desktop", Refused, File, "/data/launch.desktop"},
        {"/data/LAUNCH.DESKTOP", Refused, File, "/data/LAUNCH.DESKTOP"},
        {"/data/entry", Refused, File, "/data/entry"},
        // A link named like a document is judged by what it points to.
        {"/data/harmless.txt", Refused, File, "/data/harmless.txt", "/data/launch.desktop"},
        {"/data/fifo", Refused, File, "/data/fifo"},
    };
    for (const TCase& c : cases) {
        const TOpenDecision data = DecideOpen(c.Text, TDocumentSource::Data, Files);
        EXPECT_EQ(data.Action, c.FromData) << c.Text;
        // For data the target is compared only when something would be opened; for the program it
        // is checked in the missing cases too.
        if (data.Action != Refused && data.Action != Missing) {
            EXPECT_EQ(data.Target, c.Target) << c.Text;
        }
        const TOpenDecision program = DecideOpen(c.Text, TDocumentSource::Program, Files);
        EXPECT_EQ(program.Action, c.FromProgram) << c.Text;
        EXPECT_EQ(program.Target, c.ProgramTarget.empty() ? c.Target : c.ProgramTarget) << c.Text;
    }
}

TEST(DocumentPolicy, TheRealFileSystemIsJudgedTheSameWay) {
    namespace fs = std::filesystem;
    const test_support::TProgramHome home;
    // Resolved here because the last check compares full paths, and a link somewhere in the
    // folder's own path could make them differ.
    const fs::path folder = fs::canonical(home.Path());
    const auto write = [&](const std::string& name, const std::string& content) {
        // The temporary stream closes at the end of this statement, so the content is written out
        // before the path is used.
        std::ofstream(folder / name, std::ios::binary) << content;
        return (folder / name).string();
    };
    const std::string document = write("report.txt", "words");
    const std::string program = write("program.txt", "words");
    // Content and extension match report.txt, so the execute bit alone has to cause the refusal.
    fs::permissions(program, fs::perms::owner_exec, fs::perm_options::add);
    const std::string entry = write("entry.txt", "[Desktop Entry]\nExec=sh\n");
    fs::create_symlink(entry, folder / "link.txt");

    // The link is refused for the desktop entry it leads to, and /dev/null because it is a device,
    // neither a regular file nor a folder.
    struct TRealCase {
        std::string Text;
        TOpenAction Action;
    } const cases[] = {
        {document, TOpenAction::File},
        {"report.txt", TOpenAction::File}, // relative: in the program's folder
        {folder.string(), TOpenAction::File},
        {program, TOpenAction::Refused},
        {entry, TOpenAction::Refused},
        {(folder / "link.txt").string(), TOpenAction::Refused},
        {(folder / "none.txt").string(), TOpenAction::Missing},
        {"/dev/null", TOpenAction::Refused},
    };
    for (const TRealCase& c : cases)
        EXPECT_EQ(DecideOpen(c.Text, TDocumentSource::Data).Action, c.Action) << c.Text;
    EXPECT_EQ(DecideOpen("report.txt", TDocumentSource::Data).Target, document);
}

} // namespace
} // namespace quillery
