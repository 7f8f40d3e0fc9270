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
class QTreeWidgetItem;

namespace Ui {
class InventoryForm;
}

namespace quillery {

class TInventoryData;
class TInventoryPages;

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
};

class TInventoryForm : public TMainForm {
    Q_OBJECT

public:
    explicit TInventoryForm(TInventoryFormSetup setup, QWidget* parent = nullptr);
    ~TInventoryForm() override;

    // The creation steps that need the window, the configuration being loaded: caption, tray
    // icon, start state, status; the window is active from its end on.
    void FormCreate();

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

signals:
    // The shut-down sequence ran; the program may end.
    void closedForGood();
    // ShowCurrentInventory chose what is shown: the commands that depend on the selected node
    // update their states.
    void currentInventoryShown();

protected:
    bool ShutDown() override;

private:
    void CreateTrayIcon();
    // The "Move to Department" items: every department but the computer's own, and "None"
    // (the last) only for a computer in a department.
    void UpdateMoveToDepartmentMenu(int department);
    void InitMinimizedState();
    void AddShutDownSteps(TInventoryFormSetup& setup);
    // False when the user chose to stay because something could not be saved.
    bool MayCloseUnsaved(const std::vector<std::string>& files) const;

    std::unique_ptr<Ui::InventoryForm> Form;
    TInventoryPages* Pages = nullptr;
    TInventoryData* ShownData = nullptr;
    QSystemTrayIcon* Tray = nullptr;
    QMenu* TrayMenu = nullptr;
    bool ShowSwitch;
    // The desktop session or a stop signal ends the program: nobody is asked anything.
    bool SessionEnding = false;
    TShutDownSequence ShutDownSteps;
};

} // namespace quillery
