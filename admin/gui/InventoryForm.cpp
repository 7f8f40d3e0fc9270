#include "admin/gui/InventoryForm.h"

#include "admin/core/AppState.h"
#include "admin/core/HelpPages.h"
#include "admin/core/HostNames.h"
#include "admin/core/StartConfig.h"
#include "admin/gui/ImageIcons.h"
#include "admin/gui/WindowPlacement.h"
#include "admin/gui/WindowTranslation.h"
#include "engine/files/ProgramPaths.h"
#include "localization/Localization.h"
#include "localization/MessageFormat.h"
#include "options/InventoryOptions.h"
#include "ui_InventoryForm.h"
#include "util/Trace.h"
#include "util/UserInteraction.h"

#include <QApplication>
#include <QMenu>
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
    CreationSteps.InitHostNames = std::move(setup.InitHostNames);
    CreationSteps.InitUnit = std::move(setup.InitUnit);
    CreationSteps.StartServer = std::move(setup.StartServer);
    CreationSteps.InitHotKey = std::move(setup.InitHotKey);
    CreationSteps.GeneralInit = std::move(setup.GeneralInit);
    AddShutDownSteps(setup);
    SetActionIcons();
    WatchToolTips(*Form->ToolBar1);
    ConnectCommands();
    ConnectPopupMenus();
    ConnectWindowState();
}

TInventoryForm::~TInventoryForm() = default;

Result<void> TInventoryForm::FormCreate() {
    Trace("IU.TIF.FormCreate");
    const auto runStep = [](const char* label, const std::function<void()>& step) {
        Trace(label);
        if (step)
            step();
    };
    Trace("IU.TIF.SetCaption");
    setWindowTitle(QString::fromUtf8(ProductTitle));
    // The message registry, the error handler and the hint rules came with the application.
    Trace("IU.TIF.InitApplication");
    CreateTrayIcon();
    runStep("IU.TIF.InitHostNames", CreationSteps.InitHostNames);
    Trace("IU.TIF.Init");
    if (CreationSteps.InitUnit)
        if (Result<void> started = CreationSteps.InitUnit(); !started)
            return started;
    runStep("IU.TIF.UpdateInventoryAccess", CreationSteps.StartServer);
    runStep("IU.TIF.InitHotKey", CreationSteps.InitHotKey);
    Trace("IU.TIF.ApplyLanguage");
    SetHelpLanguage(InventoryOptions().Config.Language);
    Process(*this);
    ApplyOptions();
    InitMinimizedState();
    runStep("IU.TIF.GeneralInit", CreationSteps.GeneralInit);
    Status({});
    Trace("IU.TIF.AppCreated");
    AppState().AppCreated = true;
    return {};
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
    SessionEnding = true;
    close();
}

bool TInventoryForm::ShutDown() {
    switch (ShutDownSteps.Run()) {
    case TShutDownResult::Finished:
        emit closedForGood();
        return true;
    case TShutDownResult::RanBefore:
        return true;
    case TShutDownResult::Cancelled:
        break;
    }
    // The user stays: the window works as before and a later Exit tries again.
    TAppState& state = AppState();
    state.AppClosing = false;
    state.ExitRequested = false;
    if (Tray)
        Tray->setContextMenu(TrayMenu);
    return false;
}

void TInventoryForm::CreateTrayIcon() {
    Trace("IU.TIF.CreateTrayIcon");
    Tray = new QSystemTrayIcon(TrayIcon(), this);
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

bool TInventoryForm::MayCloseUnsaved(const std::vector<std::string>& files) const {
    if (files.empty() || SessionEnding)
        return true;
    std::string names;
    for (const std::string& file : files)
        names += (names.empty() ? "" : "', '") + file;
    const std::string question =
        FormatText(MessageText("UnableToSave"), {names}) + "\r\n\r\n" + MessageText("CloseAnyway");
    return UserInteraction().AskYesNo(question, TDefaultAnswer::No);
}

void TInventoryForm::AddShutDownSteps(TInventoryFormSetup& setup) {
    ShutDownSteps.Add("IU.TIF.ShutDown", [this] {
        AppState().AppClosing = true;
        if (Tray)
            Tray->setContextMenu(nullptr);
    });
    // A window never shown keeps the placement stored before.
    ShutDownSteps.Add("IU.TIF.StorePlacement",
                      [this] { StorePlacement(*this, InventoryOptions().Window.Placement); });
    ShutDownSteps.Add("IU.TIF.SaveChanges", std::move(setup.SaveRecords));
    ShutDownSteps.Add("IU.TIF.SaveInventoryConfig", std::move(setup.SaveConfig));
    ShutDownSteps.AddCheck("IU.TIF.ConfirmUnsavedClose",
                           [this, unsaved = std::move(setup.UnsavedFiles)] {
                               return !unsaved || MayCloseUnsaved(unsaved());
                           });
    ShutDownSteps.Add("IU.TIF.DoneHotKey", std::move(setup.ReleaseHotKey));
    ShutDownSteps.Add("IU.TIF.DoneHostNames", [] { HostNames().Done(); });
    ShutDownSteps.Add("IU.TIF.ReleaseLists", std::move(setup.ReleaseLists));
    ShutDownSteps.Add("IU.TIF.CloseHelp", std::move(setup.CloseHelp));
}

} // namespace quillery
