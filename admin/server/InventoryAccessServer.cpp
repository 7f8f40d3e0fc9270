/*
 * Accepts TCP connections, lets each gather one report, and turns the texts into records that are
 * saved in groups. AcceptConnections makes a TInventoryConnection, whose complete text comes back
 * through Deliver into Waiting; a zero timer then runs ProcessWaiting, which fills a save group
 * and submits it to Saver. Once a group is written, a queued call runs FinishWritten on the
 * server's thread, where the signals go out. Waiting, ReportsBeingSaved and Retries have no lock,
 * so they must be touched on that thread only. Hold and Release suspend processing, not receiving.
 */
#include "admin/server/InventoryAccessServer.h"

#include "admin/core/ExportRunning.h"
#include "admin/server/InventoryConnection.h"
#include "admin/server/ProcessInventoryStrProm.h"
#include "database/records/InventoryDatas.h"
#include "database/records/ReportProcessing.h"
#include "localization/Localization.h"
#include "localization/StrHolder.h"
#include "util/Trace.h"
#include "util/UserInteraction.h"

#include <QTcpSocket>
#include <QTimer>

#include <exception>
#include <numeric>
#include <string_view>
#include <utility>

namespace quillery {

namespace {

// Refused connections are counted and logged at most this often.
constexpr int RefusedLogSeconds = 60;
// How long accepting pauses when the process has no descriptor left.
constexpr int AcceptRetryMilliseconds = 100;

} // namespace

TInventoryAccessServer::TInventoryAccessServer(QObject* parent, TGroupSaver::TGroupWriter writer)
    : QObject(parent), Saver(
                           [this] {
                               // The saver's notice may come from its writing thread; the queued
                               // call moves the work to this object's thread, where the lists and
                               // records are used.
                               QMetaObject::invokeMethod(
                                   this, [this] { FinishWritten(); }, Qt::QueuedConnection);
                           },
                           std::move(writer)),
      ExportWatch([this](bool running) { running ? Hold() : Release(); }) {
    // The hold for an export already under way is taken here, to be matched by the Release that
    // ExportWatch calls when it ends.
    if (IsExportRunning())
        Hold();
    connect(&Listener, &QTcpServer::newConnection, this,
            &TInventoryAccessServer::AcceptConnections);
    connect(&Listener, &QTcpServer::acceptError, this, &TInventoryAccessServer::AcceptFailed);
    RefusedLogTimer.setSingleShot(true);
    RefusedLogTimer.setInterval(RefusedLogSeconds * 1000);
    connect(&RefusedLogTimer, &QTimer::timeout, this, [this] {
        if (RefusedCount > 0)
            LogRefused();
    });
    Budget.SetLimit(Limits.MaxPendingBytes);
    InventoryDatas().AttachPendingSaves(*this);
}

TInventoryAccessServer::~TInventoryAccessServer() {
    // Stop comes first because it flushes: groups still being written are finished before the
    // record list lets go of this object.
    Stop();
    InventoryDatas().DetachPendingSaves(*this);
}

void TInventoryAccessServer::SetStartFailureHandler(TMessageHandler handler) {
    StartFailureHandler = std::move(handler);
}

void TInventoryAccessServer::SetLogHandler(TMessageHandler handler) {
    LogHandler = std::move(handler);
}

void TInventoryAccessServer::Log(const std::string& line) const {
    if (LogHandler)
        LogHandler(line);
}

void TInventoryAccessServer::Tell(const std::string& message) const {
    if (LogHandler)
        LogHandler(message);
    else
        UserInteraction().ShowErrorBox(message);
}

void TInventoryAccessServer::SetLimits(const TInventoryAccessLimits& limits) {
    // Open connections keep the copy of the limits they were made with, but the budget is shared,
    // so its new ceiling counts for them from their next read.
    Limits = limits;
    Budget.SetLimit(limits.MaxPendingBytes);
}

bool TInventoryAccessServer::Start(quint16 port, const QHostAddress& address) {
    Trace("IU.TIF.StartInventoryAccessServer");
    // The old port is given up before the new one is tried, so after a failure the server listens
    // on neither.
    if (Listener.isListening())
        Listener.close();
    if (Listener.listen(address, port))
        return true;
    if (StartFailureHandler)
        StartFailureHandler(StrHolder().GetItem("InventoryServerInUse"));
    return false;
}

void TInventoryAccessServer::Flush() {
    Trace("IU.TIF.FlushInventoryAccessServer");
    // One round takes at most one group, so 300 waiting reports need three. Under a hold the loop
    // is skipped, but groups already submitted are still waited for below.
    while (HoldCount == 0 && !Waiting.empty())
        ProcessWaiting();
    Saver.WaitUntilWritten();
    // Called directly, since the call queued by the saver cannot run until control is back in the
    // event loop.
    FinishWritten();
}

void TInventoryAccessServer::Hold() {
    ++HoldCount;
}

void TInventoryAccessServer::Release() {
    // Holds nest: with two of them the count goes 2, 1, 0 and only the second Release schedules
    // processing. A Release without a Hold is ignored, so the count never falls below zero.
    if (HoldCount > 0 && --HoldCount == 0 && !Waiting.empty())
        ScheduleProcessing();
}

void TInventoryAccessServer::Stop() {
    Flush();
    Listener.close();
    // Dropping one connection frees budget and may resume another, which can then end by itself;
    // Drop does nothing on one already finished. Drop only schedules the deletion.
    for (auto* connection : findChildren<TInventoryConnection*>(Qt::FindDirectChildrenOnly))
        connection->Drop();
}

bool TInventoryAccessServer::IsListening() const {
    return Listener.isListening();
}

quint16 TInventoryAccessServer::Port() const {
    return Listener.isListening() ? Listener.serverPort() : 0;
}

int TInventoryAccessServer::ConnectionCount() const {
    return OpenConnections;
}

void TInventoryAccessServer::AcceptConnections() {
    while (QTcpSocket* socket = Listener.nextPendingConnection()) {
        // Reports read but not yet saved still take a place. With a limit of 512, 500 open
        // connections, 8 waiting reports and 4 in unfinished groups make 512, and the next
        // connection is refused.
        const std::size_t beingSaved = std::accumulate(
            ReportsBeingSaved.begin(), ReportsBeingSaved.end(), std::size_t{0},
            [](std::size_t sum, const TGroupReports& group) { return sum + group.Reports; });
        // A connection got through, so the next shortage of descriptors is logged again.
        OutOfDescriptorsLogged = false;
        if (OpenConnections + static_cast<std::int64_t>(Waiting.size() + beingSaved) >=
            Limits.MaxConnections) {
            socket->abort();
            socket->deleteLater();
            Refused();
            emit ConnectionFinished();
            continue;
        }
        ++OpenConnections;
        auto* connection = new TInventoryConnection(
            socket, Limits, LogHandler,
            [this](QByteArray text, const std::string& peer) { Deliver(std::move(text), peer); },
            Budget, this);
        connect(connection, &TInventoryConnection::Finished, this, [this](bool delivered) {
            // A delivered report is not announced here: FinishWritten emits its ConnectionFinished
            // once its group is written.
            --OpenConnections;
            if (!delivered)
                emit ConnectionFinished();
        });
    }
}

void TInventoryAccessServer::Refused() {
    // The first refusal is logged at once and starts the timer. If 40 more follow within the
    // minute, they are only counted and logged as one line when it expires; a minute without any
    // lets the timer rest.
    ++RefusedCount;
    if (!RefusedLogTimer.isActive())
        LogRefused();
}

void TInventoryAccessServer::LogRefused() {
    Log(std::to_string(RefusedCount) + " connection(s) refused: " +
        std::to_string(Limits.MaxConnections) + " (MaxConnections) are being served");
    RefusedCount = 0;
    RefusedLogTimer.start();
}

void TInventoryAccessServer::AcceptFailed(QAbstractSocket::SocketError error) {
    // The listener stops accepting after a failure. Out of descriptors, retrying at once would
    // fail again at once; a connection that finishes frees one.
    if (error == QAbstractSocket::SocketResourceError && !OutOfDescriptorsLogged) {
        Log("Accepting paused: no file descriptors left (" + Listener.errorString().toStdString() +
            ")");
        OutOfDescriptorsLogged = true;
    }
    // Every accept error takes this pause. The listener may have been closed in the meantime,
    // hence the check before resuming.
    QTimer::singleShot(AcceptRetryMilliseconds, this, [this] {
        if (Listener.isListening())
            Listener.resumeAccepting();
    });
}

void TInventoryAccessServer::Deliver(QByteArray text, const std::string& peer) {
    Waiting.push_back({std::move(text), peer});
    ScheduleProcessing();
}

void TInventoryAccessServer::ScheduleProcessing() {
    // One pending run is enough for all reports that arrive before it; ProcessWaiting schedules
    // another for what exceeds its group.
    if (ProcessingScheduled)
        return;
    ProcessingScheduled = true;
    QTimer::singleShot(0, this, [this] {
        // Cleared before the run, because ProcessWaiting may schedule the next one itself and
        // would otherwise be turned away with reports left in the queue.
        ProcessingScheduled = false;
        ProcessWaiting();
    });
}

void TInventoryAccessServer::ProcessWaiting() {
    // Large enough that one flush serves many reports, small enough that the first of them is
    // on disk soon.
    constexpr std::size_t GroupLimit = 128;
    // A flush may have taken what a scheduled run was meant for; a hold keeps the reports.
    if (HoldCount > 0 || Waiting.empty())
        return;
    auto group = std::make_unique<TRecordSaveGroup>();
    // Records still unsaved after a failed write go again; a record freed since then, or saved
    // some other way, is not there or not Modified any more.
    for (const std::string& hostName : std::exchange(Retries, {}))
        for (const auto& record : InventoryDatas())
            if (record->Inventory->HostName == hostName && record->Modified())
                group->Add(*record);
    TGroupReports reports;
    // Reports counts each one taken from the queue, including those that throw or give no record,
    // since their connections must be announced as finished too. With 300 waiting, successive runs
    // take 128, 128 and 44.
    for (; reports.Reports < GroupLimit && !Waiting.empty(); ++reports.Reports) {
        // Taken out of the queue before processing; this local copy keeps the bytes alive that the
        // string view below points to.
        const TWaitingReport report = std::move(Waiting.front());
        Waiting.pop_front();
        const QByteArray& text = report.Text;
        // A report that fails to process ends its connection like any other.
        try {
            bool isNew = false;
            bool unusableHostName = false;
            if (const TInventoryData* record = ProcessInventoryStrProm(
                    std::string_view(text.constData(), static_cast<std::size_t>(text.size())),
                    group.get(), &isNew, &unusableHostName, Limits.MaxRecords, LogHandler))
                reports.Saved.push_back({record->Inventory->HostName, isNew});
            else if (unusableHostName)
                Tell("Report from " + report.Peer +
                     " dropped: its host name cannot name a data file");
        } catch (const std::exception&) {
        }
    }
    // The pages that list every computer are made once for all the group's new ones.
    WebSiteGroupProcessed();
    // Each submitted group has exactly one entry here, in the order of submission, even when it
    // holds no record. FinishWritten relies on this to match them from the front.
    ReportsBeingSaved.push_back(std::move(reports));
    Saver.Submit(std::move(group));
    // The rest goes through the event loop again, so that sockets are read between two groups.
    if (!Waiting.empty())
        ScheduleProcessing();
}

void TInventoryAccessServer::FinishWritten() {
    // Every group written is finished before anybody hears of it: a listener may free records.
    std::vector<TGroupReports> finished;
    for (const auto& group : Saver.TakeWritten()) {
        // The failures are read after Finish. A host name put in Retries waits for the next group,
        // which is made only when another report arrives.
        group->Finish();
        for (const TRecordSaveGroup::TFailure& failure : group->Failures()) {
            Tell("Unable to write file " + failure.Path + ": " + failure.Error);
            Retries.push_back(failure.HostName);
        }
        // Moved to a local list, so that a listener that calls Flush from a signal below finds the
        // member lists already up to date.
        finished.push_back(std::move(ReportsBeingSaved.front()));
        ReportsBeingSaved.pop_front();
    }
    for (const TGroupReports& reports : finished) {
        for (const TSavedReport& saved : reports.Saved)
            emit RecordSaved(QString::fromLocal8Bit(saved.HostName), saved.IsNew);
        // A group of five reports of which four gave a record emits RecordSaved four times, then
        // ConnectionFinished five times.
        for (std::size_t i = 0; i < reports.Reports; ++i)
            emit ConnectionFinished();
    }
}

} // namespace quillery
