// Load generator for Quillbox's receiving service: starts the built Quillbox headless in a
// folder of its own, has concurrent senders deliver realistic reports over loopback (optionally
// with hostile clients mixed in), measures reports per second and the service's peak memory, then
// stops it and checks that every computer's data file holds its last report and its history.
// With --records N the program folder starts with the data files of N computers (holding their
// first report), and the service's start-up time is measured too; the reports then go to those
// computers first. With --changed every computer has a data file before the start and every
// report sent changes it, so each one makes a history group and, with --mail-delay S, a
// notification to a loopback SMTP server that holds each reply S seconds; the service's peak
// thread count, the mails taken and the ones it dropped are printed then.
//
// Usage: ReportLoad [--hostile] [--keep] [--quillbox PATH] [--computers N] [--senders N]
//                   [--records N] [--reports N] [--changed] [--mail-delay S]
#include "bench/RealisticInventory.h"
#include "util/StringUtils.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace fs = std::filesystem;
using namespace quillery;
using TClock = std::chrono::steady_clock;

namespace {

constexpr const char* HostMark = "HOSTMARK00";
constexpr const char* AddressMark = "10.250.250.250";

struct TSettings {
    bool Hostile = false;
    bool Keep = false;
    std::string Quillbox;
    int Computers = 2000;
    int Senders = 64;
    // Data files in the folder before the service starts.
    int Records = 0;
    int ReportsPerComputer = 10;
    // Every report sent changes its computer's record.
    bool Changed = false;
    // Notifications on, to a server answering each command after this many seconds; below 0 off.
    double MailDelay = -1;
};

// A workstation's report of realistic size (80 devices over a dozen classes, 300 programs); the
// version adds one program per report and changes the user name every third report.
std::string ReportTemplate(int version) {
    TInventory inventory = RealisticInventory(HostMark, version);
    inventory.UserName = "Clerk " + std::to_string(version / 3);
    inventory.IPAddresses = AddressMark;
    return inventory.RenderReport();
}

std::string HostName(int computer) {
    char name[16];
    std::snprintf(name, sizeof name, "WS-%05d", computer);
    return name;
}

// Each computer has its own host name and address, so a report stored under the wrong computer
// shows in the comparison.
std::string ComputerReport(const std::string& model, int computer) {
    return ReplaceAll(ReplaceAll(model, HostMark, HostName(computer)), AddressMark,
                      "10." + std::to_string(computer / 256) + "." +
                          std::to_string(computer % 256) + ".1");
}

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

long StatusValue(const std::string& text, const std::string& name) {
    const std::size_t at = text.find("\n" + name + ":");
    return at == std::string::npos ? -1 : std::atol(text.c_str() + at + name.size() + 2);
}

int Occurrences(const std::string& text, const std::string& part) {
    int count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

int Connect(int port) {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        return -1;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

bool SendAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t sent = send(fd, data, size, MSG_NOSIGNAL);
        if (sent <= 0)
            return false;
        data += sent;
        size -= static_cast<std::size_t>(sent);
    }
    return true;
}

// Sends the report the way the agent does, closing its side at the end, and waits until the
// service closes the connection: it does so once the report is processed and saved.
bool Deliver(int port, const std::string& report) {
    const int fd = Connect(port);
    if (fd < 0)
        return false;
    bool delivered = SendAll(fd, report.data(), report.size()) && shutdown(fd, SHUT_WR) == 0;
    char buffer[256];
    while (delivered) {
        const ssize_t got = recv(fd, buffer, sizeof buffer, 0);
        if (got <= 0)
            break;
    }
    close(fd);
    return delivered;
}

// Quillbox running as the service in a temporary program folder.
class TService {
public:
    // seed writes the data files that are there before the service starts.
    TService(const TSettings& settings, const std::string& config,
             const std::function<void(const fs::path& inventory)>& seed)
        : Keep(settings.Keep) {
        char pattern[] = "/tmp/report-load.XXXXXX";
        Home = mkdtemp(pattern);
        fs::create_directories(Home / "Inventory");
        std::ofstream(Home / "Inventory.ini", std::ios::binary) << config;
        seed(Home / "Inventory");
        // The seeded files go to the disk now, not into the first flushes of the run.
        sync();
        const auto spawned = TClock::now();
        const std::string logPath = (Home / "service.log").string();
        const std::string homeVar = "QUILLERY_HOME=" + Home.string();
        std::vector<std::string> environment{homeVar};
        for (char** entry = environ; *entry != nullptr; ++entry)
            if (std::strncmp(*entry, "QUILLERY_HOME=", 14) != 0)
                environment.emplace_back(*entry);
        std::vector<char*> envp;
        for (auto& entry : environment)
            envp.push_back(entry.data());
        envp.push_back(nullptr);
        std::string program = settings.Quillbox;
        std::string mode = "/asservice";
        char* argv[] = {program.data(), mode.data(), nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 2, logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        if (posix_spawn(&Pid, program.c_str(), &actions, nullptr, argv, envp.data()) != 0)
            Pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        for (int tries = 0; Pid > 0 && tries < 6000 && Port == 0; ++tries) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            const std::string log = ReadAll(logPath);
            const std::size_t at = log.find("Receiving reports on port ");
            if (at != std::string::npos && log.find("service started") != std::string::npos) {
                Port = std::atoi(log.c_str() + at + 26);
                StartSeconds = std::chrono::duration<double>(TClock::now() - spawned).count();
            }
            if (waitpid(Pid, nullptr, WNOHANG) == Pid)
                Pid = -1;
        }
    }
    ~TService() {
        Stop();
        if (Keep)
            std::printf("  kept the program folder %s\n", Home.c_str());
        else
            fs::remove_all(Home);
    }

