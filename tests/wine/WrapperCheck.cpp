// WrapperCheck.exe: runs the portable file, owner-only file, path, random and socket wrappers,
// and the safe saves built on them, against Windows itself (Wine in the Wine suite): the native
// tests run their POSIX side only. Prints one PASS or FAIL line per check; exit status 1 when
// one failed.
//   WrapperCheck <empty scratch folder> <the folder WrapperCheck.exe lies in>
// The listener the socket checks connect to is opened here with the socket layer itself.
#include "engine/delivery/IPUtils.h"
#include "engine/files/MyFile.h"
#include "engine/files/MyFileUtils.h"
#include "engine/platform/io/File.h"
#include "engine/platform/io/OwnerOnlyFile.h"
#include "engine/platform/io/Paths.h"
#include "engine/platform/io/Random.h"
#include "engine/platform/io/Socket.h"
#include "engine/platform/io/TimedSocket.h"

#include <winsock2.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

// The system's macro for ReplaceFileA would rename the wrapper of that name.
#undef ReplaceFile

using namespace quillery;

namespace {

namespace fs = std::filesystem;

// Windows socket error numbers, which the checks compare with the Code of a returned error.
constexpr int ConnectionRefused = 10061;
constexpr int NotASocket = 10038;
constexpr int TimedOut = 10060;

int Failures = 0;

// Prints the detail for a passed check too, so the log shows what was observed. A failure is
// counted and the run continues.
void Check(bool holds, const std::string& what, const std::string& detail = "") {
    std::printf("%s  %s%s%s\n", holds ? "PASS" : "FAIL", what.c_str(), detail.empty() ? "" : ": ",
                detail.c_str());
    if (!holds)
        ++Failures;
}

// Files are prepared and read back with the standard library, apart from the wrappers.
void Write(const std::string& path, const std::string& text) {
    // The stream is a temporary that closes at the end of the statement, so the text is written
    // and the handle gone before a wrapper opens the file. Binary mode keeps line ends as given.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// A file that cannot be opened reads as empty text, so a check that must tell missing from empty
// also asks FileExistsAt.
std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// What an open file reads from its current position to the end.
std::string ReadRest(TFile& file) {
    std::string text;
    char buffer[256];
    // Ends at 0 bytes, the end of the file, and also at an error. A failed read therefore shows up
    // as missing text in the caller's comparison.
    for (Result<std::size_t> got = file.Read(buffer, sizeof buffer); got && got.Value() > 0;
         got = file.Read(buffer, sizeof buffer))
        text.append(buffer, got.Value());
    return text;
}

// Names of the temporary files a save left in the folder.
std::string Temporaries(const std::string& folder) {
    std::string names;
    std::error_code error;
    // With the error argument a folder that cannot be listed gives an empty loop instead of an
    // exception. Subfolders are not entered.
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error))
        if (entry.path().extension() == ".tmp")
            names += (names.empty() ? "" : " ") + entry.path().filename().string();
    return names;
}

// The quotes make empty text and blanks at the ends visible in the log.
std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}

// The three ways a file opens, each on a missing and on an existing file: whether it opens,
// and what it holds then.
void CheckOpenFlags(const std::string& folder) {
    // Flags and Exists set the case up. Opens and Holds are what must be found afterwards, with
    // Holds empty where no file is left.
    struct TCase {
        const char* Name;
        unsigned Flags;
        bool Exists;
        bool Opens;
        const char* Holds;
    };
    const TCase cases[] = {
        {"must exist, missing", FileRead | FileWrite, false, false, ""},
        {"must exist, existing", FileRead | FileWrite, true, true, "old text"},
        {"read only, missing", FileRead, false, false, ""},
        {"open or create, missing", FileWrite | FileOpenOrCreate, false, true, ""},
        {"open or create, existing", FileWrite | FileOpenOrCreate, true, true, "old text"},
        {"create or truncate, missing", FileWrite | FileCreateOrTruncate, false, true, ""},
        {"create or truncate, existing", FileRead | FileWrite | FileCreateOrTruncate, true, true,
         ""},
    };
    const std::string path = folder + "\\open.txt";
    for (const TCase& c : cases) {
        // Clears what the case before left behind. On the first round there is nothing to remove,
        // so the result is not looked at.
        RemoveFile(path);
        if (c.Exists)
            Write(path, "old text");
        // The opened file is a temporary and is closed again at the end of this statement, before
        // Read opens the same path.
        const bool opens = OpenFile(path, c.Flags).Ok();
        const bool exists = FileExistsAt(path);
        const std::string holds = exists ? Read(path) : "";
        // A file must be there afterwards if it was there before or if the open succeeded. For the
        // missing file with plain read access both are false, so a refused open that still created
        // a file would fail the check.
        Check(opens == c.Opens && exists == (c.Exists || c.Opens) && holds == c.Holds,
              std::string("OpenFile ") + c.Name,
              std::string(opens ? "opens" : "refused") + ", " +
                  (exists ? "holds " + Quoted(holds) : "no file"));
    }
    Check(!OpenFile(folder, FileRead) && !FileExistsAt(folder),
          "a folder is no file: OpenFile refuses it, FileExistsAt denies it");
    // The error is the system's number, with its message on one line after what was done.
    const std::string missing = folder + "\\missing.txt";
    const Result<TFile> refused = OpenFile(missing, FileRead);
    const std::string text = refused ? "" : refused.Error().Text;
    // rfind with position 0 tests the beginning of the text. The word open with its blank takes 5
    // characters and the colon with its blank 2, so a text longer than the path plus 7 carries a
    // message after them.
    Check(!refused && refused.Error().Code == ERROR_FILE_NOT_FOUND &&
              text.rfind("open " + missing + ": ", 0) == 0 && text.size() > missing.size() + 7 &&
              text.find_first_of("\r\n") == std::string::npos,
          "OpenFile of a missing file: error 2 and the system's message", Quoted(text));
}

