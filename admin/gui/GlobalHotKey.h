// The global hot key on X11: the configured key grabbed on the root window through Qt's xcb
// connection, so that it reaches the program whichever window has the focus. Elsewhere
// (Wayland, offscreen, no X server) a hot key is simply not registered.
#pragma once

#include "admin/core/HotKeyText.h"

#include <QAbstractNativeEventFilter>
#include <QKeySequence>
#include <QObject>

#include <cstdint>
#include <string>
#include <vector>

class QWidget;

namespace quillery {

class TGlobalHotKey : public QObject, public QAbstractNativeEventFilter {
    Q_OBJECT
public:
    explicit TGlobalHotKey(QObject* parent = nullptr);
    ~TGlobalHotKey() override;
    TGlobalHotKey(const TGlobalHotKey&) = delete;
    TGlobalHotKey& operator=(const TGlobalHotKey&) = delete;

    // Registers the hot key written as the configuration stores it ("Ctrl+Alt+I"); the old one
    // goes first when registered is set. registered := whether the X server took the grab: a
    // text that names no key, a key without a modifier, a platform other than X11 and a key
    // another program holds give false.
    bool InitHotKey(const std::string& shortcut, bool& registered);
    // Releases the hot key when registered and clears the flag.
    void DeleteHotKey(bool& registered);

    // What a press of the hot key does: in the program's active window the action with that
    // shortcut runs (a grabbed key never reaches the window itself); with none, or when no
    // window of the program is active, ShowRequested asks for the main window.
    void Press();

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

signals:
    void ShowRequested();

private:
    void Release();

    QKeySequence Sequence;
    std::uint32_t Root = 0;
    std::uint16_t Modifiers = 0;
    std::vector<std::uint8_t> KeyCodes;
};

// The Qt key combination of a hot key; empty for a key Qt has no name for.
QKeySequence HotKeySequence(const THotKey& hotKey);

// Triggers the enabled action of the window (or of its children) that has the shortcut; false
// when there is none.
bool TriggerWindowShortcut(QWidget* window, const QKeySequence& sequence);

} // namespace quillery
