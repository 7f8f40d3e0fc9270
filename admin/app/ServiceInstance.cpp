/*
 * Lets one copy per program folder run by means of a local socket whose name is derived from the
 * folder. HandOver first tries to connect: if a copy answers, it has been told and the caller must
 * end; otherwise this copy listens on the name, and AnswerCopy reports later callers through the
 * notice.
 */
#include "admin/app/ServiceInstance.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QLocalSocket>

#include <utility>

namespace quillery {

namespace {

constexpr int ContactMilliseconds = 2000;
const QByteArray CopyStarted = "restore\n";

} // namespace

TServiceInstance::TServiceInstance(TNotice notice, QObject* parent)
    : QObject(parent), Notice(std::move(notice)) {
    connect(&Channel, &QLocalServer::newConnection, this, &TServiceInstance::AnswerCopy);
}

QString TServiceInstance::ChannelName(const std::string& programFolder) {
    // Hashing gives a short name without path separators, however long the folder is: the prefix
    // and 16 hex digits. The text is hashed as given, so a folder must be spelled the same way
    // each time.
    const QByteArray hash = QCryptographicHash::hash(QByteArray::fromStdString(programFolder),
                                                     QCryptographicHash::Sha1);
    return QStringLiteral("QSService-") + QString::fromLatin1(hash.toHex().left(16));
}

bool TServiceInstance::HandOver(const std::string& programFolder) {
    const QString name = ChannelName(programFolder);
    QLocalSocket running;
    running.connectToServer(name);
    if (running.waitForConnected(ContactMilliseconds)) {
        running.write(CopyStarted);
        running.waitForBytesWritten(ContactMilliseconds);
        running.disconnectFromServer();
        return true;
    }
    // Nobody answers: a name left by a copy that ended abruptly is taken over.
    QLocalServer::removeServer(name);
    // Must be set before listen to take effect.
    Channel.setSocketOptions(QLocalServer::UserAccessOption);
    if (!Channel.listen(name) && Notice)
        Notice("Unable to watch for other copies: " + Channel.errorString().toStdString());
    return false;
}

void TServiceInstance::AnswerCopy() {
    // The connection itself is the message; the bytes sent are not read.
    while (QLocalSocket* copy = Channel.nextPendingConnection()) {
        connect(copy, &QLocalSocket::disconnected, copy, &QObject::deleteLater);
        if (Notice)
            Notice("Another copy of the service was started on this program folder; it ended.");
    }
}

} // namespace quillery
