#include "admin/gui/InventoryForm.h"

#include "admin/core/AppState.h"
#include "admin/core/HostNames.h"
#include "admin/core/StartConfig.h"
#include "engine/files/ProgramPaths.h"
#include "options/InventoryOptions.h"
#include "ui_InventoryForm.h"
#include "util/Trace.h"

#include <QApplication>
#include <QMenu>
#include <QStyle>
#include <QSystemTrayIcon>

#include <utility>

namespace quillery {

TInventoryForm::TInventoryForm(TInventoryFormSetup setup, QWidget* parent)
    : TMainForm(setup.TrayAvailable, setup.IsService, parent),
      Form(std::make_unique<Ui::InventoryForm>()), ShowSwitch(setup.ShowSwitch) {
    Form->setupUi(this);
    // The computer tree keeps its width; the pages take what the window gains.
    Form->Splitter1->setStretchFactor(1, 1);
    Form->Splitter1->setSizes({250, 650});
    AddShutDownSteps(setup);
    WatchToolTips(*Form->ToolBar1);
    connect(Form->actExit, &QAction::triggered, this, [this] { ExitCommand(); });
}

TInventoryForm::~TInventoryForm() = default;

void TInventoryForm::FormCreate() {
    Trace("IU.TIF.FormCreate");
    setWindowTitle(QString::fromUtf8(ProductTitle));
    CreateTrayIcon();
    InitMinimizedState();
    Status({});
    AppState().AppCreated = true;
}

void TInventoryForm::ShowAppMainForm() {
    Trace("IU.TIF.ShowAppMainForm");
    TAppState& state = AppState();
    if (state.MainFormHidden) {
        state.MainFormHidden = false;
        setWindowState(windowState() & ~Qt::WindowMinimized);
        show();
    }
    raise();
    activateWindow();
}

QStatusBar* TInventoryForm::GetStatusBar() {
    return Form->StatusBar1;
}

QSystemTrayIcon* TInventoryForm::GetTrayIcon() {
    return Tray;
}

void TInventoryForm::EndOfSession() {
    Trace("MFU.TMF.QueryEndSession");
    if (IsAppInactive() || IsService())
        return;
    AppState().ExitRequested = true;
    close();
}

void TInventoryForm::ShutDown() {
    ShutDownSteps.Run();
    emit closedForGood();
}

void TInventoryForm::showEvent(QShowEvent* event) {
    TMainForm::showEvent(event);
    WasShown = true;
}

void TInventoryForm::CreateTrayIcon() {
    QIcon icon = QApplication::windowIcon();
    if (icon.isNull())
        icon = style()->standardIcon(QStyle::SP_ComputerIcon);
    Tray = new QSystemTrayIcon(icon, this);
    Tray->setToolTip(QString::fromUtf8(ProductTitle));
    // The first item is the default one: it brings the window up, also where the tray passes
    // clicks on to the menu only.
    TrayMenu = new QMenu(this);
    QAction* open = TrayMenu->addAction(QStringLiteral("Quillery"));
    QFont bold = open->font();
    bold.setBold(true);
    open->setFont(bold);
    TrayMenu->addAction(Form->actExit);
    Tray->setContextMenu(TrayMenu);
    const auto showWindow = [this] {
        if (!IsAppInactive())
            ShowAppMainForm();
    };
    connect(open, &QAction::triggered, this, showWindow);
    connect(Tray, &QSystemTrayIcon::activated, this,
            [showWindow](QSystemTrayIcon::ActivationReason reason) {
                if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::DoubleClick)
                    showWindow();
            });
    if (TrayAvailable())
        Tray->show();
}

void TInventoryForm::InitMinimizedState() {
    Trace("IU.TIF.InitMinimizedState");
    TAppState& state = AppState();
    state.FirstRun = IsFirstRun(ProgramFilePath("Inventory.ini"));
    const TSystemOptions& options = InventoryOptions().System;
    switch (StartState({options.LaunchAsMinimized, ShowSwitch, state.FirstRun,
                        options.MinimizeInTray, TrayAvailable()})) {
    case TStartState::Show:
        ShowAppMainForm();
        return;
    case TStartState::MinimizeToTaskbar:
        MinimizeMainForm();
        return;
    case TStartState::HideInTray:
        return;
    }
}

void TInventoryForm::StoreOwnPlacement() {
    // A window never shown has no bounds worth keeping.
    if (!WasShown)
        return;
    const QRect bounds = normalGeometry();
    TFormPlacement& placement = InventoryOptions().Window.Placement;
    placement.Left = bounds.left();
    placement.Top = bounds.top();
    placement.Width = bounds.width();
    placement.Height = bounds.height();
    placement.Maximized = isMaximized();
}

void TInventoryForm::AddShutDownSteps(TInventoryFormSetup& setup) {
    ShutDownSteps.Add("IU.TIF.ShutDown", [this] {
        AppState().AppClosing = true;
        if (Tray)
            Tray->setContextMenu(nullptr);
    });
    ShutDownSteps.Add("IU.TIF.StorePlacement",
                      setup.StorePlacement
                          ? std::move(setup.StorePlacement)
                          : std::function<void()>([this] { StoreOwnPlacement(); }));
    ShutDownSteps.Add("IU.TIF.SaveChanges", std::move(setup.SaveRecords));
    ShutDownSteps.Add("IU.TIF.SaveInventoryConfig", std::move(setup.SaveConfig));
    ShutDownSteps.Add("IU.TIF.DoneHotKey", std::move(setup.ReleaseHotKey));
    ShutDownSteps.Add("IU.TIF.DoneHostNames", [] { HostNames().Done(); });
    ShutDownSteps.Add("IU.TIF.ReleaseLists", std::move(setup.ReleaseLists));
    ShutDownSteps.Add("IU.TIF.CloseHelp", std::move(setup.CloseHelp));
}

} // namespace quillery
