#include "admin/server/InventoryAccessServer.h"

#include "admin/core/Trace.h"
#include "admin/server/InventoryConnection.h"
#include "localization/Localization.h"
#include "localization/StrHolder.h"

#include <QTcpSocket>

namespace quillery {

TInventoryAccessServer::TInventoryAccessServer(QObject* parent) : QObject(parent) {
    connect(&Listener, &QTcpServer::newConnection, this,
            &TInventoryAccessServer::AcceptConnections);
}

TInventoryAccessServer::~TInventoryAccessServer() {
    Stop();
}

void TInventoryAccessServer::SetStartFailureHandler(TMessageHandler handler) {
    StartFailureHandler = std::move(handler);
}

void TInventoryAccessServer::SetLogHandler(TMessageHandler handler) {
    LogHandler = std::move(handler);
}

void TInventoryAccessServer::SetLimits(const TInventoryAccessLimits& limits) {
    Limits = limits;
}

bool TInventoryAccessServer::Start(quint16 port, const QHostAddress& address) {
    Trace("IU.TIF.StartInventoryAccessServer");
    if (Listener.isListening())
        Listener.close();
    if (Listener.listen(address, port))
        return true;
    if (StartFailureHandler)
        StartFailureHandler(StrHolder().GetItem("InventoryServerInUse"));
    return false;
}

void TInventoryAccessServer::Stop() {
    Listener.close();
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
        if (OpenConnections >= Limits.MaxConnections) {
            socket->abort();
            socket->deleteLater();
            emit ConnectionFinished();
            continue;
        }
        ++OpenConnections;
        auto* connection = new TInventoryConnection(socket, Limits, LogHandler, this);
        connect(connection, &TInventoryConnection::Finished, this, [this] {
            --OpenConnections;
            emit ConnectionFinished();
        });
    }
}

} // namespace quillery
