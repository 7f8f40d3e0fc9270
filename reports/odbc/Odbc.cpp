/*
 * Wraps ODBC handles in classes that free them and turns failed calls into text. A connection
 * contains its own environment, and a statement can be made only on a connection that Connect has
 * opened. Constructors cannot return an error, so the environment and the statement keep theirs in
 * Why, and later calls or Problem report it. Statements should be destroyed before their
 * connection disconnects, because SQLDisconnect drops the statement handles still allocated on it.
 */
#include "reports/odbc/Odbc.h"

#include <sql.h>
#include <sqlext.h>

#include <string>

namespace quillery {

namespace {

bool Succeeded(SQLRETURN result) {
    return result == SQL_SUCCESS || result == SQL_SUCCESS_WITH_INFO;
}

// The C interface asks for a non-const pointer even for input. A string_view need not end in a
// zero, so callers pass the length along with it.
SQLCHAR* Chars(std::string_view text) {
    return reinterpret_cast<SQLCHAR*>(const_cast<char*>(text.data()));
}

} // namespace

TOdbcError OdbcDiagnostics(short handleType, void* handle, std::string_view fallback) {
    std::string text;
    // Diagnostic records are numbered from 1, and the first number without a record ends the loop.
    // They have to be read before the next call on the same handle, which discards them.
    for (SQLSMALLINT record = 1;; ++record) {
        SQLCHAR state[SQL_SQLSTATE_SIZE + 1] = {};
        SQLINTEGER native = 0;
        SQLCHAR message[SQL_MAX_MESSAGE_LENGTH] = {};
        SQLSMALLINT length = 0;
        const SQLRETURN result = SQLGetDiagRec(handleType, handle, record, state, &native, message,
                                               sizeof message, &length);
        // A message longer than the buffer comes back cut with SQL_SUCCESS_WITH_INFO, which counts
        // as success, so the shortened text is kept.
        if (!Succeeded(result))
            break;
        if (!text.empty())
            text += "\r\n";
        text += reinterpret_cast<const char*>(message);
        text += " (SQLSTATE ";
        text += reinterpret_cast<const char*>(state);
        text += ")";
    }
    return text.empty() ? std::string(fallback) : text;
}

TOdbcEnvironment::TOdbcEnvironment() {
    SQLHENV env = SQL_NULL_HENV;
    if (!Succeeded(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env))) {
        Why = "The ODBC driver manager could not make an environment";
        return;
    }
    // Stored before the version is requested, so the destructor frees the handle even when the
    // request is refused. The version has to be set before a connection handle can be allocated
    // from the environment.
    Env = env;
    if (!Succeeded(SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION,
                                 reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0)))
        Why = OdbcDiagnostics(SQL_HANDLE_ENV, env, "The ODBC driver manager refused ODBC 3");
}

TOdbcEnvironment::~TOdbcEnvironment() {
    if (Env)
        SQLFreeHandle(SQL_HANDLE_ENV, Env);
}

// A failure here leaves Dbc null without a message; Connect finds that out and reports the reason
// from the environment.
TOdbcConnection::TOdbcConnection() {
    if (!Env.Problem().empty())
        return;
    SQLHDBC dbc = SQL_NULL_HDBC;
    if (Succeeded(SQLAllocHandle(SQL_HANDLE_DBC, Env.Handle(), &dbc)))
        Dbc = dbc;
}

// ODBC wants handles freed from the inside out: disconnect, then the connection handle, then the
// environment, which as a member is destroyed after this body.
TOdbcConnection::~TOdbcConnection() {
    Disconnect();
    if (Dbc)
        SQLFreeHandle(SQL_HANDLE_DBC, Dbc);
}

TOdbcError TOdbcConnection::Connect(const std::string& connectionString, int loginTimeoutSeconds) {
    if (!Env.Problem().empty())
        return Env.Problem();
    if (!Dbc)
        return OdbcDiagnostics(SQL_HANDLE_ENV, Env.Handle(),
                               "The ODBC driver manager could not make a connection");
    // Lets one object be connected again with another string. The login time-out comes next
    // because it governs the connection attempt itself and would have no effect on it afterwards.
    Disconnect();
    if (loginTimeoutSeconds > 0)
        SQLSetConnectAttr(Dbc, SQL_ATTR_LOGIN_TIMEOUT,
                          reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(loginTimeoutSeconds)),
                          0);
    SQLSMALLINT outLength = 0;
    const SQLRETURN result = SQLDriverConnect(Dbc, nullptr, Chars(connectionString),
                                              static_cast<SQLSMALLINT>(connectionString.size()),
                                              nullptr, 0, &outLength, SQL_DRIVER_NOPROMPT);
    if (!Succeeded(result))
        return OdbcDiagnostics(SQL_HANDLE_DBC, Dbc, "The driver refused the connection");
    IsConnected = true;
    SQLCHAR driver[256] = {};
    SQLSMALLINT length = 0;
    if (Succeeded(SQLGetInfo(Dbc, SQL_DRIVER_NAME, driver, sizeof driver, &length))) {
        // The PostgreSQL Unicode driver reads narrow texts in the locale's character set,
        // which need not be UTF-8; its wide texts are always UTF-16.
        const std::string name = reinterpret_cast<const char*>(driver);
        // A substring test, so a library name such as "psqlodbcw.so" matches whatever its suffix.
        Wide = name.find("psqlodbcw") != std::string::npos;
    }
    return {};
}

