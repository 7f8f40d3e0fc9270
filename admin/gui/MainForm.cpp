/*
 * Turns window events, commands and outside requests into minimising, restoring and closing. The
 * handlers gather state from AppState, the options and the two constructor flags, ask a decision
 * function and carry out its answer. MainFormHidden links the minimise and restore paths, and
 * ExitRequested links ExitCommand to the closeEvent that its close() call sets off. Status texts
 * and hints share one label: Status keeps its text in CurrentStatus so that DoOnHint can put it
 * back when a hint ends.
 */
#include "admin/gui/MainForm.h"

#include "admin/core/AppState.h"
#include "admin/core/StatusHints.h"
#include "admin/gui/QtText.h"
#include "localization/Localization.h"
#include "localization/MessageFormat.h"
#include "options/InventoryOptions.h"
#include "util/Trace.h"
#include "util/UserInteraction.h"

#include <QAction>
#include <QCloseEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QSystemTrayIcon>
#include <QToolButton>
#include <QToolTip>

namespace quillery {

namespace {

constexpr int BalloonMilliseconds = 10000;

QString Message(std::string_view key) {
    return ToQString(MessageText(key));
}

} // namespace

TMainForm::TMainForm(bool trayAvailable, bool isService, QWidget* parent)
    : QMainWindow(parent), HasTray(trayAvailable), ServiceWindow(isService) {}

void TMainForm::MinimizeMainForm() {
    Trace("MFU.TMF.MinimizeMainForm");
    TAppState& state = AppState();
    const TMinimizeDecision decision =
        Minimize({InventoryOptions().System.MinimizeInTray, HasTray, state.FirstRun});
    // Set first: the window's own state change must not minimise it a second time.
    state.MainFormHidden = true;
    // On the taskbar path no balloon is shown and FirstRun stays as it was.
    if (!decision.HideInTray) {
        showMinimized();
        return;
    }
    hide();
    if (decision.ShowBalloon) {
        // Cleared even when there is no tray icon object to show the message; the signal is sent
        // in both cases.
        state.FirstRun = false;
        const QString title = Message("IAmHere1");
        const QString text = ToQString(FormatText(MessageText("IAmHere2"), {"Quillbox"}));
        if (QSystemTrayIcon* tray = GetTrayIcon())
            tray->showMessage(title, text, QSystemTrayIcon::Information, BalloonMilliseconds);
        emit balloonShown(title, text);
    }
}

void TMainForm::Status(const QString& text) {
    Trace("MFU.TMF.Status");
    // The text is kept as given, not as StatusText returns it, because DoOnHint runs it through
    // StatusText again when it puts the status back.
    CurrentStatus = text;
    ShowStatusText(ToQString(StatusText(FromQString(text))), false);
}

void TMainForm::DoOnHint(const QString& hint) {
    if (IsAppInactive())
        return;
    if (const auto shown = StatusBarHint(FromQString(hint)))
        ShowStatusText(ToQString(*shown), true);
    else
        ShowStatusText(ToQString(StatusText(FromQString(CurrentStatus))), false);
}

QString TMainForm::DoShowHint(const QAction& action) const {
    if (IsAppInactive())
        return {};
    const auto tip =
        ActionToolTip(FromQString(action.text()),
                      FromQString(action.shortcut().toString(QKeySequence::NativeText)),
                      FromQString(action.statusTip()));
    return tip ? ToQString(*tip) : QString();
}

QString TMainForm::StatusBarText() const {
    return StatusPanel ? StatusPanel->text() : QString();
}

bool TMainForm::StatusBarBold() const {
    return StatusPanel && StatusPanel->font().bold();
}

int TMainForm::RestoreRequest() {
    Trace("MFU.TMF.RestoreApplicationMessage");
    const int answer = RestoreAnswer(IsAppInactive());
    if (answer == 1)
        ShowAppMainForm();
    return answer;
}

bool TMainForm::CloseRequest() {
    Trace("IU.TIF.CloseApplicationMessage");
    if (!OutsideClose.Take(IsAppInactive()))
        return false;
    // In the service window ExitCommand only shows its refusal, and the result here is still true:
    // it says that the command ran, not that the window closed.
    ExitCommand();
    return true;
}

void TMainForm::ExitCommand() {
    Trace("IU.TIF.actExitExecute");
    // The namespace is needed: inside the class the plain name finds this method, not the free
    // function that decides.
    switch (quillery::ExitCommand(IsAppInactive(), ServiceWindow)) {
    case TExitAnswer::Ignore:
        return;
    case TExitAnswer::RefuseService:
        UserInteraction().ShowErrorBox(MessageText("UnableToCloseService"));
        return;
    case TExitAnswer::Close:
        // Set before close(), because close() runs closeEvent at once and CloseQuery is given the
        // flag there.
        AppState().ExitRequested = true;
        close();
        return;
    }
}

void TMainForm::WatchToolTips(QWidget& toolBar) {
    // Covers the buttons present now, at any depth; one added later needs another call. A button
    // without a default action has no action to build a tip from.
    for (QToolButton* button : toolBar.findChildren<QToolButton*>())
        if (button->defaultAction())
            button->installEventFilter(this);
}

void TMainForm::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange || AppState().AppClosing)
        return;
    // The window manager's minimise and restore, and the taskbar's.
    if (isMinimized()) {
        if (!AppState().MainFormHidden)
            MinimizeMainForm();
    } else if (AppState().MainFormHidden && isVisible()) {
        // A window hidden in the tray is not visible, so a state change there does not bring it
        // back. One restored from the taskbar is visible while the flag is still set.
        ShowAppMainForm();
    }
}

