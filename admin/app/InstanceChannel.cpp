/*
 * Both ends of the talk between two copies of the program: the asking side blocks on a local
 * socket until an answer or a deadline, the listening side answers from its event loop through the
 * two callbacks. They meet because each derives the socket path from the home folder and the
 * program folder.
 */
#include "admin/app/InstanceChannel.h"

#include "admin/core/ShellRules.h"
#include "engine/platform/io/Paths.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QLocalSocket>
#include <QStandardPaths>

#include <filesystem>
#include <system_error>
#include <utility>

namespace quillery {

namespace {

// Links are resolved and trailing slashes cut so that different spellings of one folder give the
// same socket name: "/opt/q/" becomes "/opt/q", while "/" alone stays.
std::string CanonicalProgramFolder() {
    std::error_code error;
    std::filesystem::path folder = std::filesystem::weakly_canonical(ProgramFolder(), error);
    if (error)
        folder = ProgramFolder();
    std::string text = folder.lexically_normal().string();
    while (text.size() > 1 && text.back() == '/')
        text.pop_back();
    return text;
}

} // namespace

QString InstanceChannelPath() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    const std::string name = InstanceChannelName(HomeFolder(), CanonicalProgramFolder());
    return QDir(folder).filePath(QString::fromStdString(name));
}

THandOver AskRunningCopy(const char* request, int patienceMilliseconds) {
    // One deadline covers connecting, writing and reading: if connecting takes 2000 of 5000 ms,
    // 3000 remain for the rest.
    const QDeadlineTimer deadline(patienceMilliseconds);
    QLocalSocket socket;
    socket.connectToServer(InstanceChannelPath());
    if (!socket.waitForConnected(static_cast<int>(deadline.remainingTime())))
        return socket.error() == QLocalSocket::SocketTimeoutError ? THandOver::NoAnswer
                                                                  : THandOver::NoCopy;
    socket.write(QByteArray(request) + '\n');
    QByteArray answer;
    bool ended = false;
    while (!answer.contains('\n')) {
        if (socket.bytesToWrite() > 0)
            socket.waitForBytesWritten(static_cast<int>(deadline.remainingTime()));
        if (deadline.hasExpired())
            break;
        if (!socket.waitForReadyRead(static_cast<int>(deadline.remainingTime()))) {
            // A failed wait means either a closed connection or a timeout; only a close before the
            // deadline counts as ended.
            ended = socket.state() == QLocalSocket::UnconnectedState && !deadline.hasExpired();
            break;
        }
        answer += socket.readAll();
    }
    // Takes in an answer that arrived together with the disconnect.
    answer += socket.readAll();
    // A copy that went away before answering was ending: it answers as a closing copy does.
    if (!answer.contains('\n'))
        return ended ? THandOver::Refused : THandOver::NoAnswer;
    return answer.trimmed() == "1" ? THandOver::Accepted : THandOver::Refused;
}

TInstanceChannel::TInstanceChannel(std::function<int()> restore, std::function<bool()> close)
    : Restore(std::move(restore)), Close(std::move(close)) {
    // Must be set before listening, as the access rights are applied when the socket is created.
    Server.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&Server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = Server.nextPendingConnection())
            Serve(socket);
    });
}

bool TInstanceChannel::Listen(QString& error) {
    const QString path = InstanceChannelPath();
    if (Server.listen(path))
        return true;
    if (Server.serverError() == QAbstractSocket::AddressInUseError) {
        // The error does not tell a leftover socket file from a live listener, whose path would be
        // taken away here; hence the caller must hold the folder lock.
        QLocalServer::removeServer(path);
        if (Server.listen(path))
            return true;
    }
    error = Server.errorString();
    return false;
}

void TInstanceChannel::Serve(QLocalSocket* socket) {
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
        // A request may arrive in pieces; an incomplete line stays buffered until the next
        // readyRead.
        if (!socket->canReadLine())
            return;
        const QByteArray request = socket->readLine().trimmed();
        bool yes = false;
        if (request == "restore")
            yes = Restore() == 1;
        else if (request == "close")
            yes = Close();
        socket->write(yes ? "1\n" : "0\n");
        // Pending bytes are still sent before the socket closes; the disconnected signal then
        // deletes it.
        socket->disconnectFromServer();
    });
}

} // namespace quillery