void CheckReadWriteSeek(const std::string& folder) {
    const std::string path = folder + "\\rws.txt";
    Result<TFile> opened = OpenFile(path, FileRead | FileWrite | FileCreateOrTruncate);
    if (!opened) {
        Check(false, "WriteFile, ReadFile, SeekFile", opened.Error().Text);
        return;
    }
    TFile& file = opened.Value();
    // Collects the names of failed steps. The later steps still run, and one Check at the end
    // reports them together.
    std::vector<std::string> steps;
    auto step = [&steps](bool holds, const std::string& what) {
        if (!holds)
            steps.push_back(what);
    };
    char buffer[32] = {};
    // Gives the number of bytes read, or -1 for an error, which keeps a failed read apart from the
    // 0 at the end of the file. The bytes land in the shared buffer, where the step can look at
    // them.
    auto read = [&file, &buffer] {
        const Result<std::size_t> got = file.Read(buffer, sizeof buffer);
        return got ? static_cast<long>(got.Value()) : -1L;
    };
    // Gives the new position, or -1 when the seek fails.
    auto seek = [&file](TSeekOrigin origin, std::int64_t offset) {
        const Result<std::int64_t> position = file.Seek(origin, offset);
        return position ? position.Value() : -1;
    };
    step(file.Write("hello world", 11).Ok(), "write 11 bytes");
    // Position 6 of the 11 bytes is the w of world, so the next read must return the remaining 5
    // bytes.
    step(seek(TSeekOrigin::Begin, 6) == 6, "seek from the beginning");
    // The read has to come first in this condition, as the right-hand side looks at the buffer it
    // fills.
    step(read() == 5 && std::string(buffer, 5) == "world", "read the rest");
    step(read() == 0, "0 at the end");
    // 5 bytes back from the end at 11 is position 6, and 2 further is 8. The two bytes written
    // there replace rl, which turns hello world into hello woXYd.
    step(seek(TSeekOrigin::End, -5) == 6, "seek from the end");
    step(seek(TSeekOrigin::Current, 2) == 8, "seek from the position");
    step(file.Write("XY", 2).Ok(), "overwrite in place");
    step(seek(TSeekOrigin::Begin, -1) == -1, "a position before the beginning fails");
    step(file.Flush().Ok(), "flush");
    // Closed before the contents are read back, so that nothing is left waiting in this handle.
    step(file.Close().Ok(), "close");
    step(Read(path) == "hello woXYd", "the file holds " + Quoted(Read(path)));
    Result<TFile> writeOnly = OpenFile(path, FileWrite);
    // The left-hand side makes a failed open count against the step. Otherwise a file that never
    // opened would pass as one that refuses to be read.
    step(writeOnly && !writeOnly.Value().Read(buffer, sizeof buffer),
         "reading a file open for writing fails");
    Result<TFile> readOnly = OpenFile(path, FileRead);
    step(readOnly && !readOnly.Value().Write("Z", 1), "writing a file open for reading fails");
    std::string failed;
    for (const std::string& what : steps)
        failed += (failed.empty() ? "failed: " : "; ") + what;
    Check(steps.empty(), "WriteFile, ReadFile, SeekFile", failed);
}

// A file open for writing is shared for reading only; one open for reading alone is shared for
// reading and writing.
void CheckSharing(const std::string& folder) {
    // Held are the flags of the handle opened first and kept open, Second those of the handle
    // tried beside it. Opens tells whether the second one must succeed.
    struct TCase {
        const char* Name;
        unsigned Held;
        unsigned Second;
        bool Opens;
    };
    const TCase cases[] = {
        {"writer held, a reader opens", FileRead | FileWrite, FileRead, true},
        {"writer held, a second writer is refused", FileWrite, FileWrite, false},
        {"reader held, a second reader opens", FileRead, FileRead, true},
        {"reader held, a writer opens", FileRead, FileWrite, true},
    };
    const std::string path = folder + "\\shared.txt";
    Write(path, "shared");
    for (const TCase& c : cases) {
        // Stays open until the end of the round, so the second open meets it. Both handles are
        // gone before the next case begins.
        const Result<TFile> held = OpenFile(path, c.Held);
        const Result<TFile> second = OpenFile(path, c.Second);
        // Without the test of the first handle, a refusal could pass although no file was being
        // held.
        Check(held && second.Ok() == c.Opens, std::string("sharing: ") + c.Name);
    }
}

