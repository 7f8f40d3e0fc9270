// The built Quillbox run as the service manager would run it, in a program folder of its own
// that listens on a free loopback port, with helpers to send reports and read what it stored.
#pragma once

#include <QProcess>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace quillery::test_support {

// A program folder under the temporary folder, removed with the object.
class TProgramFolder {
public:
    explicit TProgramFolder(const std::string& name);
    ~TProgramFolder();
    TProgramFolder(const TProgramFolder&) = delete;
    TProgramFolder& operator=(const TProgramFolder&) = delete;

    const std::filesystem::path& Path() const { return Root; }
    std::filesystem::path Home() const { return Root / "home"; }
    std::filesystem::path DataFile(const std::string& hostName) const;

private:
    std::filesystem::path Root;
};

std::string ReadFile(const std::filesystem::path& path);
void WriteFile(const std::filesystem::path& path, const std::string& text);
// Sends the text over one connection and closes it, as the agent does.
bool SendReport(quint16 port, const std::string& text);
// Polls until the file exists; false after a generous limit. Read it whole once the service
// has stopped.
bool WaitForFile(const std::filesystem::path& path);

// Runs Quillbox once with the program folder and returns what it printed; the variables are set
// (or, when empty, removed) in its environment.
struct TQuillboxRun {
    int ExitCode = -1;
    std::string Output;
};
TQuillboxRun RunQuillbox(const TProgramFolder& folder, const std::vector<std::string>& arguments,
                         const std::map<std::string, std::string>& variables = {});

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
    // The same with SIGINT, as an interrupt from the terminal.
    int Interrupt();
    // Everything the service logged.
    std::string Log();

private:
    int WaitForEnd();

    QProcess Process;
    std::string Output;
    bool Running = false;
    quint16 ListeningPort = 0;
};

} // namespace quillery::test_support
