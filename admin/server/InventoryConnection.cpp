/*
 * Gathers the bytes of one socket into Text until the peer closes, then hands them on, or drops
 * them when a limit is broken. Each read goes through TakeArrived, which asks the shared budget
 * first and pauses when it is spent; the budget calls Resume when room is freed. Every way of
 * ending leads to Finish, which runs once and sets IsFinished, the flag that turns later calls
 * away.
 */
#include "admin/server/InventoryConnection.h"

#include "util/SectionedText.h"

#include <string>

namespace quillery {

namespace {

// What the socket holds beyond the text while reading is paused.
constexpr qint64 SocketBufferBytes = 65536;

} // namespace

TInventoryConnection::TInventoryConnection(
    QTcpSocket* socket, const TInventoryAccessLimits& limits,
    const TInventoryAccessServer::TMessageHandler& logHandler, TDeliveryHandler deliver,
    TReadBudget& budget, QObject* parent)
    : QObject(parent), Socket(socket), Peer(socket->peerAddress().toString().toStdString()),
      Budget(budget), Limits(limits), LogHandler(logHandler), Deliver(std::move(deliver)) {
    Socket->setParent(this);
    // Bounds what Qt reads ahead while this object is paused; once the buffer is full, the data
    // stays with the system and TCP slows the sender.
    Socket->setReadBufferSize(SocketBufferBytes);
    Budget.Join(this, [this] { Resume(); });
    IdleTimer.setSingleShot(true);
    IdleTimer.setInterval(Limits.IdleSeconds * 1000);
    connect(&IdleTimer, &QTimer::timeout, this, &TInventoryConnection::DropIdle);
    ReportTimer.setSingleShot(true);
    ReportTimer.setInterval(Limits.ReportSeconds * 1000);
    connect(&ReportTimer, &QTimer::timeout, this, [this] {
        DropLogged("not complete " + std::to_string(Limits.ReportSeconds) +
                   " seconds after it was accepted");
    });
    connect(Socket, &QTcpSocket::readyRead, this, [this] {
        if (TakeArrived())
            IdleTimer.start();
    });
    connect(Socket, &QTcpSocket::disconnected, this, &TInventoryConnection::PeerClosed);
    connect(Socket, &QTcpSocket::errorOccurred, this, &TInventoryConnection::Failed);
    IdleTimer.start();
    // Started once and never again, unlike the idle timer. With 60 and 120 seconds, an agent
    // sending one byte every 50 seconds is never idle but is still dropped at 120.
    ReportTimer.start();
}

void TInventoryConnection::Drop() {
    if (IsFinished)
        return;
    Text.clear();
    Finish(false);
}

void TInventoryConnection::DropLogged(const std::string& reason) {
    if (IsFinished)
        return;
    if (LogHandler)
        LogHandler("Report from " + Peer + " dropped: " + reason);
    Drop();
}

void TInventoryConnection::DropIdle() {
    if (LogHandler)
        LogHandler("Connection from " + Peer + " dropped: nothing arrived for " +
                   std::to_string(Limits.IdleSeconds) + " seconds");
    Drop();
}

bool TInventoryConnection::TakeArrived(bool paying) {
    if (IsFinished)
        return false;
    if (paying && !Budget.MayRead(this)) {
        // The agent is not idle: the server is. The report's own deadline still holds.
        Paused = true;
        IdleTimer.stop();
        return false;
    }
    const QByteArray arrived = Socket->readAll();
    // Checked before appending, so Text never exceeds the limit: with 8388608, a text of exactly
    // that size passes and one byte more drops it.
    if (Text.size() + arrived.size() > Limits.MaxReportSize) {
        DropLogged("larger than " + std::to_string(Limits.MaxReportSize) + " bytes");
        return false;
    }
    Text.append(arrived);
    Budget.Take(this, arrived.size());
    return true;
}

void TInventoryConnection::Resume() {
    // The budget calls this for readers that were not paused as well; those have nothing to catch
    // up on.
    if (!Paused || IsFinished)
        return;
    Paused = false;
    // Read here rather than on readyRead, which is not emitted again for bytes already buffered.
    if (TakeArrived())
        IdleTimer.start();
}

void TInventoryConnection::PeerClosed() {
    // What is left is in the socket's buffer already and small.
    if (!TakeArrived(false))
        return;
    const std::string_view text(Text.constData(), static_cast<std::size_t>(Text.size()));
    if (CountSectionedEntries(text) > static_cast<std::size_t>(Limits.MaxReportEntries)) {
        DropLogged("more than " + std::to_string(Limits.MaxReportEntries) + " sections and keys");
        return;
    }
    // Delivered before Finish, so the server has the report in its queue before it stops counting
    // the connection as open.
    Deliver(std::move(Text), Peer);
    Finish(true);
}

void TInventoryConnection::Failed(QAbstractSocket::SocketError error) {
    // The agent closing is the normal end of a report; anything else loses it.
    if (error != QAbstractSocket::RemoteHostClosedError)
        Drop();
}

void TInventoryConnection::Finish(bool delivered) {
    // Set first, because the signal and the budget below run other code that may call back into
    // this object.
    IsFinished = true;
    IdleTimer.stop();
    ReportTimer.stop();
    // Cut off before abort, whose disconnected signal would otherwise lead into PeerClosed.
    Socket->disconnect(this);
    Socket->abort();
    emit Finished(delivered);
    // Leaving may resume other connections, so it comes after this one has been reported as ended.
    // It must happen before deletion, as the budget's resume callback holds this object.
    Budget.Leave(this);
    // Deferred because Finish often runs inside a signal of the socket, which is a child of this
    // object.
    deleteLater();
}

} // namespace quillery
