/*
 * Builds the main window, starts it step by step, keeps the computer tree and the pages in line
 * with the records, and closes it down. The constructor wires the widgets and puts the setup's
 * functions aside; FormCreate later runs the start steps and ShutDown the closing ones. A rebuild
 * goes through RefreshTree, which ends in ShowCurrentInventory, and that hands the selected record
 * to the pages. Two counters guard this path: UpdatingCount while views are being filled,
 * Refreshing while records and tree are replaced with the server held.
 */
#include "admin/gui/InventoryForm.h"

#include "admin/core/AppState.h"
#include "admin/core/ComputerTreeBuilder.h"
#include "admin/core/HelpPages.h"
#include "admin/core/HostNames.h"
#include "admin/core/SaveChanges.h"
#include "admin/core/StartConfig.h"
#include "admin/gui/ComputerTree.h"
#include "admin/gui/ImageIcons.h"
#include "admin/gui/InventoryPages.h"
#include "admin/gui/LocalCollection.h"
#include "admin/gui/QtText.h"
#include "admin/gui/Updating.h"
#include "admin/gui/WindowPlacement.h"
#include "admin/gui/WindowTranslation.h"
#include "admin/server/InventoryAccessServer.h"
#include "database/departments/Departments.h"
#include "database/records/InventoryDatas.h"
#include "database/records/InventoryLoading.h"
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
#include <QTimer>
#include <QTreeWidget>

#include <utility>

namespace quillery {

namespace {

// Received reports wait while the tree is rebuilt; the rebuilt tree shows what was saved.
class THeldServer {
public:
    THeldServer(TInventoryAccessServer* server, int& refreshing)
        : Server(server), Refreshing(refreshing) {
        // The destructor undoes this in reverse: Refreshing falls only after Release has returned,
        // so whatever Release sets off still counts as part of the refresh.
        ++Refreshing;
        if (Server)
            Server->Hold();
    }
    ~THeldServer() {
        if (Server)
            Server->Release();
        --Refreshing;
    }
    THeldServer(const THeldServer&) = delete;
    THeldServer& operator=(const THeldServer&) = delete;

private:
    TInventoryAccessServer* Server;
    int& Refreshing;
};

} // namespace

// The setup is taken by value and emptied in pieces: the start steps move to CreationSteps, then
// AddShutDownSteps moves the closing ones out. setupUi has to come before the calls that reach the
// widgets.
TInventoryForm::TInventoryForm(TInventoryFormSetup setup, QWidget* parent)
    : TMainForm(setup.TrayAvailable, setup.IsService, parent),
      Form(std::make_unique<Ui::InventoryForm>()), ShowSwitch(setup.ShowSwitch),
      LocalMachine(setup.LocalMachine), Server(setup.Server) {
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
    Pages = new TInventoryPages(*Form, UpdatingCount, this);
    CreateComputerTree();
}

// Defined here, where Ui::InventoryForm is a complete type: the header only declares it, and
// unique_ptr needs the full type to delete it.
TInventoryForm::~TInventoryForm() = default;

// InitUnit is the one step that can fail. Its error is returned at once, so the server, the hot
// key and the steps after them are not started and AppCreated is not set here; the tray icon
// exists by then.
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

// A node is told by its user role: 0, which a node without that data gives too, is a department;
// any other value is a computer with its host name in column 0. A computer without a record leaves
// ShownData null, so pgInvalid shows. With no node at all both page areas are hidden.
void TInventoryForm::ShowCurrentInventory() {
    Trace("IU.TIF.ShowCurrentInventory");
    QTreeWidget& tree = *Form->edList;
    if (!tree.currentItem() && tree.topLevelItemCount() > 0) {
        // The raised count mutes the selection signal of setCurrentItem, which would otherwise
        // call this method again from inside itself.
        const TUpdating updating(UpdatingCount);
        tree.setCurrentItem(tree.topLevelItem(0));
    }
    const QTreeWidgetItem* node = tree.currentItem();
    ShownData = nullptr;
    if (node && node->data(0, Qt::UserRole).toInt() == 0) {
        Form->Notebook1->setCurrentWidget(Form->pgDepartment);
    } else if (node) {
        const std::string host = FromQString(node->text(0));
        ShownData = InventoryDatas().FindByHostName(host);
        // Set even when the record was found: Notebook1 is hidden then, so its page does not
        // matter.
        Form->Notebook1->setCurrentWidget(Form->pgInvalid);
    }
    Form->actDelete->setEnabled(ShownData != nullptr);
    Form->actUnite->setEnabled(ShownData != nullptr);
    Form->PageControl1->setVisible(ShownData != nullptr);
    Form->Notebook1->setVisible(node && !ShownData);
    emit currentInventoryShown();
    Pages->Show(ShownData);
}

TInventoryData* TInventoryForm::CurrentData() const {
    return ShownData;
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
    // Both flags have to stand before close(), which handles the close event before it returns;
    // SessionEnding makes MayCloseUnsaved agree without asking.
    AppState().ExitRequested = true;
    SessionEnding = true;
    close();
}

// Runs the sequence and answers whether the window may go. closedForGood is emitted only by the
// run that finishes; a later call gets RanBefore and just returns true.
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
    // Takes back what the first shut-down step did: with AppClosing left set RefreshTree would
    // refuse every refresh, and the tray icon would stay without its menu.
    state.AppClosing = false;
    state.ExitRequested = false;
    if (Tray)
        Tray->setContextMenu(TrayMenu);
    return false;
}

