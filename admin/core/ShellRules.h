// The main window's decisions that need no window: how it starts, what minimising, ESC and a
// close attempt do, what a second copy is answered, and the one-time requests from outside.
#pragma once

#include <string>

namespace quillery {

// Where no tray exists, minimising to it would leave no way back: the window then minimises
// to the taskbar as if "MinimizeInTray" were off.
inline bool MinimizesToTray(bool minimizeInTray, bool trayAvailable) {
    return minimizeInTray && trayAvailable;
}

enum class TStartState {
    Show,              // the window is shown
    MinimizeToTaskbar, // minimised, with its taskbar button
    HideInTray,        // not shown; only the tray icon is there
};

struct TStartInput {
    bool LaunchAsMinimized = false;
    bool ShowSwitch = false; // "-show"
    bool FirstRun = false;
    bool MinimizeInTray = true;
    bool TrayAvailable = true;
};

TStartState StartState(const TStartInput& input);

struct TMinimizeInput {
    bool MinimizeInTray = true;
    bool TrayAvailable = true;
    bool FirstRun = false;
};

struct TMinimizeDecision {
    // Hidden with its taskbar button, leaving the tray icon; else minimised to the taskbar.
    bool HideInTray = false;
    // The first minimise of a first run into the tray tells the user where the window went,
    // once: FirstRun is cleared then.
    bool ShowBalloon = false;
};

TMinimizeDecision Minimize(const TMinimizeInput& input);

// ESC minimises when the window is active, "MinimizeByESC" is on and no child took the key.
bool EscMinimizes(bool appInactive, bool minimizeByEsc, bool keyTakenByChild);

struct TCloseInput {
    bool AppClosing = false;
    bool ExitRequested = false;
    bool MinimizeOnClose = false;
    bool IsService = false;
};

enum class TCloseAnswer {
    Close,    // already closing: allowed, nothing more
    ShutDown, // allowed: the shut-down sequence runs
    Minimize, // refused: the close button minimises
};

TCloseAnswer CloseQuery(const TCloseInput& input);

enum class TExitAnswer {
    Ignore,        // starting or closing
    RefuseService, // the service is stopped by its manager only
    Close,         // ExitRequested, then the window closes
};

TExitAnswer ExitCommand(bool appInactive, bool isService);

// A second copy's "restore": 0 while starting or closing (the new copy starts then), else the
// window is shown and the answer is 1.
inline int RestoreAnswer(bool appInactive) {
    return appInactive ? 0 : 1;
}

// An outside program's close request runs the Exit command once, and only while the window is
// active; later requests are answered without effect.
class TCloseRequest {
public:
    // True when this request is to run the Exit command.
    bool Take(bool appInactive);

private:
    bool Handled = false;
};

// The single-instance channel's name: one per user and program folder, the folder taken in its
// canonical form so that two spellings of one folder meet.
std::string InstanceChannelName(const std::string& userHome, const std::string& canonicalFolder);

} // namespace quillery
