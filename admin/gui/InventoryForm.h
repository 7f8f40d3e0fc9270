// Quillbox's main window: its creation in the written order, menus, pop-up menus, tool bar and
// status bar, the tray icon with its menu, the saved window state, the start state and the
// shut-down sequence. The steps that other parts of the program own (the session, the
// receiving server, saving, the hot key, help) come in as functions.
#pragma once

#include "admin/core/ShutDownSequence.h"
#include "admin/gui/MainForm.h"
#include "util/Result.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QMenu;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;

namespace Ui {
class InventoryForm;
}

namespace quillery {

class Machine;
class TComputerTree;
class TInventoryAccessServer;
class TDepartment;
class TInventoryData;
class TInventoryPages;
struct TTreeFindTarget;

inline constexpr const char* ProductTitle = "Quillery 1.0.1";

struct TInventoryFormSetup {
    bool TrayAvailable = false;
    bool IsService = false;
    // "-show": shown at start whatever "LaunchAsMinimized" says.
    bool ShowSwitch = false;
    // The creation steps owned elsewhere, run in their place by FormCreate; an empty one is
    // skipped (a test that started the session itself). A failing InitUnit stops the creation.
    std::function<void()> InitHostNames;
    std::function<Result<void>()> InitUnit;
    std::function<void()> StartServer;
    std::function<void()> InitHotKey;
    std::function<void()> GeneralInit;
    // The shut-down steps owned elsewhere, in the order they run; an empty one is skipped.
    std::function<void()> SaveRecords;
    std::function<void()> SaveConfig;
    // The files the saves could not write; at an Exit the user may stay rather than lose them.
    std::function<std::vector<std::string>()> UnsavedFiles;
    std::function<void()> ReleaseHotKey;
    std::function<void()> ReleaseLists;
    std::function<void()> CloseHelp;
    // The computer the window collects itself; none collects nothing.
    Machine* LocalMachine = nullptr;
    // Tells of the received reports; held while the tree is rebuilt.
    TInventoryAccessServer* Server = nullptr;
};

class TInventoryForm : public TMainForm {
    Q_OBJECT

public:
    explicit TInventoryForm(TInventoryFormSetup setup, QWidget* parent = nullptr);
    ~TInventoryForm() override;

    // The creation steps in their order, each traced: caption, application, tray icon, host
    // names, records and configuration, receiving server, hot key, language, options, start
    // state, autostart, status; the window is active from its end on. The error of a
    // configuration that could not be read; nothing is active then.
    Result<void> FormCreate();

    // The saved splitters and pages, the report and add-hardware menus, the check marks.
    void ApplyOptions();
    // The report menu's "&Hardware" items, one per device class, and the Hardware pop-up's
    // "&Add" items; rebuilt after a language change with the classes' new captions.
    void UpdateHardwareMenu();
    void UpdateAddHardwareMenu();
    // What the language switch calls once the registry holds the new texts and the classes
    // their new captions: the menus made from the classes follow.
    void LanguageChanged();

    // Shows the selected node of the computer tree: a department's page, the pages of a
    // computer's record, or the "Invalid" page when its record cannot be loaded.
    void ShowCurrentInventory();
    // The record shown; none for a department node or a computer without a record.
    TInventoryData* CurrentData() const;

    // While above 0 the views' selection, expand and edit signals do nothing (TUpdating).
    int UpdatingCount = 0;

    void ShowAppMainForm() override;
    QStatusBar* GetStatusBar() override;
    QSystemTrayIcon* GetTrayIcon() override;

    // The end of the desktop session or a stop signal: the program ends, saving, without a
    // question; the service's window is left to its manager.
    void EndOfSession();

    // Rebuilds the computer tree from the records (collecting this computer first when it is
    // not collected) and shows the node of the text: a host name or an address.
    void Refresh(const std::string& findText = {});
    // A refresh that keeps the selected node.
    void Resort();
    // Saves the changed records (asking when askToSave), drops every record and re-sorts.
    void DoRefresh(bool askToSave);
    QTreeWidget& ComputerTree();

signals:
    // The shut-down sequence ran; the program may end.
    void closedForGood();
    // ShowCurrentInventory chose what is shown: the commands that depend on the selected node
    // update their states.
    void currentInventoryShown();

protected:
    bool ShutDown() override;
    void showEvent(QShowEvent* event) override;

private:
    void CreateTrayIcon();
    void SetActionIcons();
    void ConnectCommands();
    // "&SQL File...": the options dialog, then the script (InventorySqlExport.cpp).
    void ConnectSqlExport();
    void ConnectPopupMenus();
    void ConnectWindowState();
    // "&Computer" of the report menu from the templates of the "Templates" folder, hidden
    // when there is none.
    void UpdateComputerReportMenu();
    // The report menu's copies for a department: the tree pop-up's and the button's.
    void CopyDepartmentReportMenus();
    // The report items of the menu and its department copies; the report set of the chosen
    // item: every record for the main menu's, the selected department's for a copy's (the
    // records outside every department for a computer outside all of them).
    void ConnectReportCommands();
    // "&ADO Database..." and the scheduler's automatic run of the database export.
    void ConnectADOExport();
    // "&Web Site...": the whole site into a chosen folder, opened at its start page.
    void ConnectWebExport();
    void PrepareToReport();
    // The selected department node's department, or the department of the selected computer.
    const TDepartment* GetSelectedDepartment() const;
    // A copy and its sub-menus, once shown, make the next report item a department's; the
    // items themselves are the main menu's, shared.
    void TrackDepartmentReportMenu(QMenu& copy);
    void RunHardwareReport(std::size_t classPosition);
    // "&Text File..." and "T&ext Files with Tabulators..." of the export menu.
    void ConnectTextExport();
    void RunComputerReport(const std::string& templatePath);
    // The box of a command whose part of the program is not there yet.
    void NotAvailableYet();
    void actImportExecute();
    void actDeleteExecute();
    void actCopyExecute();
    void actWhatsNewExecute();
    void InitMinimizedState();
    void AddShutDownSteps(TInventoryFormSetup& setup);
    // False when the user chose to stay because something could not be saved.
    bool MayCloseUnsaved(const std::vector<std::string>& files) const;
    void CreateComputerTree();
    void RefreshTree(const TTreeFindTarget& find);
    // The server told that a report's record was saved.
    void ReportSaved(const QString& hostName);

    std::unique_ptr<Ui::InventoryForm> Form;
    // The creation steps of the setup, run once by FormCreate.
    TInventoryFormSetup CreationSteps;
    // The tree whose pop-up menu is open: the Hardware or the History tree.
    QTreeWidget* PopupTree = nullptr;
    TInventoryPages* Pages = nullptr;
    TInventoryData* ShownData = nullptr;
    // A department copy of the report menu was opened for the item being chosen.
    bool DepartmentReportChosen = false;
    QSystemTrayIcon* Tray = nullptr;
    QMenu* TrayMenu = nullptr;
    bool ShowSwitch;
    // The desktop session or a stop signal ends the program: nobody is asked anything.
    bool SessionEnding = false;
    TShutDownSequence ShutDownSteps;
    Machine* LocalMachine;
    TInventoryAccessServer* Server;
    TComputerTree* Tree = nullptr;
    QTimer* timerLocalInventory = nullptr;
    bool FirstShown = false;
    // A refresh runs: it shows whatever reports were saved meanwhile.
    int Refreshing = 0;
};

} // namespace quillery
