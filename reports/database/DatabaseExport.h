// Writing the whole inventory straight into a database over ODBC: the creation script of
// "Templates\SQL.sql", then the rows of the fifteen export tables, table by table.
#pragma once

#include "reports/sql/SqlTables.h"

#include <functional>
#include <string>
#include <utility>

namespace quillery {

// What the export tells the window (or a headless run) as it goes.
class TDatabaseExportProgress {
public:
    virtual ~TDatabaseExportProgress() = default;
    // Asked between all steps; true stops the export (the stop button, the program closing).
    // The window processes its pending events here.
    virtual bool NeedExit() = 0;
    // A table begins: its label in bold, the bar at 0 of itemCount.
    virtual void BeginTable(TSqlTable table, int itemCount) = 0;
    // One step of the current table's bar.
    virtual void Advance() = 0;
    virtual void EndTable(TSqlTable table) = 0;
};

// Shows nothing and stops only when the function, when given, says so: the runs without a
// window (the headless switch, the scheduler in the service).
class TUnattendedProgress : public TDatabaseExportProgress {
public:
    explicit TUnattendedProgress(std::function<bool()> stopRequested = nullptr)
        : StopRequested(std::move(stopRequested)) {}
    bool NeedExit() override { return StopRequested && StopRequested(); }
    void BeginTable(TSqlTable, int) override {}
    void Advance() override {}
    void EndTable(TSqlTable) override {}

private:
    std::function<bool()> StopRequested;
};

enum class TDatabaseExportResult { Exported, Failed, Stopped };

// The export with the configuration's history filter and time-outs into the database the
// connection string names. A failure has been shown through ShowInventoryError; a stop shows
// nothing.
TDatabaseExportResult ExportToDatabase(const std::string& connectionString,
                                       TDatabaseExportProgress& progress);

} // namespace quillery
