/*
 * Sets up a throwaway PostgreSQL cluster and gives access to it through the server's own programs
 * and psql. The constructor finds the programs, runs initdb, then starts the server with pg_ctl; a
 * step that fails leaves its reason in Why and Started false. Tool runs the server's programs
 * under the right account, while Psql connects over TCP as the test user and carries
 * CreateDatabase and QueryValue. The destructor stops the server before the scratch folder, a
 * member, is removed.
 */
#include "support/PostgresServer.h"

#include "support/LoopbackListener.h"

#include <algorithm>
#include <filesystem>
#include <unistd.h>

namespace quillery::test_support {

namespace {

namespace fs = std::filesystem;

std::string DataFolder(const TScratchFolder& folder) {
    return (folder / "data").string();
}

} // namespace

std::string PostgresBinFolder() {
    std::vector<fs::path> found;
    std::error_code error;
    // With the error code, a missing folder gives an empty loop instead of an exception, and so an
    // empty result.
    for (const auto& entry : fs::directory_iterator("/usr/lib/postgresql", error))
        if (fs::exists(entry.path() / "bin" / "initdb"))
            found.push_back(entry.path() / "bin");
    if (found.empty())
        return {};
    // Compares the version folders as numbers, which puts 16 before 9; as text "9" would come
    // first. The folder names have to begin with a number.
    std::sort(found.begin(), found.end(), [](const fs::path& a, const fs::path& b) {
        return std::stoi(a.parent_path().filename().string()) >
               std::stoi(b.parent_path().filename().string());
    });
    return found.front().string();
}

TProgramRun TPostgresServer::Tool(const std::string& name,
                                  const std::vector<std::string>& arguments) const {
    const std::string program = BinFolder + "/" + name;
    // The server's programs refuse to run as root, so root goes through runuser to the postgres
    // account. Other users run them directly and own the cluster themselves.
    if (::geteuid() != 0)
        return RunProgram(program, arguments, {});
    std::vector<std::string> wrapped{"-u", "postgres", "--", program};
    wrapped.insert(wrapped.end(), arguments.begin(), arguments.end());
    return RunProgram("/usr/sbin/runuser", wrapped, {});
}

TPostgresServer::TPostgresServer() {
    BinFolder = PostgresBinFolder();
    if (BinFolder.empty() || FindProgramOnPath("psql").empty()) {
        Why = "PostgreSQL is not installed (scripts/setup installs it)";
        return;
    }
    if (::geteuid() == 0) {
        // The scratch folder's parents are open to all; the cluster's own folder is the
        // server account's.
        fs::permissions(Folder.Path(),
                        fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
        // initdb runs as postgres and makes the data folder in here, and the server writes its log
        // beside it, so that account must own the scratch folder.
        const TProgramRun owner =
            RunProgram("/bin/chown", {"postgres:postgres", Folder.Path().string()}, {});
        if (owner.ExitCode != 0) {
            Why = "cannot give the cluster folder to postgres: " + owner.Output;
            return;
        }
    }
    const TProgramRun init = Tool("initdb", {"-D", DataFolder(Folder), "-U", User, "-A", "trust",
                                             "-E", "UTF8", "--locale=C", "--no-sync"});
    if (init.ExitCode != 0) {
        Why = "initdb failed: " + init.Output;
        return;
    }
    // A port free a moment ago may be taken by then; a few tries.
    for (int attempt = 0; attempt < 5 && !Started; ++attempt) {
        // Each try takes a new port, as another process may bind the old one between its release
        // and the server's start.
        ListenPort = ClosedLoopbackPort();
        const std::string options =
            "-c listen_addresses=127.0.0.1 -c port=" + std::to_string(ListenPort) +
            " -c unix_socket_directories='' -c fsync=off";
        // With -w pg_ctl returns only when the server accepts connections or the 60 seconds are
        // over, so its exit code tells whether the server is usable.
        const TProgramRun start =
            Tool("pg_ctl", {"-D", DataFolder(Folder), "-l", (Folder / "server.log").string(), "-o",
                            options, "-w", "-t", "60", "start"});
        Started = start.ExitCode == 0;
        // The text of a failed try stays in Why even when a later one succeeds; Started is what
        // decides.
        if (!Started)
            Why = "pg_ctl start failed: " + start.Output + Folder.Read("server.log");
    }
}

TPostgresServer::~TPostgresServer() {
    // An immediate stop skips the orderly shutdown, which a cluster about to be deleted does not
    // need.
    if (Started)
        Tool("pg_ctl", {"-D", DataFolder(Folder), "-m", "immediate", "-w", "stop"});
}

bool TPostgresServer::CreateDatabase(const std::string& name) {
    // A new database has to be created from an existing one, here "postgres", which initdb makes.
    // The quotes keep the name's upper and lower case.
    return Psql("postgres", {"-c", "CREATE DATABASE \"" + name + "\""}).ExitCode == 0;
}

TProgramRun TPostgresServer::Psql(const std::string& database,
                                  const std::vector<std::string>& arguments) const {
    std::vector<std::string> all{"-X", "-q",  "-h", "127.0.0.1", "-p", std::to_string(ListenPort),
                                 "-U", User,  "-d", database,    "-v", "ON_ERROR_STOP=1",
                                 "-A", "-F|", "-P", "footer=off"};
    all.insert(all.end(), arguments.begin(), arguments.end());
    return RunProgram(FindProgramOnPath("psql"), all, {{"PGCONNECT_TIMEOUT", "10"}});
}

std::optional<std::string> TPostgresServer::QueryValue(const std::string& database,
                                                       const std::string& sql) const {
    TProgramRun run = Psql(database, {"-t", "-c", sql});
    if (run.ExitCode != 0)
        return std::nullopt;
    // psql ends the value with a line feed, so "5\n" becomes "5". A query without rows gives an
    // empty string, not none.
    while (!run.Output.empty() && (run.Output.back() == '\n' || run.Output.back() == '\r'))
        run.Output.pop_back();
    return run.Output;
}

std::string TPostgresServer::OdbcConnectionString(const std::string& database) const {
    return "DRIVER={PostgreSQL Unicode};Server=127.0.0.1;Port=" + std::to_string(ListenPort) +
           ";Database=" + database + ";Uid=" + User + ";Pwd=;";
}

} // namespace quillery::test_support
