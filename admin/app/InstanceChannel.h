// One running copy per user and program folder: the running copy listens on a local socket in
// the user's runtime folder (owner-only access), and a second copy asks it to show itself
// ("restore") or an outside program asks it to end ("close"). Each request is one line, each
// answer "1" or "0".
#pragma once

#include <QLocalServer>
#include <QString>

#include <functional>

namespace quillery {

// The longest a second copy waits for the running one, connecting and answering together.
inline constexpr int HandOverMilliseconds = 5000;

// The socket's path for the program folder.
QString InstanceChannelPath();

enum class THandOver {
    NoCopy,   // nobody listens: this copy starts
    Refused,  // the running copy is starting or closing and answered 0: this copy starts
    Accepted, // the running copy answered 1
    NoAnswer, // connected, but no answer within the limit
};

// Sends the request ("restore" or "close") to the running copy; waits without an event loop.
THandOver AskRunningCopy(const char* request, int patienceMilliseconds = HandOverMilliseconds);

class TInstanceChannel : public QObject {
    Q_OBJECT

public:
    // The answers: restore gives 0 or 1; close is true when the Exit command ran.
    TInstanceChannel(std::function<int()> restore, std::function<bool()> close);

    // Listens, taking over a socket left by a copy that ended without removing it; only for
    // the holder of the program folder's lock.
    bool Listen(QString& error);

private:
    void Serve(QLocalSocket* socket);

    QLocalServer Server;
    std::function<int()> Restore;
    std::function<bool()> Close;
};

} // namespace quillery
