// The administrator program's process state: how far the main window got in its life, and what
// its handlers are to do about it. One process-wide record, touched on the main thread only.
#pragma once

namespace quillery {

struct TAppState {
    // Set as the last step of the main window's creation.
    bool AppCreated = false;
    // Set once the main window has accepted to close; handlers do nothing from then on.
    bool AppClosing = false;
    // A real exit was asked for (the Exit command, the end of the session, a stop request), as
    // against the window's close button.
    bool ExitRequested = false;
    // The window is minimised or hidden; it starts hidden.
    bool MainFormHidden = true;
    // The configuration was missing or shorter than FirstRunConfigSize at start.
    bool FirstRun = false;

    // Most handlers return at once while the window is starting or closing.
    bool IsAppInactive() const { return AppClosing || !AppCreated; }
};

// The process-wide record.
TAppState& AppState();
inline bool IsAppInactive() {
    return AppState().IsAppInactive();
}

} // namespace quillery
