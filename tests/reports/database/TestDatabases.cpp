/*
 * Reads a test database back through its own command-line program, sqlite3 or psql, so that what
 * ODBC wrote is checked by another route. NewDatabase remembers the file or name it made and Rows
 * queries that one, so NewDatabase has to run before Rows or Count. SQLite objects keep their
 * files in a scratch folder of their own, while PostgreSQL objects share one server that lives
 * until the program ends.
 */
#include "reports/database/TestDatabases.h"

#include "support/PostgresServer.h"
#include "support/Process.h"

#include <sstream>

namespace quillery::test_support {

namespace {

// A failed run gives one line starting with "error:", which Count looks for; a successful run
// without output gives no lines at all.
std::vector<std::string> Lines(const TProgramRun& run) {
    std::vector<std::string> lines;
    if (run.ExitCode != 0) {
        lines.push_back("error: " + run.Output);
        return lines;
    }
    std::istringstream stream(run.Output);
    for (std::string line; std::getline(stream, line);)
        lines.push_back(line);
    return lines;
}

class TSqliteDatabase : public TTestDatabase {
public:
    std::string Unavailable() const override {
        return FindProgramOnPath("sqlite3").empty() ? "sqlite3 is not installed" : "";
    }
    std::string NewDatabase() override {
        File = (Folder / ("export" + std::to_string(++Made) + ".db")).string();
        return "DRIVER=SQLite3;Database=" + File;
    }
    std::vector<std::string> Rows(const std::string& sql) const override {
        return SqliteRows(File, sql);
    }

private:
    TScratchFolder Folder{"sqlite-export"};
    std::string File;
    int Made = 0;
};

// One server for every test of the program: it takes about a second to start.
TPostgresServer& SharedServer() {
    static TPostgresServer server;
    return server;
}

class TPostgresDatabase : public TTestDatabase {
public:
    std::string Unavailable() const override {
        if (PostgresBinFolder().empty())
            return "PostgreSQL is not installed";
        // Checked second, because SharedServer makes the server on its first call.
        return SharedServer().Running() ? "" : SharedServer().Problem();
    }
    std::string NewDatabase() override {
        // Static, unlike the SQLite counter: the objects share one server, where a second
        // "export1" would clash with the first.
        static int made = 0;
        Name = "export" + std::to_string(++made);
        SharedServer().CreateDatabase(Name);
        return SharedServer().OdbcConnectionString(Name);
    }
    std::vector<std::string> Rows(const std::string& sql) const override {
        return Lines(SharedServer().Psql(Name, {"-t", "-P", "null=NULL", "-c", sql}));
    }

private:
    std::string Name;
};

} // namespace

int TTestDatabase::Count(const std::string& table) const {
    const std::vector<std::string> rows = Rows("SELECT COUNT(*) FROM " + table);
    // A missing table makes the query fail, so its "error:" line gives -1, while the single row
    // "3" gives 3.
    return rows.size() == 1 && rows[0].rfind("error:", 0) != 0 ? std::stoi(rows[0]) : -1;
}

std::string KindName(TTestDatabaseKind kind) {
    return kind == TTestDatabaseKind::SQLite ? "SQLite" : "PostgreSQL";
}

std::unique_ptr<TTestDatabase> MakeTestDatabase(TTestDatabaseKind kind) {
    if (kind == TTestDatabaseKind::SQLite)
        return std::make_unique<TSqliteDatabase>();
    return std::make_unique<TPostgresDatabase>();
}

std::vector<std::string> SqliteRows(const std::string& file, const std::string& sql) {
    return Lines(RunProgram(
        FindProgramOnPath("sqlite3"),
        {"-batch", "-noheader", "-separator", "|", "-nullvalue", "NULL", file, sql}, {}));
}

} // namespace quillery::test_support
