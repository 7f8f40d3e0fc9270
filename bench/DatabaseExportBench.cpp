// The database export of 2,000 computers with 300 programs each (about 770,000 rows) into a
// SQLite file and into a PostgreSQL server on loopback, beside loading the SQL script export of
// the same records with sqlite3 and psql. Prints rows, time and rows per second of each.
//
// Usage: DatabaseExportBench [computers]
#include "bench/RealisticInventory.h"
#include "database/departments/Departments.h"
#include "database/properties/ICPEditors.h"
#include "database/properties/Journals.h"
#include "database/records/InventoryDatas.h"
#include "reports/database/DatabaseWriter.h"
#include "reports/sql/SqlScript.h"
#include "support/Files.h"
#include "support/Fixtures.h"
#include "support/PostgresServer.h"
#include "support/Process.h"
#include "support/Scratch.h"
#include "util/DateTimeText.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>

using namespace quillery;

namespace {

// Makes the records in memory once and sends them through four timed steps: an ODBC export and a
// load of the SQL script, each for SQLite and for PostgreSQL. The script and the exports share one
// schema text and one row source, so the ways can be compared. Seconds runs a step and passes its
// success back through ok, and Report prints both as a line. A failed step is marked in its line
// and does not stop the later ones.
double Seconds(const std::function<bool()>& run, bool& ok) {
    const auto start = std::chrono::steady_clock::now();
    ok = run();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The rate divides the rows counted beforehand by the time, not the rows that arrived, so it says
// nothing on a line marked FAILED.
void Report(const char* what, std::size_t rows, double seconds, bool ok) {
    std::printf("%-34s %8zu rows %8.2f s %10.0f rows/s%s\n", what, rows, seconds,
                static_cast<double>(rows) / seconds, ok ? "" : "  FAILED");
}

} // namespace

int main(int argc, char** argv) {
    const std::size_t computers = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 2000;
    TInventoryDatas records;
    for (std::size_t c = 0; c < computers; ++c) {
        auto record = std::make_unique<TInventoryData>();
        *record->Inventory = RealisticInventory("ws-" + std::to_string(100000 + c));
        record->UpdateTime = EncodeDateTime({2024, 3, 20, 14, 30, 5, 0});
        records.Add(std::move(record));
    }
    TDepartments departments;
    TICPEditors computerEditors, userEditors;
    TJournals journals;
    TSqlRowSource source{records,         departments, DeviceClassTable(),
                         computerEditors, userEditors, journals};
    std::size_t rows = 0;
    // A pass that only counts; this number serves as the row count in all four result lines.
    ForEachSqlRow(source, [&](const TSqlRow&) { ++rows; });
    // Set before the script text is made, so the script and both exports read the source in the
    // same state.
    source.DatabaseVariant = true;

    const std::string schema =
        test_support::ReadFile(test_support::SourcePath("Templates/SQL.sql"));
    TSqlScriptOptions options;
    // The script needs a date as a quoted SQL literal, so the quotes are added here around the
    // text.
    options.FormatDateTime = [](double value) { return "'" + DateTimeToText(value) + "'"; };
    test_support::TScratchFolder folder("database-export-bench");
    // The script wrapped in one transaction, as a fair loader would run it.
    const std::string script =
        "BEGIN;\r\n" + SqlScriptText(schema, source, options) + "COMMIT;\r\n";
    const std::string scriptFile = (folder / "export.sql").string();
    test_support::WriteFile(scriptFile, script);
    std::printf("%zu computers, %zu rows, script %.1f MiB\n", computers, rows,
                static_cast<double>(script.size()) / 1048576.0);

    TUnattendedProgress progress;
    bool ok = false;
    const std::string sqliteFile = (folder / "export.db").string();
    double seconds = Seconds(
        [&] {
            // Any result other than Exported counts as a failure of the step.
            return WriteInventoryToDatabase({"DRIVER=SQLite3;Database=" + sqliteFile, 30, 600},
                                            schema, source,
                                            progress) == TDatabaseExportResult::Exported;
        },
        ok);
    Report("ODBC export into SQLite", rows, seconds, ok);
    // A database file of its own, so the script does not meet the tables that the export has just
    // made.
    const std::string scriptDb = (folder / "script.db").string();
    seconds = Seconds(
        [&] {
            // With -bail sqlite3 stops at the first error and exits with a status other than 0, so
            // the exit code tells whether the script ran through. The time includes starting the
            // program.
            return test_support::RunProgram(test_support::FindProgramOnPath("sqlite3"),
                                            {"-bail", scriptDb, ".read " + scriptFile}, {})
                       .ExitCode == 0;
        },
        ok);
    Report("SQL script loaded by sqlite3", rows, seconds, ok);

    test_support::TPostgresServer server;
    // Without a PostgreSQL server the SQLite results stand alone, and the run still ends normally.
    if (!server.Running()) {
        std::printf("PostgreSQL: %s\n", server.Problem().c_str());
        return 0;
    }
    // One database for each way of loading, for the same reason as the two SQLite files.
    server.CreateDatabase("odbc");
    server.CreateDatabase("script");
    seconds = Seconds(
        [&] {
            return WriteInventoryToDatabase({server.OdbcConnectionString("odbc"), 30, 600}, schema,
                                            source, progress) == TDatabaseExportResult::Exported;
        },
        ok);
    Report("ODBC export into PostgreSQL", rows, seconds, ok);
    seconds = Seconds([&] { return server.Psql("script", {"-f", scriptFile}).ExitCode == 0; }, ok);
    Report("SQL script loaded by psql", rows, seconds, ok);
    return 0;
}
