/*
 * Runs a creation script over a database connection and then inserts the export rows table by
 * table. Run connects, executes the statements, turns autocommit off and lets ForEachSqlRow feed
 * the rows to Take. Take opens tables in index order through OpenUpTo, fills a row buffer and
 * sends it when full; EndTable flushes, commits and reports refused rows. Result is the shared end
 * signal: once it is set, further rows are ignored and no further table is begun. Rows have to
 * arrive in ascending table order, because Next only moves forward.
 */
#include "reports/database/DatabaseWriter.h"

#include "database/departments/Departments.h"
#include "database/properties/ICPEditors.h"
#include "database/properties/Journals.h"
#include "database/records/InventoryDatas.h"
#include "engine/DeviceClasses.h"
#include "localization/Localization.h"
#include "localization/MessageFormat.h"
#include "reports/odbc/Odbc.h"
#include "reports/odbc/OdbcParameters.h"
#include "reports/templates/InventoryError.h"
#include "util/DateTimeText.h"
#include "util/StringUtils.h"

#include <memory>
#include <optional>

namespace quillery {

namespace {

// Rows sent to the driver together where it takes parameter arrays.
constexpr std::size_t RowsPerBatch = 512;

bool Trimmed(char c) {
    // Where char is signed, a byte such as 0xE9 would be negative and pass the test for 32 or
    // less; as unsigned it is 233 and is kept.
    const auto code = static_cast<unsigned char>(c);
    return code <= 32 && code != 31;
}

// Counts by iterating, so the list needs only begin and end, not a size method.
template <class TList> int CountOf(const TList& list) {
    int count = 0;
    for ([[maybe_unused]] const auto& item : list)
        ++count;
    return count;
}

// The order of def.Columns also governs the parameter marks and ParameterColumns, so that value i
// of a row lands in column i.
std::string ColumnList(const TSqlTableDef& def) {
    std::string list;
    for (const TSqlColumn& column : def.Columns) {
        if (!list.empty())
            list += ", ";
        list += column.Name;
    }
    return list;
}

// Gives one entry per column. A column type without a case here would add none and shift the
// columns after it.
std::vector<TOdbcParameterColumn> ParameterColumns(const TSqlTableDef& def) {
    std::vector<TOdbcParameterColumn> columns;
    for (const TSqlColumn& column : def.Columns) {
        switch (column.Type) {
        case TSqlColumnType::Integer:
            columns.push_back({TOdbcParameterType::Integer, 0});
            break;
        case TSqlColumnType::Text:
            columns.push_back({TOdbcParameterType::Text, column.Width});
            break;
        case TSqlColumnType::DateTime:
            columns.push_back({TOdbcParameterType::DateTime, 0});
            break;
        }
    }
    return columns;
}

// The tables whose bar advances once per computer, whatever rows the computer has.
bool StepsPerComputer(TSqlTable table) {
    return table == TSqlTable::Hardware || table == TSqlTable::Software ||
           table == TSqlTable::History;
}

// One table being written: its statement, the rows waiting to be sent, what failed.
struct TOpenTable {
    TSqlTable Table;
    std::unique_ptr<TOdbcStatement> Insert;
    std::unique_ptr<TOdbcParameterRows> Rows;
    bool Arrays = false;
    // Rows handed to the driver, refused ones included; it becomes the failure count when the
    // commit fails.
    std::size_t Written = 0;
    // Summed over the table's batches, with the reason of the first batch that had failures.
    TOdbcBatchOutcome Failures;
    // For the tables stepped per computer: the computers passed so far.
    std::size_t Computers = 0;
    std::string LastHost;
};

// Keeps references to the target, the source and the progress, which must outlive it. Next and
// Result are not reset, so an object serves one Run.
class TWriter {
public:
    TWriter(const TDatabaseTarget& target, const TSqlRowSource& source,
            TDatabaseExportProgress& progress)
        : Target(target), Source(source), Progress(progress) {}

    TDatabaseExportResult Run(std::string_view script) {
        if (const TOdbcError error =
                Connection.Connect(Target.ConnectionString, Target.LoginTimeout);
            !error.empty())
            return Fail(FormatText(MessageText("UnableToOpenDatabase"), {error}));
        for (const std::string& statement : CreationStatements(script)) {
            if (Progress.NeedExit())
                return TDatabaseExportResult::Stopped;
            const TOdbcError error = Connection.Execute(statement, Target.QueryTimeout);
            // A drop fails when its table does not exist yet, as in a new database, so that error
            // is passed over. The test takes the first five characters in lower case: "DROP TABLE
            // A" gives "drop ".
            if (!error.empty() && LowerCase(statement.substr(0, 5)) != "drop ")
                return Fail(
                    FormatText(MessageText("UnableToExecuteSQLCommand"), {statement, error}));
        }
        // Turned off only after the script, so that from here on each table's rows become
        // permanent through the commit in EndTable.
        if (const TOdbcError error = Connection.SetAutoCommit(false); !error.empty())
            return Fail(FormatText(MessageText("UnableToOpenDatabase"), {error}));
        ForEachSqlRow(Source, [this](const TSqlRow& row) { Take(row); });
        // Tables after the last one that had rows are still to be begun and checked.
        if (!Result)
            OpenUpTo(SqlTableCount);
        // OpenUpTo ends a table only when it moves on to the next, so the last one is still open
        // with rows possibly waiting; without this they would be neither sent nor committed.
        if (!Result && Current)
            Result = EndTable() ? TDatabaseExportResult::Exported : TDatabaseExportResult::Failed;
        return Result.value_or(TDatabaseExportResult::Exported);
    }

private:
    // Shows the message but does not set Result. The table methods report failure as false, and
    // their callers turn that into Result.
    TDatabaseExportResult Fail(const std::string& message) {
        ShowInventoryError(message);
        return TDatabaseExportResult::Failed;
    }

