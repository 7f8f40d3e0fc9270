/*
 * Converts hot keys between text and a modifier set with a key. Reading strips modifier prefixes
 * one by one and hands the rest to KeyOfName, which tries single characters, the name table,
 * keypad spellings and function keys in turn. Writing goes the other way through NameOfKey. Both
 * directions share the same tables, so the row order there decides the written spelling.
 */
#include "admin/core/HotKeyText.h"

#include "util/StringUtils.h"

#include <array>
#include <utility>

namespace quillery {
namespace {

struct TModifierName {
    std::string_view Name;
    unsigned Modifier;
};

// The written order comes first; "Control" is read as Ctrl.
constexpr std::array<TModifierName, 5> ModifierNames{{
    {"Shift", HotKeyShift},
    {"Ctrl", HotKeyCtrl},
    {"Alt", HotKeyAlt},
    {"Meta", HotKeyMeta},
    {"Control", HotKeyCtrl},
}};

struct TKeyName {
    std::string_view Name;
    TKey Key;
};

// Each key's written name first; the names after it are read only (Qt's and long spellings).
constexpr std::array<TKeyName, 29> NamedKeys{{
    {"BkSp", TKey::Backspace},
    {"Backspace", TKey::Backspace},
    {"Tab", TKey::Tab},
    {"Enter", TKey::Enter},
    {"Return", TKey::Enter},
    {"Esc", TKey::Escape},
    {"Escape", TKey::Escape},
    {"Space", TKey::Space},
    {"PgUp", TKey::PageUp},
    {"PageUp", TKey::PageUp},
    {"PgDn", TKey::PageDown},
    {"PgDown", TKey::PageDown},
    {"PageDown", TKey::PageDown},
    {"End", TKey::End},
    {"Home", TKey::Home},
    {"Left", TKey::Left},
    {"Up", TKey::Up},
    {"Right", TKey::Right},
    {"Down", TKey::Down},
    {"Ins", TKey::Insert},
    {"Insert", TKey::Insert},
    {"Del", TKey::Delete},
    {"Delete", TKey::Delete},
    {"Num *", TKey::NumPadMultiply},
    {"Num +", TKey::NumPadAdd},
    {"Num -", TKey::NumPadSubtract},
    {"Num Del", TKey::NumPadDecimal},
    {"Num .", TKey::NumPadDecimal},
    {"Num /", TKey::NumPadDivide},
}};

// Keys named by their own character.
constexpr std::string_view PunctuationKeys = ";=,-./`[\\]'+";

// Qt writes a keypad key as "Num+" and the key's own name ("Num+5", "Num++").
constexpr std::string_view QtKeypadPrefix = "Num+";

unsigned Code(TKey key) {
    return static_cast<unsigned>(key);
}

// Relies on the enumerators of a run being consecutive: F1 plus 11 is F12, NumPad0 plus 5 is
// NumPad5.
TKey Offset(TKey first, unsigned by) {
    return static_cast<TKey>(Code(first) + by);
}

// Takes only what follows Qt's keypad prefix, so a digit here means the keypad key, not the one in
// the main row.
std::optional<TKey> KeypadKey(std::string_view name) {
    if (name.size() != 1)
        return std::nullopt;
    if (name[0] >= '0' && name[0] <= '9')
        return Offset(TKey::NumPad0, static_cast<unsigned>(name[0] - '0'));
    for (const auto& [symbol, key] :
         std::array<std::pair<char, TKey>, 5>{{{'*', TKey::NumPadMultiply},
                                               {'+', TKey::NumPadAdd},
                                               {'-', TKey::NumPadSubtract},
                                               {'.', TKey::NumPadDecimal},
                                               {'/', TKey::NumPadDivide}}})
        if (name[0] == symbol)
            return key;
    return std::nullopt;
}

std::optional<TKey> FunctionKey(std::string_view name) {
    if (name.size() < 2 || UpperAsciiChar(name[0]) != 'F')
        return std::nullopt;
    std::int32_t number = 0;
    // Testing the first digit by itself rejects forms such as "F0", "F05" and "F+5", whatever the
    // number parser accepts. "F12" gives 12 and so an offset of 11 from F1.
    if (name[1] < '1' || name[1] > '9' || !TryParseInt(name.substr(1), number) || number < 1 ||
        number > 24)
        return std::nullopt;
    return Offset(TKey::F1, static_cast<unsigned>(number - 1));
}

std::optional<TKey> KeyOfName(std::string_view name) {
    // An empty name is a valid answer here, meaning no key; ReadHotKey decides whether modifiers
    // alone are enough.
    if (name.empty())
        return TKey::None;
    if (name.size() == 1) {
        const char c = UpperAsciiChar(name[0]);
        // The enumeration has no enumerators for these keys; the upper-case character code itself
        // becomes the TKey value, so "i" and "I" read as the same key.
        if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
            PunctuationKeys.find(c) != std::string_view::npos)
            return static_cast<TKey>(static_cast<unsigned char>(c));
        return std::nullopt;
    }
    // The table goes before the keypad rules below because it holds the keypad's operator names
    // with a blank, such as "Num +"; only the digits are left to compute.
    for (const TKeyName& named : NamedKeys)
        if (SameTextAscii(name, named.Name))
            return named.Key;
    if (name.size() == 5 && SameTextAscii(name.substr(0, 4), "Num ") && name[4] >= '0' &&
        name[4] <= '9')
        return Offset(TKey::NumPad0, static_cast<unsigned>(name[4] - '0'));
    if (name.size() > QtKeypadPrefix.size() &&
        SameTextAscii(name.substr(0, QtKeypadPrefix.size()), QtKeypadPrefix))
        return KeypadKey(name.substr(QtKeypadPrefix.size()));
    return FunctionKey(name);
}

std::string NameOfKey(TKey key) {
    const unsigned code = Code(key);
    // Character codes end below 0x80 and named keys start at 0x100, so the two ranges cannot
    // collide. A lower-case letter code has no name, since reading never produces one.
    if (code > 0 && code < 0x80) {
        const char c = static_cast<char>(code);
        if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
            PunctuationKeys.find(c) != std::string_view::npos)
            return std::string(1, c);
        return {};
    }
    if (code >= Code(TKey::F1) && code <= Code(TKey::F24))
        return "F" + std::to_string(code - Code(TKey::F1) + 1);
    if (code >= Code(TKey::NumPad0) && code <= Code(TKey::NumPad9))
        return "Num " + std::to_string(code - Code(TKey::NumPad0));
    // The first row with the key wins, so PageDown is written "PgDn" although three other
    // spellings are read.
    for (const TKeyName& named : NamedKeys)
        if (named.Key == key)
            return std::string(named.Name);
    return {};
}

} // namespace