void CheckReplace(const std::string& folder) {
    const std::string from = folder + "\\new.txt";
    const std::string to = folder + "\\target.txt";
    // Run once with a target and once without, since replacing a file and moving to a free name
    // are different requests to the system.
    for (const bool targetExists : {true, false}) {
        RemoveFile(to);
        Write(from, "new text");
        if (targetExists)
            Write(to, "old text");
        const bool replaced = ReplaceFile(from, to).Ok();
        // The source must be gone too: a copy that left it behind would satisfy the test of the
        // target's text alone.
        Check(replaced && !FileExistsAt(from) && Read(to) == "new text",
              targetExists ? "ReplaceFile over an existing file"
                           : "ReplaceFile onto a missing file",
              "the target holds " + Quoted(Read(to)));
    }

    // Windows replaces no file that another handle holds open, even for reading: the move fails
    // and leaves both files as they were. Where it succeeds, the reader keeps what it opened.
    Write(from, "new text");
    Write(to, "old text");
    Result<TFile> reader = OpenFile(to, FileRead);
    const bool replaced = ReplaceFile(from, to).Ok();
    // Read after the attempt, so it shows whether the open handle still gives the old contents
    // once the name may point to a new file.
    const std::string readerSees = reader ? ReadRest(reader.Value()) : "";
    // Assigning an empty TFile closes the reader's handle. The last replacement below needs the
    // target free.
    reader = TFile();
    const std::string targetHolds = Read(to);
    // Both outcomes are accepted, but not a mixture. Either the source is gone and the target new,
    // or both files are as they were.
    const bool whole = replaced ? !FileExistsAt(from) && targetHolds == "new text"
                                : Read(from) == "new text" && targetHolds == "old text";
    Check(whole && readerSees == "old text", "ReplaceFile over a file open for reading",
          std::string(replaced ? "replaced" : "refused") + ", the reader reads " +
              Quoted(readerSees) + ", the target holds " + Quoted(targetHolds));
    // If the first attempt was refused, the source still exists and the move must work now. If it
    // went through, the source is gone and this one must fail. The target ends with the new text
    // in both cases.
    Check(ReplaceFile(from, to).Ok() == !replaced && Read(to) == "new text",
          "ReplaceFile once the reader closed");
}

void CheckSaveFileSafely(const std::string& folder) {
    const std::string target = folder + "\\report.ini";
    Write(target, "old report");
    const TSaveResult saved = SaveFileSafely(target, "new report");
    // Temporaries is asked as well, because a save that got the contents right could still leave
    // its working file behind.
    Check(saved == TSaveResult::Saved && Read(target) == "new report" &&
              Temporaries(folder).empty(),
          "SaveFileSafely over an existing file", "holds " + Quoted(Read(target)));

    struct TCase {
        const char* Name;
        std::string Path;
        TSaveResult Result;
    };
    const std::string busy = folder + "\\busy.ini";
    Write(busy, "busy report");
    fs::create_directory(folder + "\\a folder.ini");
    // The two failures must stay distinguishable. In a missing folder no file can be created at
    // all, while beside the folder named like a file there is room for a temporary that then
    // cannot take its place.
    const TCase failures[] = {
        {"into a missing folder", folder + "\\missing\\report.ini", TSaveResult::CannotCreate},
        {"over a folder", folder + "\\a folder.ini", TSaveResult::CannotWrite},
    };
    for (const TCase& c : failures) {
        const TSaveResult result = SaveFileSafely(c.Path, "text");
        // The result is printed as a number because the enumeration has no text form here.
        Check(result == c.Result && Temporaries(folder).empty(),
              std::string("SaveFileSafely ") + c.Name + " fails and leaves no temporary",
              "result " + std::to_string(static_cast<int>(result)) + ", temporaries " +
                  Quoted(Temporaries(folder)));
    }
    // While a reader holds the file, Windows refuses the replacement: the save fails whole.
    Result<TFile> reader = OpenFile(busy, FileRead);
    const TSaveResult result = SaveFileSafely(busy, "new busy report");
    reader = TFile();
    Check(result == TSaveResult::Saved ? Read(busy) == "new busy report"
                                       : Read(busy) == "busy report" && Temporaries(folder).empty(),
          "SaveFileSafely over a file open for reading: saved whole or not at all",
          std::string(result == TSaveResult::Saved ? "saved" : "not saved") + ", holds " +
              Quoted(Read(busy)) + ", temporaries " + Quoted(Temporaries(folder)));

    Write(target, "standard");
    // Taken before the save to show that the file started without the restriction. Otherwise the
    // check could pass without the save having changed anything.
    const bool ownerOnlyBefore = IsOwnerOnlyFile(target);
    // The replaced file's own access must not carry over to the new one: the access asked for in
    // this call decides.
    const TSaveResult savedOwnerOnly = SaveFileSafely(target, "key", TFileAccess::OwnerOnly);
    Check(!ownerOnlyBefore && savedOwnerOnly == TSaveResult::Saved && IsOwnerOnlyFile(target) &&
              Read(target) == "key",
          "SaveFileSafely owner-only over a file anyone may read makes it owner-only");
}

