// A PostgreSQL server for tests: a fresh cluster in a scratch folder, listening on 127.0.0.1 on
// a free port with trust authentication for the user "quillery", stopped and removed with the
// object. Run as root, the cluster belongs to the "postgres" account (the server refuses root).
#pragma once

#include "support/Process.h"
#include "support/Scratch.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quillery::test_support {

class TPostgresServer {
public:
    // Starts the server; Running() tells whether it came up, Problem() why not.
    TPostgresServer();
    ~TPostgresServer();
    TPostgresServer(const TPostgresServer&) = delete;
    TPostgresServer& operator=(const TPostgresServer&) = delete;

    bool Running() const { return Started; }
    const std::string& Problem() const { return Why; }
    std::uint16_t Port() const { return ListenPort; }
    static constexpr const char* User = "quillery";

    // Makes an empty database of that name.
    bool CreateDatabase(const std::string& name);
    // psql on the database with ON_ERROR_STOP, without a start-up file, unaligned output with
    // "|" between fields and no footers; the extra arguments follow (-f FILE, -c SQL ...).
    TProgramRun Psql(const std::string& database, const std::vector<std::string>& arguments) const;
    // The single value a query gives, or none when it failed.
    std::optional<std::string> QueryValue(const std::string& database,
                                          const std::string& sql) const;
    // An ODBC connection string for the PostgreSQL Unicode driver.
    std::string OdbcConnectionString(const std::string& database) const;

private:
    TProgramRun Tool(const std::string& name, const std::vector<std::string>& arguments) const;

    TScratchFolder Folder{"postgres"};
    std::string BinFolder;
    std::uint16_t ListenPort = 0;
    bool Started = false;
    std::string Why;
};

// The folder of the server's programs (initdb, pg_ctl), newest version first; empty when
// PostgreSQL is not installed.
std::string PostgresBinFolder();

} // namespace quillery::test_support
