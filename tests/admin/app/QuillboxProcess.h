// The built Quillbox run as the service manager would run it, in a program folder of its own
// that listens on a free loopback port, with helpers to send reports and read what it stored.
#pragma once

#include "support/Files.h"
#include "support/Scratch.h"

#include <QProcess>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace quillery::test_support {

// A scratch folder with the program folder "home" in it, removed with the object.
class TProgramFolder {
public:
    explicit TProgramFolder(const std::string& name);

    const std::filesystem::path& Path() const { return Scratch.Path(); }
    std::filesystem::path Home() const { return Path() / "home"; }
    std::filesystem::path DataFile(const std::string& hostName) const;

private:
    TScratchFolder Scratch;
};

// Sends the text over one connection and closes it, as the agent does.
bool SendReport(quint16 port, const std::string& text);
// Polls until the file exists; false after a generous limit. Read it whole once the service
// has stopped.
bool WaitForFile(const std::filesystem::path& path);

// Runs Quillbox once with the program folder and returns what it printed; the variables are set
// (or, when empty, removed) in its environment. With separateErrors, Output holds only what
// went to stdout and Errors what went to stderr; otherwise Output holds both.
struct TQuillboxRun {
    int ExitCode = -1;
    std::string Output;
    std::string Errors;
};
TQuillboxRun RunQuillbox(const TProgramFolder& folder, const std::vector<std::string>& arguments,
                         const std::map<std::string, std::string>& variables = {},
                         bool separateErrors = false);

// A report of the computer and its user, followed by the given sections (CR LF lines).
std::string ComputerReport(const std::string& hostName, const std::string& userName,
                           const std::string& sections);

// Writes each report, by host name, into a folder beside the program's and runs Quillbox
// "/import:" of it once; the exit code.
int ImportReports(const TProgramFolder& folder, const std::map<std::string, std::string>& reports);

// The reports (by host name) taken into the folder's records by Quillbox "/import", and the
// delivered templates copied beside them, as a program folder in use has them; false when the
// import failed.
bool ImportWithTemplates(const TProgramFolder& folder,
                         const std::map<std::string, std::string>& reports);

// Quillbox "/asservice" started on the folder; its configuration takes port 0 so that the
// server picks a free port, which the service reports on its log.
class TServiceProcess {
public:
    explicit TServiceProcess(const TProgramFolder& folder,
                             const std::vector<std::string>& extraArguments = {});
    ~TServiceProcess();
    TServiceProcess(const TServiceProcess&) = delete;
    TServiceProcess& operator=(const TServiceProcess&) = delete;

    // True once the service logged that it started; the port is then known.
    bool Started() const { return Running; }
    quint16 Port() const { return ListeningPort; }
    // Sends SIGTERM as the service manager's stop does and waits for the end; the exit code.
    int Stop();
    // The same with another signal by its name ("INT", "HUP"), as the terminal sends.
    int Signal(const std::string& name);
    // Ends it with SIGKILL, which leaves everything as it was at that moment.
    void Kill();
    qint64 Pid() const { return Process.processId(); }
    // Everything the service logged.
    std::string Log();
    // Reads the log until it holds the text; false after a generous limit or at the end.
    bool WaitForLog(const std::string& text);

private:
    int WaitForEnd();

    QProcess Process;
    std::string Output;
    bool Running = false;
    quint16 ListeningPort = 0;
};

} // namespace quillery::test_support