void CheckSaveFilesSafely(const std::string& folder) {
    const std::string first = folder + "\\first";
    // A second folder makes the group span two places, so the save cannot rely on one common
    // folder.
    const std::string second = folder + "\\second";
    fs::create_directory(first);
    fs::create_directory(second);
    fs::create_directory(first + "\\a folder.dat");
    Write(first + "\\a.dat", "old a");
    // The last field of an entry starts with a wrong result on purpose: CannotCreate where Saved
    // is expected, and Saved where a failure is. An entry whose result was not set would thus fail
    // the comparison below.
    std::vector<TGroupedFile> group = {
        {first + "\\a.dat", "first a", TFileAccess::Standard, TSaveResult::CannotCreate},
        {second + "\\b.dat", "b", TFileAccess::OwnerOnly, TSaveResult::CannotCreate},
        {first + "\\missing\\c.dat", "c", TFileAccess::Standard, TSaveResult::Saved},
        {first + "\\a folder.dat", "d", TFileAccess::Standard, TSaveResult::Saved},
        {first + "\\a.dat", "last a", TFileAccess::Standard, TSaveResult::CannotCreate},
    };
    SaveFilesSafely(group);
    // In the order of the group. The two entries for a.dat are both Saved, although the file keeps
    // the text of the later one, and the failing entries between them do not hold up the rest.
    const TSaveResult expected[] = {TSaveResult::Saved, TSaveResult::Saved,
                                    TSaveResult::CannotCreate, TSaveResult::CannotWrite,
                                    TSaveResult::Saved};
    std::string results;
    bool asExpected = true;
    for (std::size_t i = 0; i < group.size(); ++i) {
        results += std::to_string(static_cast<int>(group[i].Result)) + " ";
        // Goes through the whole group even after a mismatch, so that results lists every entry in
        // the log.
        asExpected = asExpected && group[i].Result == expected[i];
    }
    Check(asExpected, "SaveFilesSafely: each entry's result, a repeated path takes its last's",
          "results " + results);
    // a.dat must also not be owner-only, which shows that the access asked for one entry does not
    // spread to the others.
    Check(Read(first + "\\a.dat") == "last a" && Read(second + "\\b.dat") == "b" &&
              IsOwnerOnlyFile(second + "\\b.dat") && !IsOwnerOnlyFile(first + "\\a.dat"),
          "SaveFilesSafely: the last text of a path, the owner-only file owner-only",
          "a.dat holds " + Quoted(Read(first + "\\a.dat")));
    // Temporaries looks into a single folder, so both are asked.
    Check(Temporaries(first).empty() && Temporaries(second).empty(),
          "SaveFilesSafely leaves no temporary, saved or failed",
          Temporaries(first) + " " + Temporaries(second));
}

void CheckOwnerOnly(const std::string& folder) {
    const std::string path = folder + "\\owner.key";
    Write(path, "old key");
    Check(!IsOwnerOnlyFile(path), "a file made with the folder's defaults is not owner-only");
    Result<TFile> file = CreateOwnerOnlyFile(path);
    // Each step runs if the one before succeeded. The file is closed here because the checks that
    // follow open it again by its path.
    const bool written = file && file.Value().Write("secret", 6) && file.Value().Close();
    Check(written && IsOwnerOnlyFile(path) && Read(path) == "secret",
          "CreateOwnerOnlyFile over an existing file: owner-only, readable by its owner",
          Quoted(Read(path)));
    // A path with no file behind it must give a plain no, and so must a folder.
    Check(!IsOwnerOnlyFile(folder + "\\missing.key") && !IsOwnerOnlyFile(folder),
          "IsOwnerOnlyFile denies a missing file and a folder");

    // Whoever holds the old file open never reads what is written after.
    Write(path, "old key");
    // Opened before the file is made anew, so this handle belongs to the old contents.
    Result<TFile> holder = OpenFile(path, FileRead);
    Result<TFile> fresh = CreateOwnerOnlyFile(path);
    // Windows may refuse to make the file while it is held. That is accepted too, as nothing new
    // is written then and the holder still reads the old key.
    if (fresh) {
        fresh.Value().Write("secret", 6);
        fresh.Value().Close();
    }
    // The substitute text differs from the expected one, so a holder that could not be opened
    // fails the check.
    const std::string held = holder ? ReadRest(holder.Value()) : "(not opened)";
    Check(held == "old key", "CreateOwnerOnlyFile while the old file is held open",
          std::string(fresh ? "made afresh" : "refused") + ", the holder reads " + Quoted(held));
}

