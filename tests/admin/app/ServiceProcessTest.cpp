/*
 * Runs the built program against scratch folders and checks what it leaves on disk, prints and
 * returns. The Service tests keep a process running, send it reports over loopback, stop it and
 * then read its files, while the OneShot tests run a single command to its end. The last test puts
 * the real agent in front of the service and compares both ends. Each test makes its own program
 * folder, so nothing carries over between them. Data files are mostly read after the stop, because
 * a file that exists may not be complete yet.
 */
#include "QuillboxProcess.h"

#include <QProcess>
#include <QProcessEnvironment>

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <sstream>

namespace fs = std::filesystem;
using namespace quillery::test_support;

namespace {

// The smallest report used here, 35 bytes plus the two names. The size limit test below relies on
// that length.
std::string Report(const std::string& hostName, const std::string& userName) {
    return "[General]\r\n UserName=" + userName + "\r\n HostName=" + hostName + "\r\n";
}

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// The basic round trip: receive, store, stop, and list from a fresh process.
TEST(Service, StoresAReportAndSavesTheConfigurationWhenStopped) {
    const TProgramFolder folder("store");
    TServiceProcess service(folder);
    ASSERT_TRUE(service.Started()) << service.Log();
    // The configuration asks for port 0, so another number here shows that the real port was read
    // from the log.
    ASSERT_NE(service.Port(), 0) << service.Log();

    ASSERT_TRUE(SendReport(service.Port(), Report("WS-7", "clerk")));
    ASSERT_TRUE(WaitForFile(folder.DataFile("WS-7"))) << service.Log();
    // Stopping first means no writer is left when the files are read below.
    EXPECT_EQ(service.Stop(), 0) << service.Log();

    EXPECT_TRUE(Contains(ReadFile(folder.DataFile("WS-7")), "HostName=WS-7"));
    // The configuration began with one key; the stop wrote every setting back.
    const std::string config = ReadFile(folder.Home() / "Inventory.ini");
    EXPECT_TRUE(Contains(config, "Accept=1")) << config;
    EXPECT_TRUE(Contains(config, "[System]")) << config;

    const TQuillboxRun list = RunQuillbox(folder, {"/list"});
    EXPECT_EQ(list.ExitCode, 0);
    // Position 0: the computer's line must come first, with no other output ahead of it.
    EXPECT_EQ(list.Output.find("WS-7\tclerk\t"), 0u) << list.Output;
}

// A data file without a host name has to survive both a listing and a new report from its
// computer, the second time under another path.
TEST(Service, ADamagedDataFileIsNamedAndMovedAsideWhenItsComputerReports) {
    const TProgramFolder folder("damaged");
    const std::string damaged = "not a data file\r\n";
    WriteFile(folder.DataFile("WS-5"), damaged);

    // The list only names it; it changes nothing in the folder.
    const TQuillboxRun list = RunQuillbox(folder, {"/list"});
    EXPECT_EQ(list.ExitCode, 0);
    EXPECT_TRUE(Contains(list.Output, folder.DataFile("WS-5").string() + " has no host name"))
        << list.Output;
    // Compared in full, so even a changed line end would show.
    EXPECT_EQ(ReadFile(folder.DataFile("WS-5")), damaged);

    TServiceProcess service(folder);
    ASSERT_TRUE(service.Started()) << service.Log();
    // Nothing is read at start.
    EXPECT_FALSE(Contains(service.Log(), "WS-5")) << service.Log();
    ASSERT_TRUE(SendReport(service.Port(), Report("WS-5", "clerk")));
    const fs::path aside = folder.Home() / "Inventory" / "Damaged" / "WS-5.ini";
    // Only the moved file is awaited. The new data file is read after the stop, when the service
    // has finished with it.
    ASSERT_TRUE(WaitForFile(aside)) << service.Log();
    EXPECT_EQ(service.Stop(), 0) << service.Log();

    // The old content is kept unchanged while the new report takes the usual place.
    EXPECT_EQ(ReadFile(aside), damaged);
    EXPECT_TRUE(Contains(ReadFile(folder.DataFile("WS-5")), "UserName=clerk"));
    EXPECT_TRUE(Contains(service.Log(), "moved to " + aside.string())) << service.Log();
}

// An interrupt from the terminal and a hang-up run the same shut-down as the service manager's
// stop: the configuration is written back whole.
TEST(Service, EveryStopSignalRunsTheSameShutDown) {
    // Each signal gets a folder of its own, so a configuration written for one cannot pass for the
    // other.
    for (const std::string signal : {"INT", "HUP"}) {
        const TProgramFolder folder("signal-" + signal);
        TServiceProcess service(folder);
        ASSERT_TRUE(service.Started()) << service.Log();
        // A process that simply died from the signal would give -1 here, so 0 shows that the
        // service handled it.
        EXPECT_EQ(service.Signal(signal), 0) << signal << ": " << service.Log();
        EXPECT_TRUE(Contains(ReadFile(folder.Home() / "Inventory.ini"), "Accept=1")) << signal;
        EXPECT_TRUE(Contains(service.Log(), "records and configuration saved")) << signal;
    }
}

// The import folder is passed beside "/asservice", so the same process starts the service and
// takes the files.
TEST(Service, ImportsAFolderAtStartAndKeepsItsRecordsAfterTheStop) {
    const TProgramFolder folder("import");
    const fs::path drop = folder.Path() / "drop";
    fs::create_directories(drop);
    WriteFile(drop / "WS-1.ini", Report("WS-1", "one"));
    WriteFile(drop / "WS-2.ini", Report("WS-2", "two"));

    TServiceProcess service(folder, {"/import:" + drop.string()});
    ASSERT_TRUE(service.Started()) << service.Log();
    // The import may still be going on when the service reports its start, so the log is awaited
    // rather than read once.
    EXPECT_TRUE(service.WaitForLog("WS-1, WS-2")) << service.Log();
    EXPECT_EQ(service.Stop(), 0) << service.Log();

    // The service has ended, so these lines can only come from what it saved to disk.
    const TQuillboxRun list = RunQuillbox(folder, {"/list"});
    EXPECT_TRUE(Contains(list.Output, "WS-1\tone\t")) << list.Output;
    EXPECT_TRUE(Contains(list.Output, "WS-2\ttwo\t")) << list.Output;
}

// One writer per program folder: the second is turned away with a message naming the first, while
// reading stays possible.
TEST(Service, ASecondWriterOnTheSameFolderIsRefusedWhileTheFirstGoesOn) {
    const TProgramFolder folder("single");
    TServiceProcess first(folder);
    ASSERT_TRUE(first.Started()) << first.Log();
    const fs::path drop = folder.Path() / "drop";
    fs::create_directories(drop);
    WriteFile(drop / "WS-8.ini", Report("WS-8", "eight"));

    // Built while the first service runs, since its process id is part of the text. The message is
    // matched only up to that number.
    const std::string inUse = "The program folder " + folder.Home().string() +
                              "/ is in use by Quillbox (process " + std::to_string(first.Pid());
    // Both ways of writing are tried, a second service and a one-time import.
    for (const std::string& argument : {std::string("/asservice"), "/import:" + drop.string()}) {
        const TQuillboxRun second = RunQuillbox(folder, {argument});
        EXPECT_EQ(second.ExitCode, 1) << argument;
        EXPECT_TRUE(Contains(second.Output, inUse)) << second.Output;
        // Exactly one line end: the refusal must be the whole output, with no start-up lines
        // around it.
        EXPECT_EQ(std::count(second.Output.begin(), second.Output.end(), '\n'), 1) << second.Output;
    }
    // The refused import must not have stored its report before giving up.
    EXPECT_FALSE(fs::exists(folder.DataFile("WS-8")));

    // The first one goes on receiving and saving, and /list reads beside it.
    ASSERT_TRUE(SendReport(first.Port(), Report("WS-9", "nine")));
    ASSERT_TRUE(WaitForFile(folder.DataFile("WS-9"))) << first.Log();
    const TQuillboxRun list = RunQuillbox(folder, {"/list"});
    EXPECT_EQ(list.ExitCode, 0);
    EXPECT_TRUE(Contains(list.Output, "WS-9\tnine\t")) << list.Output;
    EXPECT_EQ(first.Stop(), 0) << first.Log();
    EXPECT_TRUE(Contains(ReadFile(folder.Home() / "Inventory.ini"), "Accept=1"));
    // An orderly stop removes the lock file, in contrast to the killed service in the next test.
    EXPECT_FALSE(fs::exists(folder.Home() / "Inventory.lock"));
}

// A lock file alone must not block a start; its owner has to be alive.
TEST(Service, TheLockOfAKilledServiceIsTakenOver) {
    const TProgramFolder folder("killed");
    {
        TServiceProcess killed(folder);
        ASSERT_TRUE(killed.Started()) << killed.Log();
        // SIGKILL leaves the service no chance to clean up, which is what puts the stale lock in
        // place.
        killed.Kill();
    }
    // Confirms the starting point. Without a lock left behind, the rest would pass without testing
    // a takeover.
    ASSERT_TRUE(fs::exists(folder.Home() / "Inventory.lock"));

    TServiceProcess next(folder);
    ASSERT_TRUE(next.Started()) << next.Log();
    ASSERT_TRUE(SendReport(next.Port(), Report("WS-3", "three")));
    EXPECT_TRUE(WaitForFile(folder.DataFile("WS-3"))) << next.Log();
    EXPECT_EQ(next.Stop(), 0) << next.Log();
}

// A failed save must show in both the exit code and the log.
TEST(Service, AConfigurationThatCannotBeWrittenIsToldAtTheStop) {
    const TProgramFolder folder("unwritable");
    TServiceProcess service(folder);
    ASSERT_TRUE(service.Started()) << service.Log();
    // Read at the start; a folder now stands where the stop would write it.
    const fs::path config = folder.Home() / "Inventory.ini";
    // A folder under the same name stops the write whatever rights the test runs with, which
    // permission bits would not do for root.
    fs::remove(config);
    fs::create_directory(config);

    // The shut-down still runs to its end and returns 1, where a crash or a hang would give -1.
    EXPECT_EQ(service.Stop(), 1) << service.Log();
    const std::string log = service.Log();
    // The line end right after the path means that nothing may follow it in the message.
    EXPECT_TRUE(Contains(log, "Quillery: error: Unable to write file " + config.string() + "\n"))
        << log;
    EXPECT_TRUE(Contains(log, "not everything could be saved")) << log;
}

// Neither the service nor an import runs on defaults when the configuration is there but cannot
// be read: they would listen on the default port and write the defaults over it at the stop.
TEST(OneShot, AConfigurationThatCannotBeReadStopsTheStart) {
    const TProgramFolder folder("unreadable");
    const fs::path config = folder.Home() / "Inventory.ini";
    // A folder in place of the file exists but cannot be read as one, even by root.
    fs::create_directory(config);
    const std::string line =
        "Quillery: error: Unable to read the configuration file " + config.string();
    // The import is given a folder that exists, so its failure can only come from the
    // configuration.
    for (const std::string& argument :
         {std::string("/asservice"), "/import:" + folder.Path().string(), std::string("/list")}) {
        const TQuillboxRun run = RunQuillbox(folder, {argument});
        EXPECT_EQ(run.ExitCode, 1) << argument << ": " << run.Output;
        EXPECT_TRUE(Contains(run.Output, line)) << argument << ": " << run.Output;
        EXPECT_FALSE(Contains(run.Output, "Receiving reports")) << run.Output;
        // The failed start must not have replaced the folder with a file of defaults.
        EXPECT_TRUE(fs::is_directory(config));
    }
}

// The reports themselves are taken without trouble, and only the configuration fails at the end.
TEST(OneShot, AnImportWhoseConfigurationCannotBeWrittenFails) {
    const TProgramFolder folder("import-unwritable");
    const fs::path drop = folder.Path() / "drop";
    fs::create_directories(drop);
    WriteFile(drop / "WS-4.ini", Report("WS-4", "four"));
    // A file of none of the program's sections is kept as the backup before it is rewritten; a
    // folder where the backup goes stops the rewrite.
    const fs::path config = folder.Home() / "Inventory.ini";
    WriteFile(config, "[Mine]\r\n Kept=1\r\n");
    const fs::path backup = folder.Home() / "Inventory.ini.bak";
    fs::create_directory(backup);

    const TQuillboxRun import = RunQuillbox(folder, {"/import:" + drop.string()});
    // The exit code covers the whole run: it is 1 although the report was imported and, as checked
    // below, stored.
    EXPECT_EQ(import.ExitCode, 1) << import.Output;
    EXPECT_TRUE(Contains(import.Output, "WS-4")) << import.Output;
    EXPECT_TRUE(
        Contains(import.Output, "Quillery: error: Unable to write file " + backup.string() + "\n"))
        << import.Output;
    EXPECT_TRUE(fs::exists(folder.DataFile("WS-4")));
    // With no backup possible, the user's file must stay exactly as it was.
    EXPECT_EQ(ReadFile(config), "[Mine]\r\n Kept=1\r\n");
}

// What a killed writer left behind goes at the next start; a link planted where the temporary
// of a data file once went is not followed.
TEST(Service, TemporariesAreFreshAndLeftoversGo) {
    const TProgramFolder folder("temporaries");
    const fs::path inventory = folder.Home() / "Inventory";
    fs::create_directories(inventory);
    // One in each folder the program writes to. Both names share the ".quillery-" prefix followed
    // by twelve characters.
    const fs::path leftovers[] = {folder.Home() / ".quillery-k2j4h5g6f7d8",
                                  inventory / ".quillery-a1b2c3d4e5f6"};
    for (const fs::path& leftover : leftovers)
        WriteFile(leftover, "left over");
    // Lies outside the program folder, so only a write through the link could change it.
    const fs::path victim = folder.Path() / "victim";
    WriteFile(victim, "victim");

    TServiceProcess service(folder);
    ASSERT_TRUE(service.Started()) << service.Log();
    // Checked as soon as the start is logged, so the clean-up has to come before that line.
    for (const fs::path& leftover : leftovers)
        EXPECT_FALSE(fs::exists(leftover)) << leftover;
    // Has to wait for the start, because the name contains the process id: for process 4321 it is
    // "WS-5.ini.4321.tmp".
    fs::create_symlink(victim, folder.DataFile("WS-5").string() + "." +
                                   std::to_string(service.Pid()) + ".tmp");
    ASSERT_TRUE(SendReport(service.Port(), Report("WS-5", "five")));
    ASSERT_TRUE(WaitForFile(folder.DataFile("WS-5"))) << service.Log();
    EXPECT_EQ(service.Stop(), 0) << service.Log();
    // Had the service written through the link, the report's text would stand here.
    EXPECT_EQ(ReadFile(victim), "victim");
    EXPECT_TRUE(Contains(ReadFile(folder.DataFile("WS-5")), "HostName=WS-5"));
}

// The longest host name the data files accept is stored like any other; one byte more is
// refused, and the import does not count it. The data files' folder is closed to others.
TEST(OneShot, TheLongestUsableHostNameIsStoredAndALongerOneRefused) {
    const TProgramFolder folder("long-name");
    const fs::path drop = folder.Path() / "drop";
    fs::create_directories(drop);
    // With ".ini" added, the data file's name has 250 + 4 = 254 bytes; the longer one would have
    // 255. The files to import are called a.ini and b.ini, so the length comes only from the host
    // name inside them.
    const std::string longest(250, 'h');
    const std::string tooLong(251, 't');
    WriteFile(drop / "a.ini", Report(longest, "long"));
    WriteFile(drop / "b.ini", Report(tooLong, "longer"));

    const TQuillboxRun import = RunQuillbox(folder, {"/import:" + drop.string()});
    // A refused name does not make the import fail.
    EXPECT_EQ(import.ExitCode, 0) << import.Output;
    EXPECT_TRUE(Contains(import.Output, longest)) << import.Output;
    EXPECT_FALSE(Contains(import.Output, tooLong)) << import.Output;
    EXPECT_TRUE(Contains(ReadFile(folder.DataFile(longest)), "HostName=" + longest));
    EXPECT_FALSE(fs::exists(folder.DataFile(tooLong)));
    // Masked to the permission bits and compared as a whole: 0750, everything for the owner,
    // reading and entering for the group, nothing for others.
    EXPECT_EQ(fs::status(folder.Home() / "Inventory").permissions() & fs::perms::all,
              fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
    const TQuillboxRun list = RunQuillbox(folder, {"/list"});
    EXPECT_TRUE(Contains(list.Output, longest + "\tlong\t")) << list.Output;
}

// A pipe, a device and a file past "MaxReportSize" are skipped, each with a line naming it;
// nothing waits for a writer or reads without end.
TEST(OneShot, AnImportTakesRegularFilesWithinTheSizeLimitOnly) {
    const TProgramFolder folder("import-kinds");
    WriteFile(folder.Home() / "Inventory.ini", "[Config]\r\n MaxReportSize=200\r\n");
    const fs::path drop = folder.Path() / "drop";
    fs::create_directories(drop);
    WriteFile(drop / "good.ini", Report("WS-GOOD", "good"));
    // With the limit of 200, good.ini has 35 + 4 + 7 = 46 bytes and passes, while this one has 35
    // + 200 + 6 = 241 and does not.
    WriteFile(drop / "big.ini", Report("WS-BIG", std::string(200, 'b')));
    // Opening a pipe for reading normally blocks until someone opens it for writing, and nobody
    // does so here.
    ASSERT_EQ(QProcess::execute("mkfifo", {QString::fromStdString((drop / "fifo.ini").string())}),
              0);
    // Reading /dev/zero never reaches an end. The link also shows that the kind of the target
    // counts, not that of the link.
    fs::create_symlink("/dev/zero", drop / "zero.ini");

    const TQuillboxRun import = RunQuillbox(folder, {"/import:" + drop.string()});
    // Skipped files leave the exit code at 0, so the printed lines are the only sign of them.
    EXPECT_EQ(import.ExitCode, 0) << import.Output;
    EXPECT_TRUE(Contains(import.Output, "WS-GOOD")) << import.Output;
    EXPECT_FALSE(Contains(import.Output, "WS-BIG")) << import.Output;
    for (const std::string& line :
         {"Not imported: " + (drop / "big.ini").string() + " is larger than 200 bytes\n",
          "Not imported: open " + (drop / "fifo.ini").string() + ": not a regular file\n",
          "Not imported: open " + (drop / "zero.ini").string() + ": not a regular file\n"})
        EXPECT_TRUE(Contains(import.Output, line)) << line << import.Output;
    EXPECT_TRUE(fs::exists(folder.DataFile("WS-GOOD")));
    EXPECT_FALSE(fs::exists(folder.DataFile("WS-BIG")));
}

// The service imports inside its event loop: a stop request in the middle of a long import ends
// it between two files, and everything taken so far is saved with the configuration.
TEST(Service, AStopRequestEndsAnImportAndSaves) {
    const TProgramFolder folder("import-stop");
    const fs::path drop = folder.Path() / "drop";
    fs::create_directories(drop);
    // No one writes to this pipe. An import that waited on it would not react to the stop, and
    // Stop() would return -1 at its limit.
    ASSERT_EQ(QProcess::execute("mkfifo", {QString::fromStdString((drop / "a-fifo.ini").string())}),
              0);
    // The names run from WS-1000 to WS-1299. Equal lengths matter for the search below: none is
    // part of another, as WS-1 would be of WS-10.
    for (int i = 0; i < 300; ++i)
        WriteFile(drop / ("ws-" + std::to_string(1000 + i) + ".ini"),
                  Report("WS-" + std::to_string(1000 + i), "clerk"));

    TServiceProcess service(folder, {"/import:" + drop.string()});
    ASSERT_TRUE(service.Started()) << service.Log();
    // The stop follows the start directly, so how many files are taken differs from run to run.
    // The checks below hold for any number.
    EXPECT_EQ(service.Stop(), 0) << service.Log();
    const std::string log = service.Log();
    EXPECT_TRUE(Contains(log, "records and configuration saved")) << log;
    EXPECT_TRUE(Contains(ReadFile(folder.Home() / "Inventory.ini"), "Accept=1"));
    // Whatever the import reported taken is stored.
    const std::size_t taken = log.find("reports taken: ");
    const std::size_t complete = log.find("Import complete");
    // Either the import was cut short and told how many it took, or it was quick enough to finish;
    // both are accepted.
    ASSERT_TRUE(taken != std::string::npos || complete != std::string::npos) << log;
    const TQuillboxRun list = RunQuillbox(folder, {"/list"});
    for (int i = 0; i < 300; ++i) {
        const std::string host = "WS-" + std::to_string(1000 + i);
        // Only computers named in the log are looked up. One that was not reached may be missing
        // from the list.
        if (Contains(log, host)) {
            EXPECT_TRUE(Contains(list.Output, host + "\tclerk\t")) << host;
        }
    }
}

// The lock belongs to a program folder, not to the machine, and port 0 keeps the two from
// competing for one port.
TEST(Service, ServicesOnDifferentFoldersRunSideBySide) {
    const TProgramFolder one("side-one");
    const TProgramFolder two("side-two");
    TServiceProcess first(one);
    TServiceProcess second(two);
    EXPECT_TRUE(first.Started()) << first.Log();
    EXPECT_TRUE(second.Started()) << second.Log();
    EXPECT_EQ(first.Stop(), 0);
    EXPECT_EQ(second.Stop(), 0);
}

// The sections of a sectioned text, each with its header and lines exactly as written.
std::map<std::string, std::string> Sections(const std::string& text) {
    std::map<std::string, std::string> sections;
    // Lines ahead of the first header are collected under the empty key.
    std::string current;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        // The end lies just past the line feed, so each piece keeps its own line ending. A last
        // line without one runs to the end of the text.
        end = end == std::string::npos ? text.size() : end + 1;
        const std::string line = text.substr(start, end - start);
        // The key ends with the bracket, so "[General]\r\n" is filed under "[General]". A header
        // without a closing bracket gives the empty key, because npos + 1 wraps round to 0.
        if (!line.empty() && line[0] == '[')
            current = line.substr(0, line.find(']') + 1);
        // Appending means that a repeated header adds to its section instead of replacing it.
        sections[current] += line;
        start = end;
    }
    return sections;
}

// The agent writes its report to a folder and also sends it to the service, which gives two copies
// to compare.
TEST(EndToEnd, TheAgentsReportOfThisComputerArrivesByteForByte) {
    const TProgramFolder folder("e2e");
    const fs::path reports = folder.Path() / "reports";
    fs::create_directories(reports);
    TServiceProcess service(folder);
    ASSERT_TRUE(service.Started()) << service.Log();

    QProcess agent;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Removed as for the service, so a value from the caller's shell does not reach the agent.
    environment.remove("QUILLERY_MACHINE");
    // A home of its own, apart from the service's "home", keeps the two programs' files separate.
    environment.insert("QUILLERY_HOME", QString::fromStdString((folder.Path() / "agent").string()));
    agent.setProcessEnvironment(environment);
    agent.start(ZEVEZEZ_PATH, {QString::fromStdString("-f:" + reports.string()),
                               QString("-s:127.0.0.1:%1").arg(service.Port())});
    // Four times the 30 seconds that waitForFinished allows by default.
    ASSERT_TRUE(agent.waitForFinished(120000));

    fs::path report;
    // The agent is expected to leave one file. If there were several, the last one visited would
    // be used.
    for (const auto& entry : fs::directory_iterator(reports))
        report = entry.path();
    ASSERT_FALSE(report.empty()) << agent.readAll().toStdString();
    // The report's file name without its extension serves as the host name, so "PC.ini" there
    // leads to "Inventory/PC.ini" here.
    const fs::path dataFile = folder.DataFile(report.stem().string());
    ASSERT_TRUE(WaitForFile(dataFile)) << service.Log();
    ASSERT_EQ(service.Stop(), 0);

    const auto sent = Sections(ReadFile(report));
    const auto stored = Sections(ReadFile(dataFile));
    // Without this, an empty report would leave the loop nothing to check and the test would pass.
    ASSERT_TRUE(sent.count("[General]"));
    // Goes through the sent sections only, so the service may add sections of its own but may not
    // change or drop one it received.
    for (const auto& [header, text] : sent) {
        ASSERT_TRUE(stored.count(header)) << header;
        EXPECT_EQ(stored.at(header), text) << header;
    }
}

} // namespace
