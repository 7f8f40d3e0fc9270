/*
 * Saves a window's normal rectangle and maximised state and applies them again, with a dynamic
 * property telling whether the window was ever shown. ApplyPlacement sets that mark or leaves a
 * watcher to do so, and has to run before the window is shown and hidden again, or StorePlacement
 * finds no mark and stores nothing.
 */
#include "admin/gui/WindowPlacement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QObject>
#include <QScreen>
#include <QWidget>

namespace quillery {

namespace {

constexpr const char* ShownProperty = "quilleryWasShown";

// Marks the window it watches as shown on its first show and then goes.
class TShowWatcher : public QObject {
public:
    // A child of the window, so it is destroyed with a window that is never shown.
    explicit TShowWatcher(QWidget& window) : QObject(&window) { window.installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            watched->setProperty(ShownProperty, true);
            watched->removeEventFilter(this);
            // Deferred, because this object's own method is still running.
            deleteLater();
        }
        return false;
    }
};

bool WasShown(const QWidget& window) {
    return window.isVisible() || window.property(ShownProperty).toBool();
}

void Centre(QWidget& window) {
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    QRect frame = window.frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window.move(frame.topLeft());
}

} // namespace

void StorePlacement(const QWidget& window, TFormPlacement& placement) {
    if (!WasShown(window))
        return;
    const QRect normal = window.normalGeometry();
    if (!normal.isValid()) {
        placement.StorePlacement(std::nullopt, false);
        return;
    }
    // Right and bottom lie one past the last pixel: left 100 and width 800 give 900, where
    // QRect::right() would say 899.
    placement.StorePlacement(TWindowRect{normal.left(), normal.top(),
                                         normal.left() + normal.width(),
                                         normal.top() + normal.height()},
                             window.isMaximized());
}

void ApplyPlacement(QWidget& window, const TFormPlacement& placement) {
    if (window.isVisible())
        window.setProperty(ShownProperty, true);
    else if (!window.property(ShownProperty).toBool())
        new TShowWatcher(window);
    if (!placement.IsPlacementValid()) {
        Centre(window);
        return;
    }
    TWindowBounds bounds = placement.Bounds();
    // A window placed before it is shown is about to appear in the normal state.
    const bool normal = !window.isMaximized() && !window.isMinimized();
    KeepOnScreen(bounds, normal && (window.isVisible() || !placement.Maximized));
    // Set before maximising, so that this is the rectangle the window returns to when restored.
    window.setGeometry(bounds.Left, bounds.Top, bounds.Width, bounds.Height);
    if (placement.Maximized)
        window.setWindowState(window.windowState() | Qt::WindowMaximized);
}

} // namespace quillery