void CheckPaths(const std::string& folder, const std::string& programFolder) {
    ::SetEnvironmentVariableA("QUILLERY_HOME", nullptr);
    // Compared as text, so the second command-line argument must be spelled just as ProgramFolder
    // answers, separator included.
    Check(ProgramFolder() == programFolder, "ProgramFolder is the program's folder",
          ProgramFolder());
    // Gives the relative value home below a known base. This changes the current folder of the
    // whole process, and the expected text begins with the folder as it was passed, so that has to
    // be an absolute path.
    fs::current_path(folder);
    struct TCase {
        const char* Home;
        std::string Folder;
    };
    // The answer ends with one separator whether or not the value had one. Slashes are turned and
    // dots resolved, so C:/Quillery/../Other becomes C:\Other\, and an empty value counts as
    // unset.
    const TCase cases[] = {
        {"C:\\Quillery", "C:\\Quillery\\"},
        {"C:\\Quillery\\", "C:\\Quillery\\"},
        {"C:/Quillery/../Other", "C:\\Other\\"},
        {"home", folder + "\\home\\"},
        {"", programFolder},
    };
    for (const TCase& c : cases) {
        ::SetEnvironmentVariableA("QUILLERY_HOME", c.Home);
        Check(ProgramFolder() == c.Folder,
              std::string("ProgramFolder with QUILLERY_HOME=") + Quoted(c.Home), ProgramFolder());
    }

    ::SetEnvironmentVariableA("QUILLERY_HOME", "C:\\Quillery");
    struct TResolved {
        const char* Text;
        const char* Path;
    };
    // Relative names are trimmed and placed below the folder from the variable. Absolute ones come
    // back as written, even with forward slashes.
    const TResolved resolved[] = {
        {" Inventory.ini ", "C:\\Quillery\\Inventory.ini"},
        {"Inventory\\WS-017.dat", "C:\\Quillery\\Inventory\\WS-017.dat"},
        {"D:\\Export.txt", "D:\\Export.txt"},
        {"d:/Export.txt", "d:/Export.txt"},
        {"\\\\server\\share\\Export.txt", "\\\\server\\share\\Export.txt"},
    };
    // NativePath gets the expected result as its input and must leave it alone, so a path can be
    // passed through it again without changing.
    for (const TResolved& r : resolved)
        Check(NativePath(r.Path) == r.Path && ResolvePath(r.Text) == r.Path,
              std::string("NativePath and ResolvePath of ") + Quoted(r.Text), ResolvePath(r.Text));
    ::SetEnvironmentVariableA("QUILLERY_HOME", nullptr);

    std::string wrong;
    for (const char* text : {"C:\\x", "c:/x", "\\\\server\\share"})
        if (!IsNativeAbsolutePath(text))
            wrong += std::string(" ") + text;
    // These depend on a current drive or folder: C:x means x in the current folder of drive C, and
    // \x lies on the current drive. Treating them as absolute would let their meaning change
    // during a run.
    for (const char* text : {"C:x", "x\\y", "\\x", "", "C:"})
        if (IsNativeAbsolutePath(text))
            wrong += std::string(" ") + text;
    Check(wrong.empty(), "IsNativeAbsolutePath: drive and network paths alone",
          wrong.empty() ? "" : "wrong for" + wrong);
    const std::string home = HomeFolder();
    // Emptiness is tested first, since back() must not be called on an empty string.
    Check(!home.empty() && home.back() != '\\', "HomeFolder without a trailing separator", home);
}