    bool Running() const { return Pid > 0; }

    // Peak resident memory in KiB, from the kernel's record of the process.
    long PeakKiB() const { return StatusValue(ReadAll(StatusPath()), "VmHWM"); }
    long Threads() const { return StatusValue(ReadAll(StatusPath()), "Threads"); }

    // SIGTERM saves what is changed in memory and ends the service.
    int Stop() {
        if (Pid <= 0)
            return ExitStatus;
        kill(Pid, SIGTERM);
        int status = 0;
        waitpid(Pid, &status, 0);
        Pid = -1;
        ExitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        return ExitStatus;
    }

    fs::path Home;
    int Port = 0;
    // From the spawn until the log said the service started, to the poll's 10 ms.
    double StartSeconds = 0;

private:
    fs::path StatusPath() const { return "/proc/" + std::to_string(Pid) + "/status"; }

    bool Keep;
    pid_t Pid = -1;
    int ExitStatus = -1;
};

// The mail tests' loopback SMTP server, each reply held by the delay, keeping every message as a
// file of its own.
class TSmtpSink {
public:
    explicit TSmtpSink(double delay) {
        char pattern[] = "/tmp/smtp-sink.XXXXXX";
        Folder = mkdtemp(pattern);
        const fs::path portFile = Folder / "port";
        std::string python = "/usr/bin/python3";
        std::vector<std::string> arguments{
            python,          SMTP_SERVER_PATH, "--port-file", portFile.string(),
            "--mail-folder", Folder.string(),  "--delay",     std::to_string(delay)};
        std::vector<char*> argv;
        for (std::string& argument : arguments)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        if (posix_spawn(&Pid, python.c_str(), &actions, nullptr, argv.data(), environ) != 0)
            Pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        for (int tries = 0; Pid > 0 && tries < 1000 && Port == 0; ++tries) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            if (fs::exists(portFile))
                Port = std::atoi(ReadAll(portFile).c_str());
        }
    }
    ~TSmtpSink() {
        Stop();
        fs::remove_all(Folder);
    }
    // Stops the server; the number of messages it took.
    long Stop() {
        if (Pid > 0) {
            kill(Pid, SIGTERM);
            waitpid(Pid, nullptr, 0);
            Pid = -1;
        }
        long messages = 0;
        for (const auto& entry : fs::directory_iterator(Folder))
            messages += entry.path().extension() == ".eml" ? 1 : 0;
        return messages;
    }

    int Port = 0;

private:
    fs::path Folder;
    pid_t Pid = -1;
};

// Section name to its entry lines, for texts in the report's and the data file's layout.
using TSections = std::map<std::string, std::string>;

TSections ParseSections(const std::string& text) {
    TSections sections;
    std::string* body = nullptr;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(at, end - at);
        at = end + 1;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.size() >= 2 && line.front() == '[' && line.back() == ']')
            body = &sections[line.substr(1, line.size() - 2)];
        else if (body != nullptr && !line.empty())
            *body += line + "\n";
    }
    return sections;
}

// The record's own sections: everything else in a data file is the inventory.
bool IsRecordSection(const std::string& name) {
    return name == "DateTime" || name.rfind("ICP", 0) == 0 || name.rfind("History", 0) == 0;
}

