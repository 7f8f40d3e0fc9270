#include "admin/server/InventoryConnection.h"

#include <string>

namespace quillery {

TInventoryConnection::TInventoryConnection(
    QTcpSocket* socket, const TInventoryAccessLimits& limits,
    const TInventoryAccessServer::TMessageHandler& logHandler, TDeliveryHandler deliver,
    QObject* parent)
    : QObject(parent), Socket(socket), Peer(socket->peerAddress().toString().toStdString()),
      Limits(limits), LogHandler(logHandler), Deliver(std::move(deliver)) {
    Socket->setParent(this);
    IdleTimer.setSingleShot(true);
    IdleTimer.setInterval(Limits.IdleSeconds * 1000);
    connect(&IdleTimer, &QTimer::timeout, this, &TInventoryConnection::DropIdle);
    connect(Socket, &QTcpSocket::readyRead, this, [this] {
        if (TakeArrived())
            IdleTimer.start();
    });
    connect(Socket, &QTcpSocket::disconnected, this, &TInventoryConnection::PeerClosed);
    connect(Socket, &QTcpSocket::errorOccurred, this, &TInventoryConnection::Failed);
    IdleTimer.start();
}

void TInventoryConnection::Drop() {
    if (IsFinished)
        return;
    Text.clear();
    Finish(false);
}

void TInventoryConnection::DropIdle() {
    if (LogHandler)
        LogHandler("Connection from " + Peer + " dropped: nothing arrived for " +
                   std::to_string(Limits.IdleSeconds) + " seconds");
    Drop();
}

bool TInventoryConnection::TakeArrived() {
    if (IsFinished)
        return false;
    const QByteArray arrived = Socket->readAll();
    if (Text.size() + arrived.size() > Limits.MaxReportSize) {
        if (LogHandler)
            LogHandler("Report from " + Peer + " dropped: larger than " +
                       std::to_string(Limits.MaxReportSize) + " bytes");
        Drop();
        return false;
    }
    Text.append(arrived);
    return true;
}

void TInventoryConnection::PeerClosed() {
    if (!TakeArrived())
        return;
    Deliver(std::move(Text), Peer);
    Finish(true);
}

void TInventoryConnection::Failed(QAbstractSocket::SocketError error) {
    // The agent closing is the normal end of a report; anything else loses it.
    if (error != QAbstractSocket::RemoteHostClosedError)
        Drop();
}

void TInventoryConnection::Finish(bool delivered) {
    IsFinished = true;
    IdleTimer.stop();
    Socket->disconnect(this);
    Socket->abort();
    emit Finished(delivered);
    deleteLater();
}

} // namespace quillery