void CheckRandom() {
    // 80 bytes for a request of 64: the last 16 are a guard that must keep its value of 0xA5.
    unsigned char sentinel[80];
    std::fill(std::begin(sentinel), std::end(sentinel), 0xA5);
    const bool filled = ReadSecureRandom(sentinel, 64).Ok();
    // The first 64 bytes must not all still hold the guard value. Random data could do so by
    // chance, but with odds of one in 256 to the power of 64.
    Check(
        filled &&
            std::all_of(sentinel + 64, sentinel + 80, [](unsigned char b) { return b == 0xA5; }) &&
            !std::all_of(sentinel, sentinel + 64, [](unsigned char b) { return b == 0xA5; }),
        "ReadSecureRandom fills exactly the bytes asked for");
    unsigned char first[32] = {};
    unsigned char second[32] = {};
    // Two equal blocks of 32 random bytes are too unlikely to occur, so equality would mean a
    // repeated or unfilled buffer.
    Check(ReadSecureRandom(first, sizeof first) && ReadSecureRandom(second, sizeof second) &&
              !std::equal(std::begin(first), std::end(first), std::begin(second)),
          "ReadSecureRandom: two calls give different bytes");
    // Past the system call's chunk of 1 MiB the buffer is filled too.
    std::vector<unsigned char> large(3u << 20, 0);
    // About 16 of 4096 random bytes are zero, 4096 / 256. The limit of 256 leaves ample room for
    // chance and still catches a tail that kept the zeros it was created with.
    Check(ReadSecureRandom(large.data(), large.size()) &&
              std::count(large.end() - 4096, large.end(), 0) < 256,
          "ReadSecureRandom fills 3 MiB to the end");
    // A null pointer is accepted when no bytes are asked for, so callers with an empty buffer need
    // no special case.
    Check(ReadSecureRandom(nullptr, 0).Ok(), "ReadSecureRandom of no bytes succeeds");
}