    // The bar's maximum. For tables stepped per computer it is the number of records, not of rows:
    // 40 computers with 900 software rows give a bar of 40.
    int ItemCount(TSqlTable table) const {
        switch (table) {
        case TSqlTable::Departments:
            return CountOf(Source.Departments);
        case TSqlTable::Classes:
            return CountOf(Source.Classes);
        case TSqlTable::AdditionalEditors:
            return CountOf(Source.ComputerEditors);
        case TSqlTable::UserEditors:
            return CountOf(Source.UserEditors);
        case TSqlTable::Journals:
        case TSqlTable::JournalEditors:
            return CountOf(Source.Journals);
        default:
            return static_cast<int>(Source.Records.Count());
        }
    }

    // Ends the current table and begins every table up to (not including) that index, empty
    // ones too, so each is checked; the last one begun stays current.
    void OpenUpTo(std::size_t end) {
        // With Next at 2 and a row for table 4, end is 5: tables 2 and 3 are begun and ended
        // empty, and 4 stays open. Another row for table 4 finds Next at 5 and changes nothing.
        while (!Result && Next < end) {
            if (Current && !EndTable()) {
                Result = TDatabaseExportResult::Failed;
                return;
            }
            if (!BeginTable(static_cast<TSqlTable>(Next++)))
                Result = TDatabaseExportResult::Failed;
        }
    }

    bool BeginTable(TSqlTable table) {
        const TSqlTableDef& def = SqlTableDef(table);
        Progress.BeginTable(table, ItemCount(table));
        const std::string columns = ColumnList(def);
        // The progress has already been told that the table began, so a failure must also tell it
        // that the table ended.
        const auto unableToOpen = [&](const TOdbcError& error) {
            Progress.EndTable(table);
            Fail(FormatText(MessageText("UnableToOpenTable"), {def.Name, error}));
            return false;
        };
        // Preparing an INSERT into a missing table succeeds with some drivers; a query that
        // names every column finds a missing table or column at once.
        if (const TOdbcError error = Connection.Execute("SELECT " + columns + " FROM " +
                                                            std::string(def.Name) + " WHERE 1=0",
                                                        Target.QueryTimeout);
            !error.empty())
            return unableToOpen(error);
        auto insert = std::make_unique<TOdbcStatement>(Connection, Target.QueryTimeout);
        // Three columns give "?, ?, ?".
        std::string marks;
        for (std::size_t i = 0; i < def.Columns.size(); ++i)
            marks += i == 0 ? "?" : ", ?";
        // Creating the statement can itself fail, so its own error is looked at before anything is
        // prepared.
        TOdbcError error = insert->Problem();
        if (error.empty())
            error = insert->Prepare("INSERT INTO " + std::string(def.Name) + " (" + columns +
                                    ") VALUES (" + marks + ")");
        if (!error.empty())
            return unableToOpen(error);
        // With parameter arrays up to 512 rows are collected per call; otherwise the buffer has
        // room for one row and each row is sent by itself.
        const bool arrays = UseParameterArrays(*insert, RowsPerBatch);
        // Set only after all checks have passed, so a table that could not be opened never becomes
        // the current one.
        Current = std::make_unique<TOpenTable>();
        Current->Table = table;
        Current->Arrays = arrays;
        Current->Rows = std::make_unique<TOdbcParameterRows>(
            ParameterColumns(def), arrays ? RowsPerBatch : 1, Connection.WideText());
        Current->Insert = std::move(insert);
        return true;
    }

    void Send() {
        TOpenTable& open = *Current;
        // Taken before Execute, so that Written does not depend on what Execute leaves in the
        // buffer.
        const std::size_t rows = open.Rows->Size();
        const TOdbcBatchOutcome outcome = open.Rows->Execute(*open.Insert, open.Arrays);
        // Batches with 0, 3 and 2 refused rows add up to 5, with the reason taken from the second
        // batch.
        if (outcome.FailedRows > 0 && open.Failures.FailedRows == 0)
            open.Failures.FirstReason = outcome.FirstReason;
        open.Failures.FailedRows += outcome.FailedRows;
        open.Written += rows;
    }