void TInventoryForm::CreateComputerTree() {
    Tree = new TComputerTree(
        *Form->edList, {Form->actSortByName, Form->actSortByTime, Form->actSortByProcessorSpeed},
        UpdatingCount, *this);
    connect(Tree, &TComputerTree::resortRequested, this, [this] { Resort(); });
    connect(Tree, &TComputerTree::selectionChanged, this, [this] { ShowCurrentInventory(); });
    connect(Form->actRefresh, &QAction::triggered, this, [this] {
        Trace("IU.TIF.actRefreshExecute");
        DoRefresh(true);
    });
    timerLocalInventory = new QTimer(this);
    timerLocalInventory->setObjectName(QStringLiteral("timerLocalInventory"));
    timerLocalInventory->setSingleShot(true);
    connect(timerLocalInventory, &QTimer::timeout, this, [this] {
        Trace("IU.TIF.timerLocalInventoryTimer");
        Refresh();
    });
    if (Server)
        connect(Server, &TInventoryAccessServer::RecordSaved, this,
                [this](const QString& hostName) { ReportSaved(hostName); });
}

void TInventoryForm::showEvent(QShowEvent* event) {
    TMainForm::showEvent(event);
    if (FirstShown)
        return;
    // Hiding and showing the window later starts no refresh here. The timer lets this event finish
    // first, so collecting begins about 100 ms later and not inside the show.
    FirstShown = true;
    Trace("IU.TIF.FormShow");
    if (!LocalInventory)
        timerLocalInventory->start(100);
}

QTreeWidget& TInventoryForm::ComputerTree() {
    return *Form->edList;
}

void TInventoryForm::Refresh(const std::string& findText) {
    RefreshTree({findText, -1});
}

void TInventoryForm::Resort() {
    Trace("IU.TIF.Resort");
    RefreshTree(Tree->SelectedTarget());
}

// The inner block matters: the guard must be gone before Resort, because RefreshTree returns at
// once while Refreshing is above 0. SaveChanges comes before Clear, which drops the records; with
// askToSave false it is not called.
void TInventoryForm::DoRefresh(bool askToSave) {
    Trace("IU.TIF.DoRefresh");
    {
        const THeldServer held(Server, Refreshing);
        if (askToSave)
            SaveChanges(true);
        InventoryDatas().Clear();
    }
    Resort();
}