// A loopback listener of the socket layer itself, at a free port.
class TListener {
public:
    // A receive buffer size other than 0 is set before listening, so the connections get it.
    explicit TListener(int receiveBuffer = 0) {
        WSADATA data{};
        // Remembered because Windows counts the starts: a successful WSAStartup is to be matched
        // by one WSACleanup, a failed one by none.
        Started = ::WSAStartup(MAKEWORD(2, 2), &data) == 0;
        Socket = ::socket(AF_INET, SOCK_STREAM, 0);
        if (receiveBuffer != 0)
            ::setsockopt(Socket, SOL_SOCKET, SO_RCVBUF,
                         reinterpret_cast<const char*>(&receiveBuffer), sizeof receiveBuffer);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = ::htonl(INADDR_LOOPBACK);
        int size = sizeof address;
        // The port in the address is still 0, which lets the system pick a free one, and
        // getsockname then tells which. If a step fails, Port stays 0.
        if (::bind(Socket, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
            ::listen(Socket, 4) == 0 &&
            ::getsockname(Socket, reinterpret_cast<sockaddr*>(&address), &size) == 0)
            Port = address.sin_port;
    }
    // A copy would close the same socket and end the socket layer a second time.
    TListener(const TListener&) = delete;
    TListener& operator=(const TListener&) = delete;
    ~TListener() {
        // The socket is closed while the socket layer is still up, so the order of these steps
        // matters.
        Close();
        if (Started)
            ::WSACleanup();
    }

    // May be called more than once. Some checks close the listener early to get a dead port, and
    // the destructor then finds the handle already marked invalid.
    void Close() {
        if (Socket != INVALID_SOCKET)
            ::closesocket(Socket);
        Socket = INVALID_SOCKET;
    }
    // Accepts one connection and reads from it until the peer closes it.
    std::string ReceiveOne() {
        // Blocks until a connection is there, so the caller connects first. The system completes a
        // connection for a listening socket before it is accepted, which is why the client can
        // connect and send ahead of this call on the same thread.
        const SOCKET peer = ::accept(Socket, nullptr, nullptr);
        if (peer == INVALID_SOCKET)
            return "(no connection)";
        // 10 seconds in milliseconds. A peer that stays open without sending then ends the loop
        // with an error instead of hanging the run.
        const DWORD timeOut = 10000;
        ::setsockopt(peer, SOL_SOCKET, SO_RCVTIMEO, reinterpret_cast<const char*>(&timeOut),
                     sizeof timeOut);
        std::string text;
        char buffer[256];
        int got = 0;
        while ((got = ::recv(peer, buffer, sizeof buffer, 0)) > 0)
            text.append(buffer, static_cast<std::size_t>(got));
        // 0 means the peer closed in good order. A negative value adds a note to the text, which
        // makes the caller's comparison fail. The error number is read before closesocket, which
        // could replace it.
        if (got < 0)
            text += "(no end: " + std::to_string(::WSAGetLastError()) + ")";
        ::closesocket(peer);
        return text;
    }

    std::uint16_t Port = 0; // network order
    SOCKET Socket = INVALID_SOCKET;

private:
    bool Started = false;
};

// Connecting, receiving and sending within a limit, in waits the flag ends.
void CheckTimedSockets() {
    using namespace std::chrono_literals;
    TListener listener;
    const TSocketAddress loopback{ParseDottedAddress("127.0.0.1"), listener.Port};
    // One flag for every wait below. It is raised to end one of them and must be lowered again
    // before the next is meant to run.
    std::atomic<bool> cancelled{false};
    Result<TSocket> client = CreateTcpSocket();
    // If the socket could not be created, its error takes the place of the connection's, so a
    // single result tells about both steps.
    const Result<void> connected = client
                                       ? ConnectWithin(client.Value(), loopback, 5000ms, cancelled)
                                       : Result<void>(client.Error());
    const Result<TSocketAddress> own =
        connected ? client.Value().LocalAddress() : Result<TSocketAddress>(connected.Error());
    Check(connected && own && DottedAddress(own.Value().Address) == "127.0.0.1",
          "ConnectWithin a loopback listener, this end at 127.0.0.1",
          connected ? (own ? DottedAddress(own.Value().Address) : own.Error().Text)
                    : connected.Error().Text);
    if (!connected)
        return;
    // The listener never answers: the wait ends by the limit, then by the flag.
    char buffer[16];
    // The flag is down, so the limit of 200 ms has to end this wait.
    const Result<TReceived> silent =
        ReceiveWithin(client.Value(), buffer, sizeof buffer, 200ms, cancelled);
    // Raised before the next call, which must then return because of it and not after its limit of
    // 60 seconds.
    cancelled = true;
    const Result<TReceived> ended =
        ReceiveWithin(client.Value(), buffer, sizeof buffer, 60000ms, cancelled);
    Check(!silent && silent.Error().Text == "recv: WSA_ETIMEDOUT" && !ended &&
              ended.Error().Text == "recv: WSA_EINTR",
          "ReceiveWithin ends by its limit (WSA_ETIMEDOUT) and by the flag (WSA_EINTR)",
          (silent ? "received" : silent.Error().Text) + ", " +
              (ended ? "received" : ended.Error().Text));
    // Left raised, the flag would end the send and the later connection attempt too.
    cancelled = false;
    const Result<void> sent = SendAllWithin(client.Value(), "mail text", 5000ms, cancelled);
    // Closing this end lets ReceiveOne see the end of the data. With the client still open it
    // would wait out its time limit and add an error note to the text.
    client = TSocket();
    const std::string received = listener.ReceiveOne();
    Check(sent && received == "mail text", "SendAllWithin sends every byte",
          "received " + Quoted(received) + (sent ? "" : ", " + sent.Error().Text));

    // Opening a listener and closing it again yields a port number on which nothing listens any
    // more. The port is copied before the close.
    TListener closed;
    const TSocketAddress closedPort{ParseDottedAddress("127.0.0.1"), closed.Port};
    closed.Close();
    Result<TSocket> refused = CreateTcpSocket();
    const Result<void> refusal = refused
                                     ? ConnectWithin(refused.Value(), closedPort, 5000ms, cancelled)
                                     : Result<void>(refused.Error());
    Check(!refusal && refusal.Error().Code == ConnectionRefused,
          "ConnectWithin a closed port is refused with 10061",
          refusal ? "connected" : refusal.Error().Text);
}

void CheckSockets() {
    TListener listener;
    const TSocketAddress loopback{ParseDottedAddress("127.0.0.1"), listener.Port};
    Result<TSocket> client = CreateTcpSocket();
    std::string errors;
    // Passes on whether a result is good and collects the error text otherwise, so a chain of
    // steps ends in one message.
    auto noted = [&errors](const auto& result) {
        if (!result)
            errors += " " + result.Error().Text;
        return result.Ok();
    };
    // The right-hand side runs if the socket was made, so Value() is not touched on a failed
    // result.
    const bool connected = noted(client) && noted(client.Value().Connect(loopback));
    const bool sent = connected && noted(client.Value().SendAvailable("report one", 10));
    // The duplicate keeps the connection after the first handle is closed.
    Result<TSocket> duplicate =
        connected ? client.Value().Duplicate() : Result<TSocket>(TError{0, "not connected"});
    // Closes the first handle while the duplicate remains. If this ended the connection, the
    // second send would fail and the listener would receive report one alone.
    client = TSocket();
    const bool sentAfter =
        noted(duplicate) && noted(duplicate.Value().SendAvailable(" and more", 9));
    // With the last handle closed the listener sees the end. It reads both pieces as one text,
    // since a stream keeps no border between sends.
    duplicate = TSocket();
    const std::string received = listener.ReceiveOne();
    Check(connected && sent && sentAfter && received == "report one and more",
          "a loopback connection: sent through the handle and its duplicate, ended by the last "
          "close",
          "received " + Quoted(received) + (errors.empty() ? "" : ", errors:" + errors));

    TListener closed;
    const TSocketAddress closedPort{ParseDottedAddress("127.0.0.1"), closed.Port};
    closed.Close();
    Result<TSocket> refused = CreateTcpSocket();
    const Result<void> refusal =
        refused ? refused.Value().Connect(closedPort) : Result<void>(refused.Error());
    Check(!refusal && refusal.Error().Code == ConnectionRefused &&
              refusal.Error().Text == "connect: WSA_ECONNREFUSED",
          "a closed port refuses with 10061, named WSA_ECONNREFUSED",
          refusal ? "connected"
                  : std::to_string(refusal.Error().Code) + " " + refusal.Error().Text);

    // A closed socket's calls fail as the socket layer's calls on no socket do.
    TSocket gone = refused ? std::move(refused.Value()) : TSocket();
    // Whether or not the creation above succeeded, gone holds no socket from here on.
    gone.Close();
    const Result<std::size_t> send = gone.SendAvailable("x", 1);
    const Result<TSocket> copy = gone.Duplicate();
    // Both the number and the name are tested: callers can decide by the number while the text
    // goes to the user or a log.
    Check(!send && send.Error().Code == NotASocket && !copy && copy.Error().Code == NotASocket &&
              copy.Error().Text == "duplicate: WSA_ENOTSOCK",
          "a closed socket sends nothing and has no duplicate: 10038, named WSA_ENOTSOCK",
          (send ? "sent" : send.Error().Text) + ", " + (copy ? "duplicated" : copy.Error().Text));

    // A peer that never reads: the connection stays unaccepted in the backlog, and the report
    // is far more than both ends buffer.
    TListener stalled(4096);
    Result<TSocket> stuck = CreateTcpSocket();
    const Result<void> reached =
        stuck ? stuck.Value().Connect({ParseDottedAddress("127.0.0.1"), stalled.Port})
              : Result<void>(stuck.Error());
    // 16 x 1,048,576 = 16,777,216 bytes, set against a receive buffer of 4096 asked for on the
    // listener's side.
    const std::string report(16u << 20, 'r');
    // Once the buffers are full no further byte is accepted, so the limit of 200 has to end the
    // call.
    const Result<void> given =
        reached ? SendWithTimeOut(stuck.Value(), report, 200) : Result<void>(reached.Error());
    Check(!given && given.Error().Code == TimedOut && given.Error().Text == "send: WSA_ETIMEDOUT",
          "a send to a peer that never reads ends after its time-out with 10060, named "
          "WSA_ETIMEDOUT",
          given ? "sent" : std::to_string(given.Error().Code) + " " + given.Error().Text);

    struct TAddress {
        const char* Text;
        std::uint32_t Address;
    };
    const TAddress addresses[] = {
        {"127.0.0.1", 0x0100007Fu},
        {"0.0.0.0", 0},
        {"255.255.255.255", NoAddress},
        {"10.1.2.3", 0x0302010Au},
        {"1.2.3", NoAddress},
        {"1.2.3.4.5", NoAddress},
        {"01.2.3.4", NoAddress},
        {"256.1.1.1", NoAddress},
        {"1.2.3.4 ", NoAddress},
        {" 1.2.3.4", NoAddress},
        {"1..2.3", NoAddress},
        {"", NoAddress},
        {"0x7f.0.0.1", NoAddress},
        {"1234.1.1.1", NoAddress},
        {"host", NoAddress},
    };
    std::string wrong;
    for (const TAddress& a : addresses)
        if (ParseDottedAddress(a.Text) != a.Address)
            wrong += " " + Quoted(a.Text);
    // 9997 is 0x270D, and swapping its two bytes gives 0x0D27. Converting back must restore it.
    Check(wrong.empty() && DottedAddress(0x0302010Au) == "10.1.2.3" &&
              HostToNetwork16(9997) == 0x0D27 && NetworkToHost16(0x0D27) == 9997,
          "dotted addresses and network byte order", wrong.empty() ? "" : "wrong for" + wrong);
}

} // namespace

