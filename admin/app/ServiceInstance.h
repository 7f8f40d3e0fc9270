// One service per program folder: a second copy started on the same folder tells the running
// one through a local socket and ends, so that two services never write the same data files.
#pragma once

#include <QLocalServer>
#include <QObject>
#include <QString>

#include <functional>
#include <string>

namespace quillery {

class TServiceInstance : public QObject {
    Q_OBJECT

public:
    // Told when a second copy announced itself.
    using TNotice = std::function<void(const std::string& message)>;

    explicit TServiceInstance(TNotice notice, QObject* parent = nullptr);

    // The local socket name of a program folder.
    static QString ChannelName(const std::string& programFolder);

    // True when a copy already runs on the folder: it has been told, and this one must end.
    // Otherwise this copy takes the name and answers later copies.
    bool HandOver(const std::string& programFolder);

private:
    void AnswerCopy();

    QLocalServer Channel;
    TNotice Notice;
};

} // namespace quillery