void TInventoryForm::RefreshTree(const TTreeFindTarget& find) {
    Trace("IU.TIF.Refresh");
    // The first show's refresh is this one when it comes first.
    timerLocalInventory->stop();
    // Drawing the please-wait window runs timers: a refresh never starts inside another, nor
    // once the shut-down has begun (the records may be gone).
    if (Refreshing > 0 || AppState().AppClosing)
        return;
    {
        const THeldServer held(Server, Refreshing);
        // This computer is collected at most once per refresh: when its record cannot be
        // saved the list stays empty, and collecting again would go on without end.
        bool collected = false;
        const auto collect = [this, &collected] {
            if (LocalMachine && !collected)
                CollectLocalInventory(*LocalMachine);
            collected = true;
        };
        if (!LocalInventory)
            collect();
        std::vector<std::string> names = Tree->ListNames();
        // Entered when LocalInventory was set but no name is listed: the records are dropped and
        // this computer is collected anew. If LocalInventory was null at the start, collected is
        // already true and the empty list is accepted.
        if (names.empty() && !collected) {
            InventoryDatas().Clear();
            LocalInventory = nullptr;
            collect();
            names = Tree->ListNames();
        }
        TComputerTreeInput input;
        input.Names = std::move(names);
        input.Find = find;
        input.LocalHostName = LocalInventory ? LocalInventory->HostName : std::string();
        input.SameHost = [](std::string_view a, std::string_view b) {
            return HostNames().Compare(a, b);
        };
        input.Records = [] {
            LoadInventoryDatas();
            std::vector<TRecordAddresses> records;
            for (const auto& record : InventoryDatas())
                records.push_back({record->Inventory->HostName, record->Inventory->IPAddresses});
            return records;
        };
        const TComputerTreeLayout layout = BuildComputerTree(input, Departments());
        Tree->Fill(layout);
        if (layout.Beep)
            QApplication::beep();
    }
    // Called even when the same node stays selected: after a Clear its record may be a new object,
    // and ShownData has to point to that one.
    ShowCurrentInventory();
}

void TInventoryForm::ReportSaved(const QString& hostName) {
    // A refresh running shows what was saved meanwhile; a window not shown yet builds its tree
    // when first shown (and collects this computer only then).
    if (Refreshing > 0 || !FirstShown || IsAppInactive())
        return;
    Trace("IU.TIF.InventoryAccessServerRecordSaved");
    // The views are being filled: the report is taken once they are done.
    if (UpdatingCount > 0) {
        // Zero delay puts the report behind the work in hand, and the checks above are made again
        // when its turn comes. hostName is copied because the signal's argument may be gone by
        // then.
        QTimer::singleShot(0, this, [this, hostName] { ReportSaved(hostName); });
        return;
    }
    // The selected host needs only its pages renewed; another host may be new to the tree or sort
    // elsewhere, so the tree is rebuilt. With PC2 selected, a report of PC5 leads to Resort, which
    // looks for PC2 again.
    if (Tree->SelectedHost() == hostName)
        ShowCurrentInventory();
    else
        Resort();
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
    // The icon does not own the menu, so TrayMenu has the window as its parent, and ShutDown can
    // put it back after a cancelled exit.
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
        // Nothing is done, so the window stays unshown: until its first show ReportSaved ignores
        // reports, and the first refresh waits for showEvent.
        return;
    }
}

bool TInventoryForm::MayCloseUnsaved(const std::vector<std::string>& files) const {
    if (files.empty() || SessionEnding)
        return true;
    // The separator closes one quote and opens the next: a.ini and b.ini become a.ini', 'b.ini.
    // The outer pair is not added here and has to come from the message text.
    std::string names;
    for (const std::string& file : files)
        names += (names.empty() ? "" : "', '") + file;
    const std::string question =
        FormatText(MessageText("UnableToSave"), {names}) + "\r\n\r\n" + MessageText("CloseAnyway");
    return UserInteraction().AskYesNo(question, TDefaultAnswer::No);
}

// The order matters: StorePlacement fills InventoryOptions() before SaveConfig runs, and the
// question comes after both saves but before anything is released. A cancelled exit therefore
// leaves hot key, host names and lists as they were.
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
