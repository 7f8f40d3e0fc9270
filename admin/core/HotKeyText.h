// The global hot key's text, as the configuration stores it ("Ctrl+Alt+I", "Shift+Ctrl+PgDn"),
// read and written through one converter to a neutral value of a modifier set and a key.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quillery {

// Modifier keys, combined as bits.
enum THotKeyModifier : unsigned {
    HotKeyShift = 1,
    HotKeyCtrl = 2,
    HotKeyAlt = 4,
    // The logo key; only read and written, the configuration's own texts never hold it.
    HotKeyMeta = 8,
};

// A key. Letters A-Z, digits 0-9 and the punctuation keys are their (upper-case) ASCII codes;
// the named keys follow.
enum class TKey : std::uint16_t {
    None = 0,
    Backspace = 0x100,
    Tab,
    Enter,
    Escape,
    Space,
    PageUp,
    PageDown,
    End,
    Home,
    Left,
    Up,
    Right,
    Down,
    Insert,
    Delete,
    F1,
    F24 = F1 + 23,
    NumPad0,
    NumPad9 = NumPad0 + 9,
    NumPadMultiply,
    NumPadAdd,
    NumPadSubtract,
    NumPadDecimal,
    NumPadDivide,
};

struct THotKey {
    unsigned Modifiers = 0;
    TKey Key = TKey::None;

    friend bool operator==(const THotKey&, const THotKey&) = default;
};

// Reads a written hot key, ignoring case: modifiers each followed by "+" in any order, then the
// key's name, which may be missing ("Shift+Ctrl+": modifiers alone). Qt's spellings read too
// ("Ctrl+Alt+PgDown", "Meta+Return", "Num++" for the keypad). An empty or unknown text is none.
std::optional<THotKey> ReadHotKey(std::string_view text);

// The written spelling: "Shift+", "Ctrl+", "Alt+", "Meta+" in this order, then the key's name.
// A key without a name writes nothing at all.
std::string WriteHotKey(const THotKey& hotKey);

// Whether a hot key can be registered: a key and at least one modifier.
bool IsRegistrable(const THotKey& hotKey);

} // namespace quillery
