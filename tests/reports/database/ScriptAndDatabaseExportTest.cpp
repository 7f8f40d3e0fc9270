// The SQL script loaded by sqlite3 and the database export over ODBC, both of the shared export
// inventory: the same tables but for the differences the database export is meant to have.
#include "reports/database/DatabaseWriter.h"

#include "localization/Localization.h"
#include "reports/ExportInventory.h"
#include "reports/database/TestDatabases.h"
#include "reports/sql/SqlScript.h"
#include "support/Files.h"
#include "support/Fixtures.h"
#include "support/Process.h"
#include "support/ScriptedInteraction.h"
#include "util/DateTimeText.h"
#include "util/StringUtils.h"

#include <gtest/gtest.h>

namespace quillery {
namespace {

TEST(ScriptAndDatabaseExport, GiveTheSameTablesButForTheDatabaseDifferences) {
    if (test_support::FindProgramOnPath("sqlite3").empty())
        GTEST_SKIP() << "sqlite3 is not installed";
    InitLocalization();
    test_support::TScriptedInteraction user;
    test_support::TExportInventory inventory;
    // A computer whose processor speed is unknown: the database gets it anyway.
    inventory.Records.Get(1).Inventory->Processor = {true, true, false, false, 1, "Slow", "", 0};
    test_support::TScratchFolder folder;
    const std::string schema =
        test_support::ReadFile(test_support::SourcePath("Templates/SQL.sql"));

    TSqlScriptOptions options;
    options.FormatDateTime = [](double value) { return "'" + DateTimeToText(value) + "'"; };
    const std::string scriptDb = (folder / "script.db").string();
    test_support::WriteFile(folder / "export.sql",
                            SqlScriptText(schema, inventory.Source(), options));
    ASSERT_EQ(test_support::RunProgram(
                  test_support::FindProgramOnPath("sqlite3"),
                  {"-bail", scriptDb, ".read " + (folder / "export.sql").string()}, {})
                  .ExitCode,
              0);

    const std::string exportDb = (folder / "export.db").string();
    TSqlRowSource source = inventory.Source();
    source.DatabaseVariant = true;
    TUnattendedProgress progress;
    ASSERT_EQ(WriteInventoryToDatabase({"DRIVER=SQLite3;Database=" + exportDb, 10, 10}, schema,
                                       source, progress),
              TDatabaseExportResult::Exported);

    for (const TSqlTableDef& table : SqlTables()) {
        SCOPED_TRACE(std::string(table.Name));
        std::string columns;
        for (const TSqlColumn& column : table.Columns) {
            std::string name(column.Name);
            // The driver writes date-times with their fraction; the script as written.
            if (column.Type == TSqlColumnType::DateTime)
                name = "substr(" + name + ", 1, 19)";
            columns += (columns.empty() ? "" : ", ") + name;
        }
        const std::string query = "SELECT " + columns + " FROM " + std::string(table.Name);
        std::vector<std::string> script = test_support::SqliteRows(scriptDb, query);
        const std::vector<std::string> exported = test_support::SqliteRows(exportDb, query);
        if (table.Name == "COMPUTERS") {
            // No department is 0, an unknown speed is stored as recorded.
            ASSERT_EQ(script.size(), 2u);
            EXPECT_EQ(script[1], "pc-2|NULL|bob|||||0|0|1|NULL|NULL|2024-03-21 08:30:05");
            script[1] = "pc-2|0|bob|||||0|0|1|0|NULL|2024-03-21 08:30:05";
        }
        if (table.Name == "USER_VALUES") {
            // The IDs leave a gap before each user record's values.
            ASSERT_EQ(script.size(), 1u);
            EXPECT_EQ(script[0].substr(0, 2), "1|");
            script[0] = "2|" + script[0].substr(2);
        }
        EXPECT_EQ(exported, script);
    }
    EXPECT_EQ(user.Texts("error"), std::vector<std::string>{});
}

} // namespace
} // namespace quillery