    // Sends what waits, commits, and tells of the rows the database refused; a table ended by
    // a stop leaves its bar where it is.
    bool EndTable(bool complete = true) {
        // Must come before Current is moved away, because Send works through it.
        Send();
        // Taking the table out of Current closes it on every path below, failures included.
        const std::unique_ptr<TOpenTable> open = std::move(Current);
        // Steps the bar over the computers after the last one that had rows: with 10 records and
        // the last row belonging to the seventh, three steps remain.
        if (complete && StepsPerComputer(open->Table))
            for (; open->Computers < Source.Records.Count(); ++open->Computers)
                Progress.Advance();
        open->Insert.reset();
        // A failed commit loses the whole table, so the count is replaced rather than added to:
        // 1200 rows sent with 3 refused are reported as 1200.
        if (const TOdbcError error = Connection.Commit(); !error.empty()) {
            open->Failures.FailedRows = open->Written;
            open->Failures.FirstReason = error;
        }
        Progress.EndTable(open->Table);
        if (open->Failures.FailedRows == 0)
            return true;
        // One refused row is enough to fail the table and end the export, although the accepted
        // rows have been committed.
        Fail(FormatText(MessageText("RowsNotExported"),
                        {SqlTableDef(open->Table).Name, open->Failures.FailedRows,
                         open->Failures.FirstReason}));
        return false;
    }

    void StepFor(const TSqlRow& row) {
        TOpenTable& open = *Current;
        if (!StepsPerComputer(open.Table)) {
            if (open.Table == TSqlTable::Departments || open.Table == TSqlTable::Computers ||
                open.Table == TSqlTable::Classes)
                Progress.Advance();
            return;
        }
        // In the tables stepped per computer the second value must be the host name as text; a
        // shorter row or another type throws here.
        const std::string& host = std::get<std::string>(row.Values.at(1));
        // The count is tested too, so that a first row with an empty host name is not taken for a
        // repeat of the initial empty LastHost.
        if (open.Computers > 0 && host == open.LastHost)
            return;
        open.LastHost = host;
        // Every computer up to this row's one, those without rows too.
        while (open.Computers < Source.Records.Count()) {
            Progress.Advance();
            // With computers A, B and C and rows for A and C only, the first row of A makes one
            // step and the first row of C makes two. This relies on rows following the order of
            // the records; a host not found ahead runs the bar to its end.
            if (Source.Records.Get(open.Computers++).Inventory->HostName == host)
                break;
        }
    }

    void Take(const TSqlRow& row) {
        if (Result)
            return;
        // The end index is exclusive, so one is added to have the row's own table opened.
        OpenUpTo(static_cast<std::size_t>(row.Table) + 1);
        if (Result)
            return;
        // Asked before the row is added, so a stop leaves this row out while the rows already
        // waiting are still sent.
        if (Progress.NeedExit()) {
            // What was written so far stays: the table's rows are committed.
            Result =
                EndTable(false) ? TDatabaseExportResult::Stopped : TDatabaseExportResult::Failed;
            return;
        }
        TOdbcParameterRows& rows = *Current->Rows;
        rows.AddRow();
        for (std::size_t column = 0; column < row.Values.size(); ++column) {
            const TSqlValue& value = row.Values[column];
            // A value that holds none of these three types makes no Set call for its column.
            if (const auto* number = std::get_if<std::int64_t>(&value))
                rows.SetInteger(column, *number);
            else if (const auto* text = std::get_if<std::string>(&value))
                rows.SetText(column, *text);
            else if (const auto* time = std::get_if<TSqlDateTime>(&value))
                rows.SetDateTime(column, DecodeDateTime(time->Value));
        }
        // Checked only once the row has all its values, since a buffer of one row is full at once.
        if (rows.Full())
            Send();
        StepFor(row);
    }

    const TDatabaseTarget& Target;
    const TSqlRowSource& Source;
    TDatabaseExportProgress& Progress;
    // Declared before Current and therefore destroyed after it, so a statement still open goes
    // before its connection.
    TOdbcConnection Connection;
    std::unique_ptr<TOpenTable> Current;
    std::size_t Next = 0;
    // Empty while the export runs; the first outcome stored here ends it.
    std::optional<TDatabaseExportResult> Result;
};

} // namespace

std::vector<std::string> CreationStatements(std::string_view script) {
    std::vector<std::string> statements;
    for (const std::string& piece : SplitText(script, ';')) {
        // A view into piece, trimmed without copying; emplace_back makes the string that outlives
        // the loop.
        std::string_view statement = piece;
        while (!statement.empty() && Trimmed(statement.front()))
            statement.remove_prefix(1);
        while (!statement.empty() && Trimmed(statement.back()))
            statement.remove_suffix(1);
        // In "DROP TABLE A;" followed by a line break, the piece after the semicolon trims to
        // nothing and is dropped here.
        if (!statement.empty())
            statements.emplace_back(statement);
    }
    return statements;
}

TDatabaseExportResult WriteInventoryToDatabase(const TDatabaseTarget& target,
                                               std::string_view creationScript,
                                               const TSqlRowSource& source,
                                               TDatabaseExportProgress& progress) {
    TWriter writer(target, source, progress);
    return writer.Run(creationScript);
}

} // namespace quillery