int main(int argc, char** argv) {
    // Both folders are required, as the program folder is compared with what the wrapper finds.
    // Status 2 keeps wrong usage apart from a failed check.
    if (argc != 3) {
        std::fprintf(stderr, "usage: WrapperCheck <empty scratch folder> <program folder>\n");
        return 2;
    }
    const std::string scratch = argv[1];
    // The name of an entry also names its folder. With a folder of its own, a check meets no files
    // of another one, and its search for temporaries counts just what its own saves left.
    const std::vector<std::pair<const char*, std::function<void(const std::string&)>>> checks = {
        {"open", CheckOpenFlags},  {"rws", CheckReadWriteSeek},   {"sharing", CheckSharing},
        {"replace", CheckReplace}, {"save", CheckSaveFileSafely}, {"group", CheckSaveFilesSafely},
        {"owner", CheckOwnerOnly},
    };
    for (const auto& [name, check] : checks) {
        const std::string folder = scratch + "\\" + name;
        // Creates one level, so the scratch folder itself must already exist. It should be empty,
        // because leftovers of an earlier run could be taken for results of this one.
        fs::create_directory(folder);
        check(folder);
    }
    // Comes after the folder checks because it changes the current folder, on which a relative
    // scratch path would depend.
    CheckPaths(scratch, argv[2]);
    CheckRandom();
    CheckSockets();
    CheckTimedSockets();
    std::printf("%s: %d check(s) failed\n", Failures == 0 ? "PASSED" : "FAILED", Failures);
    return Failures == 0 ? 0 : 1;
}
