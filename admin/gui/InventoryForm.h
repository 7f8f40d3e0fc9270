// Quillbox's main window: for now its menus, tool bar, status bar and empty pages, the tray
// icon with its menu, the start state and the shut-down sequence. The steps that other parts
// of the program own (saving, the hot key, help) come in as functions.
#pragma once

#include "admin/core/ShutDownSequence.h"
#include "admin/gui/MainForm.h"

#include <functional>
#include <memory>

class QMenu;

namespace Ui {
class InventoryForm;
}

namespace quillery {

inline constexpr const char* ProductTitle = "Quillery 1.0.1";

struct TInventoryFormSetup {
    bool TrayAvailable = false;
    bool IsService = false;
    // "-show": shown at start whatever "LaunchAsMinimized" says.
    bool ShowSwitch = false;
    // The shut-down steps owned elsewhere, in the order they run; an empty one is skipped.
    // Without StorePlacement the window's own bounds are stored.
    std::function<void()> StorePlacement;
    std::function<void()> SaveRecords;
    std::function<void()> SaveConfig;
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

    void ShowAppMainForm() override;
    QStatusBar* GetStatusBar() override;
    QSystemTrayIcon* GetTrayIcon() override;

    // The end of the desktop session or a stop signal: the program ends, saving, without a
    // question; the service's window is left to its manager.
    void EndOfSession();

signals:
    // The shut-down sequence ran; the program may end.
    void closedForGood();

protected:
    void ShutDown() override;
    void showEvent(QShowEvent* event) override;

private:
    void CreateTrayIcon();
    void InitMinimizedState();
    void StoreOwnPlacement();
    void AddShutDownSteps(TInventoryFormSetup& setup);

    std::unique_ptr<Ui::InventoryForm> Form;
    QSystemTrayIcon* Tray = nullptr;
    QMenu* TrayMenu = nullptr;
    bool ShowSwitch;
    bool WasShown = false;
    TShutDownSequence ShutDownSteps;
};

} // namespace quillery
