// The behaviour every main window of Quillbox shares: minimise to the tray or the taskbar,
// restore, ESC, the close button as against Exit, the answers to a second copy and to an outside
// close request, and the status bar with its hints and the actions' rich tool tips.
#pragma once

#include "admin/core/ShellRules.h"

#include <QMainWindow>
#include <QString>

class QAction;
class QLabel;
class QStatusBar;
class QSystemTrayIcon;

namespace quillery {

class TMainForm : public QMainWindow {
    Q_OBJECT

public:
    // trayAvailable: whether the desktop has a tray to minimise into; isService: the window is
    // the service's, which only its manager closes.
    TMainForm(bool trayAvailable, bool isService, QWidget* parent = nullptr);

    // Hides the window into the tray, or minimises it to the taskbar where there is no tray
    // or "MinimizeInTray" is off.
    virtual void MinimizeMainForm();
    virtual void ShowAppMainForm() = 0;
    virtual QStatusBar* GetStatusBar() = 0;
    virtual QSystemTrayIcon* GetTrayIcon() = 0;

    bool TrayAvailable() const { return HasTray; }
    bool IsService() const { return ServiceWindow; }

    // The current status in normal weight; an empty one shows the message InventoryHint.
    void Status(const QString& text);
    // The current hint changed: an empty or rich ("~") one puts back the status, any other is
    // shown in bold.
    void DoOnHint(const QString& hint);
    // The rich tool tip of the action, or an empty text where none is shown.
    QString DoShowHint(const QAction& action) const;
    // What the status bar shows now, and whether in bold.
    QString StatusBarText() const;
    bool StatusBarBold() const;

    // A second copy asks for the window: 1 when it was shown, 0 while starting or closing.
    int RestoreRequest();
    // An outside program asks the program to end: the Exit command, once; true when it ran.
    bool CloseRequest();
    // The Exit command: closes the window for good, saving; refused in the service.
    void ExitCommand();

signals:
    // The tray balloon of a first run's first minimise.
    void balloonShown(const QString& title, const QString& text);

protected:
    // The shut-down sequence of the main window; runs once, when a close was accepted.
    virtual void ShutDown() = 0;

    // Rich tool tips for the tool bar's buttons of the actions.
    void WatchToolTips(QWidget& toolBar);

    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowStatusText(const QString& text, bool bold);
    QLabel& StatusLabel();

    bool HasTray;
    bool ServiceWindow;
    TCloseRequest OutsideClose;
    QString CurrentStatus;
    QLabel* StatusPanel = nullptr;
};

} // namespace quillery
