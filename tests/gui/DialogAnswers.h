// Answering the windows a test opens: a timer waits for the first visible window of a kind and
// acts on it (the modal loop the code under test runs goes on meanwhile), and pictures of
// windows for QUILLERY_SCREENSHOTS.
#pragma once

#include <QApplication>
#include <QDialog>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

namespace quillery::gui_test {

// Calls act once with the first visible top-level window of type T that the test has not seen
// before; after about ten seconds without one, closes the modal window so no test hangs, and
// a window act left open is rejected three seconds later.
template <class T> void WhenShown(std::function<void(T&)> act) {
    auto* timer = new QTimer(QApplication::instance());
    auto waited = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, waited, act] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            T* found = qobject_cast<T*>(window);
            if (found && found->isVisible() && !found->property("quilleryAnswered").toBool()) {
                found->setProperty("quilleryAnswered", true);
                timer->deleteLater();
                timer->stop();
                act(*found);
                // A failed check inside act leaves the window open: it goes a little later.
                QTimer::singleShot(3000, found, [found] {
                    if (!found->isVisible())
                        return;
                    if (auto* dialog = qobject_cast<QDialog*>(found))
                        dialog->reject();
                    else
                        found->close();
                });
                return;
            }
        }
        if (++*waited > 1000) {
            timer->stop();
            timer->deleteLater();
            qWarning("No window to answer appeared");
            if (QWidget* modal = QApplication::activeModalWidget())
                modal->close();
        }
    });
    timer->start(10);
}

// Saves a picture of the window as <folder>/<name>.png when QUILLERY_SCREENSHOTS names a folder.
void SaveScreenshot(QWidget& window, const QString& name);

} // namespace quillery::gui_test
