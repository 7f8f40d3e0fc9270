/*
 * Starts the built program as a child process and gives the tests its exit code, output and stored
 * files. Single runs go through RunQuillbox, which collects everything after the end, while
 * TServiceProcess keeps a service alive and gathers its log piece by piece in Output. Both take
 * their environment from ProgramEnvironment, which ties the child to the test's own folder. Waits
 * on a child, a socket or a file are bounded by one patience limit, so a hang becomes a failed
 * result.
 */
#include "QuillboxProcess.h"

#include "support/Fixtures.h"

#include <QCoreApplication>
#include <QProcessEnvironment>
#include <QTcpSocket>
#include <QThread>

#include <cctype>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace quillery::test_support {

namespace {

// Guards against a hung child only; no test measures time.
constexpr int PatienceMilliseconds = 30000;
// With the limit above, a polling loop looks at most 30000 / 20 = 1500 times.
constexpr int PollMilliseconds = 20;

// One QCoreApplication for the whole test program, as Quillbox's main makes one.
class TQtEnvironment : public ::testing::Environment {
public:
    // QCoreApplication keeps references to argc and argv for as long as it lives, so they are
    // static rather than locals of this call.
    void SetUp() override {
        static int argc = 1;
        static char name[] = "admin_app_tests";
        static char* argv[] = {name, nullptr};
        Application = new QCoreApplication(argc, argv);
    }
    void TearDown() override { delete Application; }

private:
    QCoreApplication* Application = nullptr;
};

// Registered during static initialisation, before the tests run. GoogleTest takes ownership of the
// environment object, so it is not deleted here.
[[maybe_unused]] ::testing::Environment* const QtEnvironment =
    ::testing::AddGlobalTestEnvironment(new TQtEnvironment);

// The child inherits the caller's environment with the folders redirected. QUILLERY_MACHINE is
// dropped so that a value set in the caller's shell cannot reach the child.
QProcessEnvironment ProgramEnvironment(const TProgramFolder& folder) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QUILLERY_HOME", QString::fromStdString(folder.Home().string()));
    environment.insert("QUILLERY_UNIT_DIR", QString::fromStdString(folder.Path().string()));
    environment.remove("QUILLERY_MACHINE");
    return environment;
}

QStringList Arguments(const std::vector<std::string>& arguments) {
    QStringList list;
    for (const std::string& argument : arguments)
        list << QString::fromStdString(argument);
    return list;
}

} // namespace

// Creates "home" but not the "Inventory" folder inside it.
TProgramFolder::TProgramFolder(const std::string& name) : Scratch("quillbox-" + name) {
    fs::create_directories(Home());
}

// Only composes the path; nothing is created or checked.
fs::path TProgramFolder::DataFile(const std::string& hostName) const {
    return Home() / "Inventory" / (hostName + ".ini");
}

bool SendReport(quint16 port, const std::string& text) {
    QTcpSocket socket;
    socket.connectToHost("127.0.0.1", port);
    if (!socket.waitForConnected(PatienceMilliseconds))
        return false;
    socket.write(text.data(), static_cast<qint64>(text.size()));
    // One wait may cover only part of the buffer, so the loop goes on until nothing is left to
    // write.
    while (socket.bytesToWrite() > 0) {
        if (!socket.waitForBytesWritten(PatienceMilliseconds))
            return false;
    }
    socket.disconnectFromHost();
    return true;
}

// Existence is all this proves: the writer may still be busy with the content.
bool WaitForFile(const fs::path& path) {
    for (int waited = 0; waited < PatienceMilliseconds; waited += PollMilliseconds) {
        if (fs::exists(path))
            return true;
        QThread::msleep(PollMilliseconds);
    }
    return false;
}

TQuillboxRun RunQuillbox(const TProgramFolder& folder, const std::vector<std::string>& arguments,
                         const std::map<std::string, std::string>& variables, bool separateErrors) {
    QProcess process;
    QProcessEnvironment environment = ProgramEnvironment(folder);
    // Applied after the folder's own settings, so a test can override or remove even
    // QUILLERY_HOME.
    for (const auto& [name, value] : variables) {
        if (value.empty())
            environment.remove(QString::fromStdString(name));
        else
            environment.insert(QString::fromStdString(name), QString::fromStdString(value));
    }
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(separateErrors ? QProcess::SeparateChannels
                                                 : QProcess::MergedChannels);
    process.start(QUILLBOX_PATH, Arguments(arguments));
    TQuillboxRun run;
    // Also false when the program could not be started. Either way the caller gets the untouched
    // result, with exit code -1 and no output.
    if (!process.waitForFinished(PatienceMilliseconds)) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    run.ExitCode = process.exitCode();
    run.Output = process.readAllStandardOutput().toStdString();
    if (separateErrors)
        run.Errors = process.readAllStandardError().toStdString();
    return run;
}