std::string EventsOfGroup(const TSections& file, int group) {
    std::string events;
    for (int m = 0;; ++m) {
        const auto event = file.find("History" + std::to_string(group) + "_" + std::to_string(m));
        if (event == file.end())
            return events;
        events += event->second;
    }
}

// The history, newest group first, holds one group per later report: the program it added and,
// every third report, the user name's change.
std::string HistoryProblem(const TSections& file, int reportsPerComputer) {
    int groups = 0;
    while (file.count("History" + std::to_string(groups)) != 0)
        ++groups;
    if (groups != reportsPerComputer - 1)
        return std::to_string(groups) + " history groups";
    for (int k = 0; k < groups; ++k) {
        const int version = reportsPerComputer - 1 - k;
        const std::string events = EventsOfGroup(file, k);
        if (events.find("NewValue=Application " + std::to_string(299 + version) + "\n") ==
            std::string::npos)
            return "history group " + std::to_string(k) + " lacks the added program";
        const bool userChanged = version % 3 == 0;
        const bool userEvent = events.find("OldValue=Clerk " + std::to_string(version / 3 - 1) +
                                           "\n") != std::string::npos;
        if (userChanged != userEvent)
            return "history group " + std::to_string(k) + " has the wrong user change";
    }
    return "";
}

struct TVerdict {
    int Verified = 0;
    int Missing = 0;
    int WrongInventory = 0;
    int ShortHistory = 0;
    std::string FirstProblem;
};

// Every computer's file holds its last report and one history group per changed report.
TVerdict Verify(const fs::path& folder, const std::vector<std::string>& models, int computers) {
    const int reportsPerComputer = static_cast<int>(models.size());
    TVerdict verdict;
    auto note = [&](const std::string& problem) {
        if (verdict.FirstProblem.empty())
            verdict.FirstProblem = problem;
    };
    for (int computer = 0; computer < computers; ++computer) {
        const fs::path path = folder / (HostName(computer) + ".ini");
        if (!fs::exists(path)) {
            ++verdict.Missing;
            note("no data file " + path.string());
            continue;
        }
        const TSections file = ParseSections(ReadAll(path));
        const TSections expected = ParseSections(ComputerReport(models.back(), computer));
        TSections inventory;
        for (const auto& [name, body] : file)
            if (!IsRecordSection(name))
                inventory.emplace(name, body);
        if (inventory != expected) {
            ++verdict.WrongInventory;
            note("inventory differs from the last report in " + path.string());
            continue;
        }
        const std::string problem = HistoryProblem(file, reportsPerComputer);
        if (!problem.empty()) {
            ++verdict.ShortHistory;
            note(path.string() + ": " + problem);
            continue;
        }
        ++verdict.Verified;
    }
    return verdict;
}

// Files the hostile host names could have put outside the data files: anywhere in the program
// folder but its own files and the computers' data files, and where "/etc/x" or "../x" lead.
std::vector<std::string> StrayFiles(const fs::path& home) {
    std::vector<std::string> stray;
    for (const auto& entry : fs::recursive_directory_iterator(home)) {
        const fs::path relative = fs::relative(entry.path(), home);
        const std::string name = relative.string();
        if (name == "Inventory" || name == "Inventory.ini" || name == "service.log")
            continue;
        const bool dataFile = relative.parent_path() == "Inventory" && entry.is_regular_file() &&
                              relative.filename().string().rfind("WS-", 0) == 0 &&
                              relative.extension() == ".ini";
        if (!dataFile)
            stray.push_back(name);
    }
    for (const fs::path& outside : {fs::path("/etc/x.ini"), home.parent_path() / "x.ini"})
        if (fs::exists(outside))
            stray.push_back(outside.string());
    return stray;
}

// Hostile clients, each kind in turn, until the good senders are done.
struct THostileCounts {
    std::atomic<long> Garbage{0}, Huge{0}, Stalled{0}, DroppedIdle{0}, ClosedAtOnce{0},
        PathNames{0};
};