void TMainForm::keyPressEvent(QKeyEvent* event) {
    // The base class goes first so that isAccepted() holds its verdict when EscMinimizes is asked.
    QMainWindow::keyPressEvent(event);
    // A key that reaches the window was not taken by the control that had the focus.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier &&
        EscMinimizes(IsAppInactive(), InventoryOptions().System.MinimizeByESC,
                     event->isAccepted())) {
        event->accept();
        MinimizeMainForm();
    }
}

void TMainForm::closeEvent(QCloseEvent* event) {
    Trace("IU.TIF.FormCloseQuery");
    const TAppState& state = AppState();
    switch (CloseQuery({state.AppClosing, state.ExitRequested,
                        InventoryOptions().System.MinimizeOnClose, ServiceWindow})) {
    case TCloseAnswer::Close:
        event->accept();
        return;
    case TCloseAnswer::Minimize:
        // Ignoring the event stops Qt from closing the window and leaves it to MinimizeMainForm to
        // hide or minimise it.
        event->ignore();
        MinimizeMainForm();
        return;
    case TCloseAnswer::ShutDown:
        ShutDown();
        event->accept();
        return;
    }
}

bool TMainForm::event(QEvent* event) {
    // Menu and tool bar hints come as status tips; the status bar shows them its own way.
    if (event->type() == QEvent::StatusTip) {
        DoOnHint(static_cast<QStatusTipEvent*>(event)->tip());
        // Returning true keeps QMainWindow from also showing the tip as a temporary message in the
        // status bar.
        return true;
    }
    return QMainWindow::event(event);
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        auto* button = qobject_cast<QToolButton*>(watched);
        if (button && button->defaultAction()) {
            const QString tip = DoShowHint(*button->defaultAction());
            if (tip.isEmpty())
                QToolTip::hideText();
            else
                QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), tip, button);
            // True for an empty tip too, so that the button does not go on to show its own plain
            // tool tip.
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void TMainForm::ShowStatusText(const QString& text, bool bold) {
    QLabel& label = StatusLabel();
    // A copy is changed and set back, so the label keeps its font family and size and only the
    // weight differs.
    QFont font = label.font();
    font.setBold(bold);
    label.setFont(font);
    label.setText(text);
}

// The label is made on first use, because GetStatusBar() is pure virtual here and cannot be called
// from the constructor. The status bar is its parent and deletes it.
QLabel& TMainForm::StatusLabel() {
    if (!StatusPanel) {
        // One panel over the whole bar; its text is plain, as hints come from language files.
        StatusPanel = new QLabel(GetStatusBar());
        StatusPanel->setTextFormat(Qt::PlainText);
        GetStatusBar()->addWidget(StatusPanel, 1);
    }
    return *StatusPanel;
}

} // namespace quillery