// The sections are appended unchanged, so they must bring their own headers and line ends.
std::string ComputerReport(const std::string& hostName, const std::string& userName,
                           const std::string& sections) {
    return "[General]\r\n UserName=" + userName + "\r\n HostName=" + hostName + "\r\n" + sections;
}

// The "drop" folder is not emptied, so a second call on the same program folder imports the
// earlier files again.
int ImportReports(const TProgramFolder& folder, const std::map<std::string, std::string>& reports) {
    const fs::path drop = folder.Path() / "drop";
    fs::create_directories(drop);
    for (const auto& [hostName, text] : reports)
        WriteFile(drop / (hostName + ".ini"), text);
    return RunQuillbox(folder, {"/import:" + drop.string()}).ExitCode;
}

// Meant for one call per folder: the copy has no overwrite option and throws on a template that is
// already there.
bool ImportWithTemplates(const TProgramFolder& folder,
                         const std::map<std::string, std::string>& reports) {
    if (ImportReports(folder, reports) != 0)
        return false;
    fs::copy(SourcePath("Templates"), folder.Home() / "Templates", fs::copy_options::recursive);
    return true;
}

TServiceProcess::TServiceProcess(const TProgramFolder& folder,
                                 const std::vector<std::string>& extraArguments) {
    // A configuration the test wrote beforehand is kept, and such a test must set port 0 itself.
    if (!fs::exists(folder.Home() / "Inventory.ini"))
        WriteFile(folder.Home() / "Inventory.ini", "[Config]\r\n Port=0\r\n");
    std::vector<std::string> arguments = {"/asservice"};
    arguments.insert(arguments.end(), extraArguments.begin(), extraArguments.end());
    Process.setProcessEnvironment(ProgramEnvironment(folder));
    Process.setProcessChannelMode(QProcess::MergedChannels);
    Process.start(QUILLBOX_PATH, Arguments(arguments));
    const std::string listening = "Receiving reports on port ";
    // Ends without Running when the service exits or stays silent for the whole limit. The search
    // runs over everything gathered so far, because a line can arrive in pieces: "port 40" read
    // first gives 40, and once "123" has followed, the next pass gives 40123.
    while (Process.waitForReadyRead(PatienceMilliseconds)) {
        Output += Process.readAll().toStdString();
        if (const std::size_t at = Output.find(listening); at != std::string::npos) {
            const std::size_t digits = at + listening.size();
            if (digits < Output.size() && std::isdigit(static_cast<unsigned char>(Output[digits])))
                ListeningPort = static_cast<quint16>(std::stoi(Output.substr(digits)));
        }
        if (Output.find("service started.") != std::string::npos) {
            Running = true;
            break;
        }
    }
}

// A test that leaves early through an ASSERT still leaves no service behind.
TServiceProcess::~TServiceProcess() {
    Kill();
}

// Does nothing once the process has ended, so the destructor may call it after Stop.
void TServiceProcess::Kill() {
    if (Process.state() != QProcess::NotRunning) {
        Process.kill();
        Process.waitForFinished();
    }
}

int TServiceProcess::Stop() {
    Process.terminate();
    return WaitForEnd();
}

int TServiceProcess::Signal(const std::string& name) {
    QProcess::execute("kill",
                      {QString::fromStdString("-" + name), QString::number(Process.processId())});
    return WaitForEnd();
}

// A child that hangs and one that dies from a signal both give -1, so 0 can only come from an
// orderly exit.
int TServiceProcess::WaitForEnd() {
    if (!Process.waitForFinished(PatienceMilliseconds)) {
        Process.kill();
        Process.waitForFinished();
        return -1;
    }
    Output += Process.readAll().toStdString();
    return Process.exitStatus() == QProcess::NormalExit ? Process.exitCode() : -1;
}

// Looks at the gathered log first, so text that came before the call counts too. The limit applies
// to each silence, not to the whole wait. When no more arrives, Log() fetches what is still
// buffered for a last look.
bool TServiceProcess::WaitForLog(const std::string& text) {
    while (Output.find(text) == std::string::npos) {
        if (!Process.waitForReadyRead(PatienceMilliseconds))
            return Log().find(text) != std::string::npos;
        Output += Process.readAll().toStdString();
    }
    return true;
}

std::string TServiceProcess::Log() {
    Output += Process.readAll().toStdString();
    return Output;
}

} // namespace quillery::test_support
