// Quillbox's main window: for now its menus, tool bar, status bar and empty pages, the tray
// icon with its menu, the start state and the shut-down sequence. The steps that other parts
// of the program own (saving, the hot key, help) come in as functions.
#pragma once

#include "admin/core/ShutDownSequence.h"
#include "admin/gui/MainForm.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QMenu;
class QTimer;
class QTreeWidget;

namespace Ui {
class InventoryForm;
}

namespace quillery {

class Machine;
class TComputerTree;
class TInventoryAccessServer;
struct TTreeFindTarget;

inline constexpr const char* ProductTitle = "Quillery 1.0.1";

struct TInventoryFormSetup {
    bool TrayAvailable = false;
    bool IsService = false;
    // "-show": shown at start whatever "LaunchAsMinimized" says.
    bool ShowSwitch = false;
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

    // The creation steps that need the window, the configuration being loaded: caption, tray
    // icon, start state, status; the window is active from its end on.
    void FormCreate();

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
    void ShowCurrentInventory();
    QTreeWidget& ComputerTree();
    // Raised while the window fills its views: the change signals then come from the program.
    int UpdatingCount = 0;

signals:
    // The shut-down sequence ran; the program may end.
    void closedForGood();

protected:
    bool ShutDown() override;
    void showEvent(QShowEvent* event) override;

private:
    void CreateTrayIcon();
    void InitMinimizedState();
    void AddShutDownSteps(TInventoryFormSetup& setup);
    // False when the user chose to stay because something could not be saved.
    bool MayCloseUnsaved(const std::vector<std::string>& files) const;
    void CreateComputerTree();
    void RefreshTree(const TTreeFindTarget& find);
    // The server told that a report's record was saved.
    void ReportSaved(const QString& hostName);

    std::unique_ptr<Ui::InventoryForm> Form;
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
