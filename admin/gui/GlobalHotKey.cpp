/*
 * Turns the configured hot key text into key grabs on the X root window and turns a matching key
 * press back into a program action. InitHotKey translates the key through NamesOf, grabs every
 * keycode that types it and then installs the object as a native event filter. From there
 * nativeEventFilter recognises the press and Press either triggers the active window's shortcut or
 * emits ShowRequested. Root, Modifiers and KeyCodes describe the grab and are shared by these
 * steps and by Release; a non-empty KeyCodes means there is something to give back.
 */
#include "admin/gui/GlobalHotKey.h"

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>

#include <X11/keysym.h>
#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>

#include <array>
#include <cstdlib>
#include <memory>
#include <optional>

namespace quillery {
namespace {

struct TKeyNames {
    TKey Key;
    Qt::Key QtKey;
    xcb_keysym_t KeySym;
};

// The number pad operators carry the same Qt code as the main keys with that character;
// HotKeySequence tells them apart by the keypad modifier, X by separate keysyms.
constexpr std::array<TKeyNames, 20> NamedKeys{{
    {TKey::Backspace, Qt::Key_Backspace, XK_BackSpace},
    {TKey::Tab, Qt::Key_Tab, XK_Tab},
    {TKey::Enter, Qt::Key_Return, XK_Return},
    {TKey::Escape, Qt::Key_Escape, XK_Escape},
    {TKey::Space, Qt::Key_Space, XK_space},
    {TKey::PageUp, Qt::Key_PageUp, XK_Prior},
    {TKey::PageDown, Qt::Key_PageDown, XK_Next},
    {TKey::End, Qt::Key_End, XK_End},
    {TKey::Home, Qt::Key_Home, XK_Home},
    {TKey::Left, Qt::Key_Left, XK_Left},
    {TKey::Up, Qt::Key_Up, XK_Up},
    {TKey::Right, Qt::Key_Right, XK_Right},
    {TKey::Down, Qt::Key_Down, XK_Down},
    {TKey::Insert, Qt::Key_Insert, XK_Insert},
    {TKey::Delete, Qt::Key_Delete, XK_Delete},
    {TKey::NumPadMultiply, Qt::Key_Asterisk, XK_KP_Multiply},
    {TKey::NumPadAdd, Qt::Key_Plus, XK_KP_Add},
    {TKey::NumPadSubtract, Qt::Key_Minus, XK_KP_Subtract},
    {TKey::NumPadDecimal, Qt::Key_Period, XK_KP_Decimal},
    {TKey::NumPadDivide, Qt::Key_Slash, XK_KP_Divide},
}};

unsigned Code(TKey key) {
    return static_cast<unsigned>(key);
}

// The key as Qt and as X name it; none for a key of neither table.
std::optional<TKeyNames> NamesOf(TKey key) {
    const unsigned code = Code(key);
    // Ctrl is put in so that the answer depends on the key alone, as a key without a modifier is
    // not registrable.
    if (!IsRegistrable({HotKeyCtrl, key}))
        return std::nullopt;
    // For example, code 73 ('I') gives Qt code 73 and keysym 105 ('i'), while 53 ('5') stays 53 in
    // both.
    if (code < 0x80) {
        // Qt's codes of the printable keys are their upper-case ASCII codes, X's those of the
        // character the key types unshifted.
        const auto keySym =
            static_cast<xcb_keysym_t>(code >= 'A' && code <= 'Z' ? code + 32 : code);
        return TKeyNames{key, static_cast<Qt::Key>(code), keySym};
    }
    // The offset from F1 carries over because Qt and X number their function keys consecutively: a
    // code 4 above F1 gives Qt::Key_F5 and XK_F5.
    if (code >= Code(TKey::F1) && code <= Code(TKey::F24))
        return TKeyNames{key, static_cast<Qt::Key>(Qt::Key_F1 + (code - Code(TKey::F1))),
                         static_cast<xcb_keysym_t>(XK_F1 + (code - Code(TKey::F1)))};
    if (code >= Code(TKey::NumPad0) && code <= Code(TKey::NumPad9))
        return TKeyNames{key, static_cast<Qt::Key>(Qt::Key_0 + (code - Code(TKey::NumPad0))),
                         static_cast<xcb_keysym_t>(XK_KP_0 + (code - Code(TKey::NumPad0)))};
    for (const TKeyNames& names : NamedKeys)
        if (names.Key == key)
            return names;
    return std::nullopt;
}

// Alt is taken as Mod1 and Meta as Mod4, the usual X layout. Ctrl+Alt gives 4 | 8 = 12.
std::uint16_t XModifiers(unsigned modifiers) {
    std::uint16_t mask = 0;
    if (modifiers & HotKeyShift)
        mask |= XCB_MOD_MASK_SHIFT;
    if (modifiers & HotKeyCtrl)
        mask |= XCB_MOD_MASK_CONTROL;
    if (modifiers & HotKeyAlt)
        mask |= XCB_MOD_MASK_1;
    if (modifiers & HotKeyMeta)
        mask |= XCB_MOD_MASK_4;
    return mask;
}

// The modifiers a grab names; the lock keys' (Caps Lock, Num Lock) are grabbed in each state.
constexpr std::uint16_t GrabbedModifiers =
    XCB_MOD_MASK_SHIFT | XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1 | XCB_MOD_MASK_4;
// X compares a grab's modifiers exactly, so without these variants the hot key would be dead while
// Caps Lock or Num Lock (usually Mod2) is on. Ctrl+Alt (12) is grabbed as 12, 14, 28 and 30.
constexpr std::array<std::uint16_t, 4> LockVariants{0, XCB_MOD_MASK_LOCK, XCB_MOD_MASK_2,
                                                    XCB_MOD_MASK_LOCK | XCB_MOD_MASK_2};

// The connection belongs to Qt and must not be closed here. Null also comes back when Qt runs on a
// platform other than X11.
xcb_connection_t* X11Connection() {
    // The service runs on a QCoreApplication: no display at all.
    const auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (!application)
        return nullptr;
    const auto* x11 = application->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

} // namespace

QKeySequence HotKeySequence(const THotKey& hotKey) {
    const std::optional<TKeyNames> names = NamesOf(hotKey.Key);
    if (!names)
        return {};
    Qt::KeyboardModifiers modifiers;
    // Qt::Key_5 stands for both the main and the number pad key, so without this modifier Ctrl
    // with the pad's 5 would match an action whose shortcut is Ctrl+5.
    if (Code(hotKey.Key) >= Code(TKey::NumPad0) && Code(hotKey.Key) <= Code(TKey::NumPadDivide))
        modifiers |= Qt::KeypadModifier;
    if (hotKey.Modifiers & HotKeyShift)
        modifiers |= Qt::ShiftModifier;
    if (hotKey.Modifiers & HotKeyCtrl)
        modifiers |= Qt::ControlModifier;
    if (hotKey.Modifiers & HotKeyAlt)
        modifiers |= Qt::AltModifier;
    if (hotKey.Modifiers & HotKeyMeta)
        modifiers |= Qt::MetaModifier;
    return QKeySequence(QKeyCombination(modifiers, names->QtKey));
}

bool TriggerWindowShortcut(QWidget* window, const QKeySequence& sequence) {
    if (!window || sequence.isEmpty())
        return false;
    // The window's own actions come before its children's, and the first enabled match wins. An
    // action may be listed twice, but it runs once because the function returns right after the
    // trigger.
    QList<QAction*> actions = window->actions();
    actions += window->findChildren<QAction*>();
    for (QAction* action : actions) {
        if (action->isEnabled() && action->shortcuts().contains(sequence)) {
            action->trigger();
            return true;
        }
    }
    return false;
}

TGlobalHotKey::TGlobalHotKey(QObject* parent) : QObject(parent) {}

TGlobalHotKey::~TGlobalHotKey() {
    Release();
}

// The flag must hold the result of the previous call, as it alone decides whether the old grab is
// released. The old key goes before the new text is examined, so a failure leaves no hot key at
// all.
bool TGlobalHotKey::InitHotKey(const std::string& shortcut, bool& registered) {
    if (registered)
        DeleteHotKey(registered);
    const std::optional<THotKey> hotKey = ReadHotKey(shortcut);
    xcb_connection_t* connection = X11Connection();
    if (!hotKey || !IsRegistrable(*hotKey) || !connection)
        return false;
    const std::optional<TKeyNames> names = NamesOf(hotKey->Key);
    if (!names)
        return false;

    // Root and Modifiers are stored before the first grab because Release needs them to undo a
    // partly refused one.
    Root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    Modifiers = XModifiers(hotKey->Modifiers);
    const std::unique_ptr<xcb_key_symbols_t, decltype(&xcb_key_symbols_free)> symbols(
        xcb_key_symbols_alloc(connection), &xcb_key_symbols_free);
    // The list is allocated by the library with malloc, hence std::free. It ends with
    // XCB_NO_SYMBOL and may be null, which the loop below takes as empty.
    const std::unique_ptr<xcb_keycode_t, decltype(&std::free)> codes(
        symbols ? xcb_key_symbols_get_keycode(symbols.get(), names->KeySym) : nullptr, &std::free);
    for (const xcb_keycode_t* code = codes.get(); code && *code != XCB_NO_SYMBOL; ++code)
        KeyCodes.push_back(*code);
    // The current keyboard layout has no such key; nothing was grabbed, so nothing needs
    // releasing.
    if (KeyCodes.empty())
        return false;

    bool refused = false;
    for (const std::uint8_t code : KeyCodes) {
        for (const std::uint16_t variant : LockVariants) {
            // With owner_events 0 the press is reported relative to the root window, which
            // nativeEventFilter relies on. The checked call waits for the server's answer, so a
            // refusal is known here; two keycodes make eight such requests.
            const xcb_void_cookie_t cookie =
                xcb_grab_key_checked(connection, 0, Root, Modifiers | variant, code,
                                     XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
            if (xcb_generic_error_t* error = xcb_request_check(connection, cookie)) {
                std::free(error);
                refused = true;
            }
        }
    }
    if (refused) {
        // Another program holds the key: what was taken is given back.
        Release();
        return false;
    }
    // Reached only when every variant was granted, so a hot key never works in just some of the
    // lock states.
    Sequence = HotKeySequence(*hotKey);
    QCoreApplication::instance()->installNativeEventFilter(this);
    registered = true;
    return true;
}

void TGlobalHotKey::DeleteHotKey(bool& registered) {
    if (registered)
        Release();
    registered = false;
}

// Can be called repeatedly and after a refused grab: removing a filter that was not installed and
// ungrabbing a key that is not held have no effect.
void TGlobalHotKey::Release() {
    if (KeyCodes.empty())
        return;
    if (QCoreApplication* application = QCoreApplication::instance())
        application->removeNativeEventFilter(this);
    if (xcb_connection_t* connection = X11Connection()) {
        for (const std::uint8_t code : KeyCodes)
            for (const std::uint16_t variant : LockVariants)
                xcb_ungrab_key(connection, code, Root, Modifiers | variant);
        // xcb buffers requests; without the flush the ungrab could wait unsent and the key would
        // stay taken from other programs.
        xcb_flush(connection);
    }
    KeyCodes.clear();
    Sequence = {};
}

void TGlobalHotKey::Press() {
    if (TriggerWindowShortcut(QApplication::activeWindow(), Sequence))
        return;
    emit ShowRequested();
}

bool TGlobalHotKey::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "xcb_generic_event_t" || KeyCodes.empty())
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The top bit marks events sent by another client and is masked off, so 0x82 counts as a key
    // press (2) too.
    if ((event->response_type & 0x7F) != XCB_KEY_PRESS)
        return false;
    const auto* press = static_cast<const xcb_key_press_event_t*>(message);
    // Ordinary key presses name the window they go to, not the root. Lock and mouse button bits
    // are dropped from the state: Ctrl+Alt with Num Lock is 28, and 28 & 77 = 12.
    if (press->event != Root || (press->state & GrabbedModifiers) != Modifiers)
        return false;
    for (const std::uint8_t code : KeyCodes) {
        if (press->detail == code) {
            Press();
            // True ends Qt's handling of this event.
            return true;
        }
    }
    return false;
}

} // namespace quillery
