// The ODBC driver manager in standard C++: environment, connection and statement handles that
// free themselves, the diagnostics of a failed call as one text, time-outs, transactions and
// prepared statements whose values are bound as parameters, never written into the text.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quillery {

// What a call gives back: empty on success, else the driver's diagnostics joined.
using TOdbcError = std::string;

// The ODBC 3 environment; one per connection keeps connections independent.
class TOdbcEnvironment {
public:
    TOdbcEnvironment();
    ~TOdbcEnvironment();
    TOdbcEnvironment(const TOdbcEnvironment&) = delete;
    TOdbcEnvironment& operator=(const TOdbcEnvironment&) = delete;

    void* Handle() const { return Env; }
    // Why the handle could not be made; empty when it was.
    const TOdbcError& Problem() const { return Why; }

private:
    void* Env = nullptr;
    TOdbcError Why;
};

class TOdbcConnection {
public:
    TOdbcConnection();
    ~TOdbcConnection();
    TOdbcConnection(const TOdbcConnection&) = delete;
    TOdbcConnection& operator=(const TOdbcConnection&) = delete;

    // Connects without asking the user anything, giving up after the login time-out (seconds,
    // 0 for the driver's own).
    TOdbcError Connect(const std::string& connectionString, int loginTimeoutSeconds);
    void Disconnect();
    bool Connected() const { return IsConnected; }

    // Runs one statement without reading a result, in its own statement handle.
    TOdbcError Execute(std::string_view sql, int queryTimeoutSeconds);

    // Off: the statements that follow form a transaction until Commit or Rollback.
    TOdbcError SetAutoCommit(bool on);
    TOdbcError Commit();
    TOdbcError Rollback();

    // Whether the driver takes text parameters as UTF-16 rather than UTF-8.
    bool WideText() const { return Wide; }
    void* Handle() const { return Dbc; }

private:
    TOdbcError EndTransaction(short completion);

    TOdbcEnvironment Env;
    void* Dbc = nullptr;
    bool IsConnected = false;
    bool Wide = false;
};

// The diagnostics of a handle (SQL_HANDLE_ENV, _DBC or _STMT) joined line by line; the
// fallback when the driver left none.
TOdbcError OdbcDiagnostics(short handleType, void* handle, std::string_view fallback);

// One statement handle of a connection.
class TOdbcStatement {
public:
    TOdbcStatement(TOdbcConnection& connection, int queryTimeoutSeconds);
    ~TOdbcStatement();
    TOdbcStatement(const TOdbcStatement&) = delete;
    TOdbcStatement& operator=(const TOdbcStatement&) = delete;

    // Why the handle could not be made; empty when it was.
    const TOdbcError& Problem() const { return Why; }
    void* Handle() const { return Stmt; }

    TOdbcError ExecDirect(std::string_view sql);
    TOdbcError Prepare(std::string_view sql);
    // Runs the prepared statement with the parameters bound now.
    TOdbcError Execute();
    TOdbcError Diagnostics(std::string_view fallback) const;

private:
    void* Stmt = nullptr;
    TOdbcError Why;
};

} // namespace quillery
