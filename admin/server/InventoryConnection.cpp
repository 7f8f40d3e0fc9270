#include "admin/server/InventoryConnection.h"

#include "admin/server/ProcessInventoryStrProm.h"

#include <exception>
#include <string>
#include <string_view>

namespace quillery {

TInventoryConnection::TInventoryConnection(
    QTcpSocket* socket, const TInventoryAccessLimits& limits,
    const TInventoryAccessServer::TMessageHandler& logHandler, QObject* parent)
    : QObject(parent), Socket(socket), Limits(limits), LogHandler(logHandler) {
    Socket->setParent(this);
    IdleTimer.setSingleShot(true);
    IdleTimer.setInterval(Limits.IdleSeconds * 1000);
    connect(&IdleTimer, &QTimer::timeout, this, &TInventoryConnection::Drop);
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
    Finish();
}

bool TInventoryConnection::TakeArrived() {
    if (IsFinished)
        return false;
    const QByteArray arrived = Socket->readAll();
    if (Text.size() + arrived.size() > Limits.MaxReportSize) {
        if (LogHandler)
            LogHandler("Report from " + Socket->peerAddress().toString().toStdString() +
                       " dropped: larger than " + std::to_string(Limits.MaxReportSize) + " bytes");
        Drop();
        return false;
    }
    Text.append(arrived);
    return true;
}

void TInventoryConnection::PeerClosed() {
    if (!TakeArrived())
        return;
    IsFinished = true;
    IdleTimer.stop();
    const QByteArray text = std::move(Text);
    // A report that fails to process ends its connection like any other.
    try {
        ProcessInventoryStrProm(
            std::string_view(text.constData(), static_cast<std::size_t>(text.size())));
    } catch (const std::exception&) {
    }
    Finish();
}

void TInventoryConnection::Failed(QAbstractSocket::SocketError error) {
    // The agent closing is the normal end of a report; anything else loses it.
    if (error != QAbstractSocket::RemoteHostClosedError)
        Drop();
}

void TInventoryConnection::Finish() {
    IsFinished = true;
    IdleTimer.stop();
    Socket->disconnect(this);
    Socket->abort();
    emit Finished();
    deleteLater();
}

} // namespace quillery
