// The receiving server: accepts the agents' TCP connections, reads each report until the agent
// closes, and processes the reports on the main thread one after another; the reports that
// arrived together are saved as one group.
#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QObject>
#include <QString>
#include <QTcpServer>
#include <QTimer>

#include "admin/core/ExportRunning.h"
#include "admin/server/ReadBudget.h"
#include "database/records/GroupSaver.h"
#include "database/records/PendingSaves.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace quillery {

// Receives a user-visible text: the start failure, or a line for the log.
using TMessageHandler = std::function<void(const std::string& message)>;

// What the connections may take; the defaults are those of section "Config".
struct TInventoryAccessLimits {
    // A connection that sends nothing for this long is closed and its partial text dropped.
    std::int32_t IdleSeconds = 60;
    // Connections served at once; further ones are closed as soon as they are accepted.
    std::int32_t MaxConnections = 512;
    // A text of at most this many bytes is a report; a longer stream is closed and dropped.
    std::int64_t MaxReportSize = 8388608;
    // A connection not closed by its agent this long after it was accepted is dropped.
    std::int32_t ReportSeconds = 120;
    // Bytes held by all connections being read; once reached, reading pauses.
    std::int64_t MaxPendingBytes = 268435456;
    // Sections and keys of one report; a report with more is dropped.
    std::int32_t MaxReportEntries = 200000;
    // Computers on record; a report for one more is dropped.
    std::int32_t MaxRecords = 100000;
};

// The limits as the configuration holds them; a value out of range gives the default and a line
// naming its key to the log.
TInventoryAccessLimits ConfiguredInventoryAccessLimits(const TMessageHandler& log = nullptr);
// "Port" the same way: 0 (any free port) to 65535.
quint16 ConfiguredInventoryAccessPort(const TMessageHandler& log = nullptr);

// Lives on the main thread, which runs its event loop; sockets are read there as data arrives,
// so reports are processed on that thread, one at a time, in the order their agents closed.
// Reports waiting when processing starts are processed together and their records saved with
// one flush of the disk, on a writing thread while the next reports are processed; a report
// counts against the connection limit until its record is saved.
// The server's saves hold the records of InventoryDatas until they are finished; the list has
// them finished (Flush) before it frees or replaces a record or writes its file itself.
class TInventoryAccessServer : public QObject, public TPendingSaves {
    Q_OBJECT

public:
    using TMessageHandler = quillery::TMessageHandler;

    // The writer takes the place of the group saver's own (tests hold a group mid-write).
    explicit TInventoryAccessServer(QObject* parent = nullptr,
                                    TGroupSaver::TGroupWriter writer = nullptr);
    ~TInventoryAccessServer() override;

    // Where a start failure is reported (the message `InventoryServerInUse`); none is silent.
    void SetStartFailureHandler(TMessageHandler handler);
    // Where a dropped connection is reported, with the peer's address, and a data file that
    // could not be written, with the error; without one these go to the user interaction.
    void SetLogHandler(TMessageHandler handler);
    // A line to the log handler, when there is one.
    void Log(const std::string& line) const;
    // Applies to connections accepted from now on.
    void SetLimits(const TInventoryAccessLimits& limits);

    // Listens on all local addresses; port 0 takes a free port (see Port). Restarts when
    // already listening. False, after reporting the failure, when the port cannot be bound.
    bool Start(quint16 port, const QHostAddress& address = QHostAddress::Any);
    // Processes the reports still waiting, waits until their records are written and finishes
    // their saves. Whatever frees or replaces records, or writes their files, comes here first.
    void Flush() override;
    // While held (the window rebuilds its tree or collects this computer, a database export
    // runs), the reports that arrive wait in the queue, a Flush included; the last release has them
    // processed.
    void Hold();
    void Release();
    // Flushes, stops listening and closes every open connection, dropping its partial text.
    void Stop();
    bool IsListening() const;
    // The port being listened on, 0 when not listening.
    quint16 Port() const;
    // Connections currently being read.
    int ConnectionCount() const;
    // Bytes the connections being read hold.
    std::int64_t PendingBytes() const { return Budget.Held(); }

signals:
    // A report's record has been processed and its group written and finished, on the main
    // thread; once per report that gave a record, before its connection's ConnectionFinished.
    // isNew tells whether the record was made for the report (the computer had neither a
    // record nor a data file). A record whose file could not be written stays Modified.
    void RecordSaved(const QString& hostName, bool isNew);
    // A connection has ended: its text processed and saved, ignored or dropped.
    void ConnectionFinished();

private:
    void AcceptConnections();
    // A connection refused at the limit; logged at most once a minute, with the count.
    void Refused();
    void LogRefused();
    // Accepting failed; for lack of descriptors it pauses briefly instead of retrying at once.
    void AcceptFailed(QAbstractSocket::SocketError error);
    void Deliver(QByteArray text, const std::string& peer);
    // Processing starts once the event loop has taken in what else has arrived.
    void ScheduleProcessing();
    // Processes a group of the waiting reports and hands their records over for saving.
    void ProcessWaiting();
    // Finishes the records of the groups written so far; a data file that was not written is
    // told at once and its record retried with the next group.
    void FinishWritten();
    void Tell(const std::string& message) const;

    QTcpServer Listener;
    TInventoryAccessLimits Limits;
    TMessageHandler StartFailureHandler;
    TMessageHandler LogHandler;
    int OpenConnections = 0;
    TReadBudget Budget;
    std::int64_t RefusedCount = 0;
    QTimer RefusedLogTimer;
    bool OutOfDescriptorsLogged = false;
    // A complete report and the address of its agent.
    struct TWaitingReport {
        QByteArray Text;
        std::string Peer;
    };
    std::deque<TWaitingReport> Waiting;
    bool ProcessingScheduled = false;
    int HoldCount = 0;
    // A report that gave a record.
    struct TSavedReport {
        std::string HostName;
        bool IsNew = false;
    };
    // The reports of one group handed over and not finished.
    struct TGroupReports {
        std::size_t Reports = 0;
        std::vector<TSavedReport> Saved;
    };

    // Oldest first.
    std::deque<TGroupReports> ReportsBeingSaved;
    // The computers whose data files a finished group could not write.
    std::vector<std::string> Retries;
    TGroupSaver Saver;
    // A database export reads the records between its steps, while events are processed: the
    // reports that arrive meanwhile wait until it has ended.
    TExportRunningListener ExportWatch;
};

// Applies "Accept" and "Port" and the connection limits of the configuration: listens on the
// configured port when receiving is on (restarting when the port changed), stops otherwise.
void UpdateInventoryAccess(TInventoryAccessServer& server);

} // namespace quillery