void HostileClient(int index, int port, const std::atomic<bool>& stop, const std::string& model,
                   THostileCounts& counts) {
    std::mt19937 random(static_cast<unsigned>(index));
    std::vector<int> stalled;
    const char* pathNames[] = {"../x", "/etc/x", "..\\x", "a/../../x", "..", "x/y", "C:\\x"};
    std::string garbage(64 * 1024, '\0');
    for (int round = 0; !stop && round < 100000; ++round) {
        switch ((index + round) % 5) {
        case 0: {
            for (auto& byte : garbage)
                byte = static_cast<char>(random());
            Deliver(port, garbage);
            ++counts.Garbage;
            break;
        }
        case 1:
            // Ten MB, above the 8 MB report limit: only a few at a time, they are costly.
            if (index < 2) {
                const int fd = Connect(port);
                if (fd >= 0) {
                    std::string chunk(1 << 20, 'A');
                    for (int i = 0; i < 10 && SendAll(fd, chunk.data(), chunk.size()); ++i) {
                    }
                    close(fd);
                    ++counts.Huge;
                }
            }
            break;
        case 2:
            // Held open without a byte until the run ends or the service drops it; a dropped
            // one is replaced.
            std::erase_if(stalled, [&](int fd) {
                char byte;
                const ssize_t got = recv(fd, &byte, 1, MSG_DONTWAIT);
                if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
                    return false;
                close(fd);
                ++counts.DroppedIdle;
                return true;
            });
            if (stalled.size() < 8) {
                const int fd = Connect(port);
                if (fd >= 0) {
                    stalled.push_back(fd);
                    ++counts.Stalled;
                }
            }
            break;
        case 3: {
            const int fd = Connect(port);
            if (fd >= 0) {
                close(fd);
                ++counts.ClosedAtOnce;
            }
            break;
        }
        case 4: {
            std::string report = model;
            report = ReplaceAll(report, HostMark, pathNames[round % std::size(pathNames)]);
            Deliver(port, report);
            ++counts.PathNames;
            break;
        }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    for (const int fd : stalled)
        close(fd);
}

int Run(const TSettings& settings) {
    if (DeviceClassTable().Count() == 0)
        RegisterAgentDeviceClasses(DeviceClassTable());
    // With changed reports the data files hold version 0 and the reports sent begin at 1.
    const int firstVersion = settings.Changed ? 1 : 0;
    std::vector<std::string> models;
    for (int version = 0; version < firstVersion + settings.ReportsPerComputer; ++version)
        models.push_back(ReportTemplate(version));
    const int records =
        settings.Changed ? std::max(settings.Records, settings.Computers) : settings.Records;

    std::string config = "[Config]\r\n Port=0\r\n";
    if (settings.Hostile)
        config += " IdleTimeout=3\r\n";
    std::unique_ptr<TSmtpSink> sink;
    if (settings.MailDelay >= 0) {
        sink = std::make_unique<TSmtpSink>(settings.MailDelay);
        if (sink->Port == 0) {
            std::printf("The SMTP server did not start\n");
            return 1;
        }
        config += " SendEMail=1\r\n [Emails]\r\n  Count=1\r\n  Item0=admin@example.org\r\n"
                  "[EMail]\r\n SMPTAddress=127.0.0.1:" +
                  std::to_string(sink->Port) + "\r\n";
    }
    // A computer's first report, stored as its data file, is what its first report then brings
    // again: no history group comes of it, and the verdict stays the same.
    TService service(settings, config, [&](const fs::path& inventory) {
        for (int computer = 0; computer < records; ++computer)
            std::ofstream(inventory / (HostName(computer) + ".ini"), std::ios::binary)
                << ComputerReport(models.front(), computer);
    });
    if (!service.Running() || service.Port == 0) {
        std::printf("Quillbox did not start receiving:\n%s\n",
                    ReadAll(service.Home / "service.log").c_str());
        return 1;
    }
    const int port = service.Port;
    const int reports = settings.Computers * settings.ReportsPerComputer;
    const long ownThreads = service.Threads();
    std::printf("Start-up with %d data files: %.2f s\n", records, service.StartSeconds);
    std::printf("%s run: %d senders, %d reports for %d computers (%zu bytes each), port %d\n",
                settings.Hostile ? "Hostile" : "Clean", settings.Senders, reports,
                settings.Computers, models.front().size(), port);

    // Sender s delivers for computers s, s + senders, ...: round by round, so each computer's
    // reports arrive one after another and the last one sent is the last one stored.
    std::atomic<int> failed{0};
    std::atomic<bool> stop{false};
    THostileCounts hostile;
    std::vector<std::thread> hostileThreads;
    if (settings.Hostile)
        for (int i = 0; i < 8; ++i)
            hostileThreads.emplace_back(HostileClient, i, port, std::cref(stop),
                                        std::cref(models.front()), std::ref(hostile));
    std::atomic<bool> sendersDone{false};
    long peakThreads = ownThreads;
    std::thread threadWatch([&] {
        while (!sendersDone) {
            peakThreads = std::max(peakThreads, service.Threads());
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    });
    const auto start = TClock::now();
    std::vector<std::thread> senders;
    for (int s = 0; s < settings.Senders; ++s)
        senders.emplace_back([&, s] {
            for (int version = firstVersion; version < static_cast<int>(models.size()); ++version)
                for (int computer = s; computer < settings.Computers; computer += settings.Senders)
                    if (!Deliver(port, ComputerReport(models[version], computer)))
                        ++failed;
        });
    for (auto& sender : senders)
        sender.join();
    const double seconds = std::chrono::duration<double>(TClock::now() - start).count();
    stop = true;
    for (auto& thread : hostileThreads)
        thread.join();
    sendersDone = true;
    threadWatch.join();
    peakThreads = std::max(peakThreads, service.Threads());
    const long peak = service.PeakKiB();
    const auto stopping = TClock::now();
    const int exitStatus = service.Stop();
    const double stopSeconds = std::chrono::duration<double>(TClock::now() - stopping).count();

    const TVerdict verdict = Verify(service.Home / "Inventory", models, settings.Computers);
    std::printf("  wall time:        %.2f s (first connect until the last report was saved)\n",
                seconds);
    std::printf("  throughput:       %.0f reports/s\n", reports / seconds);
    std::printf("  peak memory:      %.1f MiB (VmHWM)\n", peak / 1024.0);
    std::printf("  failed sends:     %d\n", failed.load());
    std::printf("  service exit:     %d\n", exitStatus);
    std::printf("  threads:          peak %ld, %ld once started\n", peakThreads, ownThreads);
    std::printf("  stop:             %.2f s (SIGTERM until the service ended)\n", stopSeconds);
    if (sink) {
        const std::string log = ReadAll(service.Home / "service.log");
        std::printf("  mail:             %ld taken by the server (replies held %.1f s), %d dropped "
                    "and %d failed as the log tells\n",
                    sink->Stop(), settings.MailDelay, Occurrences(log, "dropped: too many"),
                    Occurrences(log, "SMTP server error") + Occurrences(log, "Unable to"));
    }
    if (settings.Hostile) {
        std::printf("  hostile clients:  %ld garbage, %ld 10 MB streams, %ld stalled (%ld dropped "
                    "by the service when idle), %ld closed at once, %ld path-like host names\n",
                    hostile.Garbage.load(), hostile.Huge.load(), hostile.Stalled.load(),
                    hostile.DroppedIdle.load(), hostile.ClosedAtOnce.load(),
                    hostile.PathNames.load());
        const auto stray = StrayFiles(service.Home);
        std::printf("  written outside Inventory: %zu file(s)\n", stray.size());
        for (const auto& file : stray)
            std::printf("    %s\n", file.c_str());
    }
    std::size_t dataFiles = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(service.Home / "Inventory"))
        ++dataFiles;
    std::printf("  data files:       %zu\n", dataFiles);
    std::printf("  verified: %d of %d computers\n", verdict.Verified, settings.Computers);
    if (!verdict.FirstProblem.empty())
        std::printf("  missing %d, wrong inventory %d, short history %d; first: %s\n",
                    verdict.Missing, verdict.WrongInventory, verdict.ShortHistory,
                    verdict.FirstProblem.c_str());
    return verdict.Verified == settings.Computers ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    TSettings settings;
    settings.Quillbox =
        (fs::canonical("/proc/self/exe").parent_path().parent_path() / "admin/app/Quillbox")
            .string();
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--hostile")
            settings.Hostile = true;
        else if (arg == "--keep")
            settings.Keep = true;
        else if (arg == "--quillbox" && i + 1 < argc)
            settings.Quillbox = argv[++i];
        else if (arg == "--computers" && i + 1 < argc)
            settings.Computers = std::max(1, std::atoi(argv[++i]));
        else if (arg == "--senders" && i + 1 < argc)
            settings.Senders = std::max(1, std::atoi(argv[++i]));
        else if (arg == "--records" && i + 1 < argc)
            settings.Records = std::max(0, std::atoi(argv[++i]));
        else if (arg == "--reports" && i + 1 < argc)
            settings.ReportsPerComputer = std::max(1, std::atoi(argv[++i]));
        else if (arg == "--changed")
            settings.Changed = true;
        else if (arg == "--mail-delay" && i + 1 < argc) {
            settings.MailDelay = std::max(0.0, std::atof(argv[++i]));
            settings.Changed = true;
        } else {
            std::fprintf(
                stderr,
                "usage: %s [--hostile] [--keep] [--quillbox PATH] [--computers N] [--senders N] "
                "[--records N] [--reports N] [--changed] [--mail-delay S]\n",
                argv[0]);
            return 2;
        }
    }
    return Run(settings);
}
