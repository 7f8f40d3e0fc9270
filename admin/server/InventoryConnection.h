// One agent's connection to the receiving server: gathers the report text until the agent
// closes, within the server's limits, and hands a complete text to the server for processing.
#pragma once

#include "admin/server/InventoryAccessServer.h"

#include <QByteArray>
#include <QObject>
#include <QTcpSocket>
#include <QTimer>

#include <functional>
#include <string>

namespace quillery {

class TInventoryConnection : public QObject {
    Q_OBJECT

public:
    // Receives the complete text of a report and the address of the agent that sent it.
    using TDeliveryHandler = std::function<void(QByteArray text, const std::string& peer)>;

    // Takes the socket over and reads it within the budget; the log handler hears about a
    // connection dropped for its size, its entries, its time or for being idle, with the peer's
    // address.
    TInventoryConnection(QTcpSocket* socket, const TInventoryAccessLimits& limits,
                         const TInventoryAccessServer::TMessageHandler& logHandler,
                         TDeliveryHandler deliver, TReadBudget& budget, QObject* parent);

    // Closes the connection without processing what arrived.
    void Drop();

signals:
    // Emitted once, when the connection has ended for any reason, after a complete text was
    // delivered or not; the object then deletes itself.
    void Finished(bool delivered);

private:
    // Appends what has arrived unless the budget is spent; false, after dropping the connection,
    // once the text is too long.
    bool TakeArrived(bool paying = true);
    // Reading goes on once the budget allows it.
    void Resume();
    void DropLogged(const std::string& reason);
    void PeerClosed();
    void Failed(QAbstractSocket::SocketError error);
    void Finish(bool delivered);
    void DropIdle();

    QTcpSocket* Socket;
    // Taken while connected: a closed socket no longer knows it.
    std::string Peer;
    QTimer IdleTimer;
    QTimer ReportTimer;
    TReadBudget& Budget;
    bool Paused = false;
    QByteArray Text;
    TInventoryAccessLimits Limits;
    TInventoryAccessServer::TMessageHandler LogHandler;
    TDeliveryHandler Deliver;
    bool IsFinished = false;
};

} // namespace quillery