std::optional<THotKey> ReadHotKey(std::string_view text) {
    text = TrimOf(text, " ");
    if (text.empty())
        return std::nullopt;
    // Each pass strips one modifier and restarts the table, which allows any order and repeats.
    // "Shift+Ctrl+PgDn" loses "Shift+", then "Ctrl+", and leaves "PgDn".
    THotKey hotKey;
    bool more = true;
    while (more) {
        more = false;
        for (const TModifierName& modifier : ModifierNames) {
            const std::size_t length = modifier.Name.size();
            // The plus sign must follow the modifier at once, so a bare "Ctrl" is not a modifier.
            // "Ctrl++" leaves "+", the plus key, and "Num++" passes untouched to KeyOfName.
            if (text.size() > length && text[length] == '+' &&
                SameTextAscii(text.substr(0, length), modifier.Name)) {
                hotKey.Modifiers |= modifier.Modifier;
                text.remove_prefix(length + 1);
                more = true;
                break;
            }
        }
    }
    const std::optional<TKey> key = KeyOfName(text);
    if (!key || (*key == TKey::None && hotKey.Modifiers == 0))
        return std::nullopt;
    hotKey.Key = *key;
    return hotKey;
}

std::string WriteHotKey(const THotKey& hotKey) {
    std::string name = NameOfKey(hotKey.Key);
    // An empty name is accepted for None alone, which lets modifiers without a key be written as
    // "Shift+Ctrl+".
    if (name.empty() && hotKey.Key != TKey::None)
        return {};
    std::string text;
    // Stops before the fifth row, "Control", which shares its bit with "Ctrl" and would otherwise
    // write that modifier twice.
    for (std::size_t i = 0; i < 4; ++i)
        if ((hotKey.Modifiers & ModifierNames[i].Modifier) != 0)
            text.append(ModifierNames[i].Name).append("+");
    return text + name;
}

bool IsRegistrable(const THotKey& hotKey) {
    // None has no name either, so modifiers alone fail this test although they can be read and
    // written.
    return hotKey.Modifiers != 0 && !NameOfKey(hotKey.Key).empty();
}

} // namespace quillery
