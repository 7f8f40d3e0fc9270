// The databases the export's tests write into: a SQLite file through the SQLite3 ODBC driver,
// or a database of a PostgreSQL server on loopback started once for the whole test program.
// Each gives a fresh empty database and reads rows back with the database's own shell.
#pragma once

#include "support/Scratch.h"

#include <memory>
#include <string>
#include <vector>

namespace quillery::test_support {

class TTestDatabase {
public:
    virtual ~TTestDatabase() = default;
    // Why this kind of database cannot be tested here; empty when it can.
    virtual std::string Unavailable() const = 0;
    // The connection string of a new empty database.
    virtual std::string NewDatabase() = 0;
    // The rows of a query on the last new database, one line each with "|" between fields and
    // NULL as "NULL"; a failed query gives one line starting with "error:".
    virtual std::vector<std::string> Rows(const std::string& sql) const = 0;
    // The row count of the table, -1 when it does not exist.
    int Count(const std::string& table) const;
};

enum class TTestDatabaseKind { SQLite, PostgreSQL };
std::string KindName(TTestDatabaseKind kind);

std::unique_ptr<TTestDatabase> MakeTestDatabase(TTestDatabaseKind kind);

// The SQLite file of a connection string made by a SQLite test database.
std::vector<std::string> SqliteRows(const std::string& file, const std::string& sql);

} // namespace quillery::test_support
