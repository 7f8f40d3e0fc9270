// Small helpers of the window tests: a recording document opener, running a script on a modal
// window from inside its own loop, and the screenshots QUILLERY_SCREENSHOTS asks for.
#pragma once

#include "admin/gui/OpenDocument.h"

#include <QApplication>
#include <QDir>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace quillery {

// Records what would be opened instead of starting a browser; installed while it lives.
class TRecordingOpener : public TDocumentOpener {
public:
    TRecordingOpener() { SetDocumentOpener(this); }
    ~TRecordingOpener() override { SetDocumentOpener(nullptr); }
    TRecordingOpener(const TRecordingOpener&) = delete;
    TRecordingOpener& operator=(const TRecordingOpener&) = delete;

    bool Open(const QUrl& url) override {
        Opened.append(url);
        return Accepts;
    }
    QList<QUrl> Opened;
    bool Accepts = true;
};

// Once a modal window of the type is shown, runs the script on it from the window's own event
// loop (a modal loop never blocks the test that way).
template <typename TWindow> void WhenModalShown(std::function<void(TWindow&)> script) {
    auto* poll = new QTimer(qApp);
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, script] {
        auto* window = qobject_cast<TWindow*>(QApplication::activeModalWidget());
        if (!window || !window->isVisible())
            return;
        poll->stop();
        poll->deleteLater();
        script(*window);
    });
    poll->start();
}

// Saves a picture of the window as "<WindowName>[-what].png" when QUILLERY_SCREENSHOTS names a
// folder.
inline void SaveScreenshot(QWidget& window, const QString& what = {}) {
    const QString folder = qEnvironmentVariable("QUILLERY_SCREENSHOTS");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    const QString name = window.objectName() + (what.isEmpty() ? QString() : "-" + what);
    window.grab().save(QDir(folder).filePath(name + ".png"));
}

} // namespace quillery