void TOdbcConnection::Disconnect() {
    // Without a connection this does nothing, so Connect and the destructor can call it
    // unconditionally.
    if (!IsConnected)
        return;
    SQLDisconnect(Dbc);
    IsConnected = false;
}

// The statement handle lives only for this call; any diagnostics are already copied into the
// returned string when it is freed.
TOdbcError TOdbcConnection::Execute(std::string_view sql, int queryTimeoutSeconds) {
    TOdbcStatement statement(*this, queryTimeoutSeconds);
    if (!statement.Problem().empty())
        return statement.Problem();
    return statement.ExecDirect(sql);
}

TOdbcError TOdbcConnection::SetAutoCommit(bool on) {
    const SQLRETURN result = SQLSetConnectAttr(
        Dbc, SQL_ATTR_AUTOCOMMIT,
        reinterpret_cast<SQLPOINTER>(on ? SQL_AUTOCOMMIT_ON : SQL_AUTOCOMMIT_OFF), SQL_IS_UINTEGER);
    return Succeeded(result) ? TOdbcError{}
                             : OdbcDiagnostics(SQL_HANDLE_DBC, Dbc, "Unable to set auto-commit");
}

TOdbcError TOdbcConnection::EndTransaction(short completion) {
    // Given a connection handle, SQLEndTran ends the work of this connection alone; an environment
    // handle would cover all of its connections.
    const SQLRETURN result = SQLEndTran(SQL_HANDLE_DBC, Dbc, completion);
    return Succeeded(result)
               ? TOdbcError{}
               : OdbcDiagnostics(SQL_HANDLE_DBC, Dbc, "Unable to end the transaction");
}

TOdbcError TOdbcConnection::Commit() {
    return EndTransaction(SQL_COMMIT);
}

TOdbcError TOdbcConnection::Rollback() {
    return EndTransaction(SQL_ROLLBACK);
}

// On failure Stmt stays null and Why holds the reason, which ExecDirect and Prepare return instead
// of calling the driver.
TOdbcStatement::TOdbcStatement(TOdbcConnection& connection, int queryTimeoutSeconds) {
    SQLHSTMT stmt = SQL_NULL_HSTMT;
    if (!connection.Connected()) {
        Why = "Not connected";
        return;
    }
    if (!Succeeded(SQLAllocHandle(SQL_HANDLE_STMT, connection.Handle(), &stmt))) {
        Why = OdbcDiagnostics(SQL_HANDLE_DBC, connection.Handle(),
                              "The driver could not make a statement");
        return;
    }
    Stmt = stmt;
    // Zero or less leaves the driver's own time-out in force.
    if (queryTimeoutSeconds > 0)
        SQLSetStmtAttr(Stmt, SQL_ATTR_QUERY_TIMEOUT,
                       reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(queryTimeoutSeconds)), 0);
}

TOdbcStatement::~TOdbcStatement() {
    if (Stmt)
        SQLFreeHandle(SQL_HANDLE_STMT, Stmt);
}

TOdbcError TOdbcStatement::Diagnostics(std::string_view fallback) const {
    return OdbcDiagnostics(SQL_HANDLE_STMT, Stmt, fallback);
}

TOdbcError TOdbcStatement::ExecDirect(std::string_view sql) {
    if (!Stmt)
        return Why;
    const SQLRETURN result = SQLExecDirect(Stmt, Chars(sql), static_cast<SQLINTEGER>(sql.size()));
    // A statement that changed no row (a DELETE of nothing) gives SQL_NO_DATA.
    if (Succeeded(result) || result == SQL_NO_DATA)
        return {};
    return Diagnostics("The statement failed");
}

TOdbcError TOdbcStatement::Prepare(std::string_view sql) {
    if (!Stmt)
        return Why;
    const SQLRETURN result = SQLPrepare(Stmt, Chars(sql), static_cast<SQLINTEGER>(sql.size()));
    return Succeeded(result) ? TOdbcError{} : Diagnostics("The statement could not be prepared");
}

// May be called again and again after one Prepare: the driver reads the bound buffers anew at each
// execution.
TOdbcError TOdbcStatement::Execute() {
    const SQLRETURN result = SQLExecute(Stmt);
    if (Succeeded(result) || result == SQL_NO_DATA)
        return {};
    return Diagnostics("The statement failed");
}

} // namespace quillery
