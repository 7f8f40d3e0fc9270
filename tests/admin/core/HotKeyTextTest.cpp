/*
 * Checks the translation between hot key texts and their values of modifier bits and a key. Texts
 * in the configuration's own spelling must survive reading and writing unchanged, while other
 * accepted spellings are written back in that one form. Further tests cover texts that must be
 * refused, keys that have no name, and which hot keys may be registered.
 */
#include "admin/core/HotKeyText.h"

#include <gtest/gtest.h>

namespace quillery {
namespace {

// Letters, digits and signs have their character code as key value, with letters in upper case.
constexpr TKey Letter(char c) {
    return static_cast<TKey>(c);
}

// Relies on consecutive key values: F12 is F1 plus 11, and Num 7 is NumPad0 plus 7.
constexpr TKey Offset(TKey first, unsigned by) {
    return static_cast<TKey>(static_cast<unsigned>(first) + by);
}

struct TSpelling {
    const char* Text;
    THotKey HotKey;
};

// Every written spelling reads as its value and writes back unchanged.
TEST(HotKeyText, WrittenSpellingsRoundTrip) {
    // A text that ends in "+" after its modifiers is valid and means that no key is chosen yet,
    // hence TKey::None. The value 15 is all four modifier bits set together.
    for (const TSpelling& c : {
             TSpelling{"Ctrl+Alt+I", {HotKeyCtrl | HotKeyAlt, Letter('I')}},
             TSpelling{"Shift+Ctrl+", {HotKeyShift | HotKeyCtrl, TKey::None}},
             TSpelling{"Alt+", {HotKeyAlt, TKey::None}},
             TSpelling{"Shift+Ctrl+Alt+Meta+Z", {15, Letter('Z')}},
             TSpelling{"Ctrl+PgDn", {HotKeyCtrl, TKey::PageDown}},
             TSpelling{"Alt+PgUp", {HotKeyAlt, TKey::PageUp}},
             TSpelling{"Ctrl+Ins", {HotKeyCtrl, TKey::Insert}},
             TSpelling{"Shift+Del", {HotKeyShift, TKey::Delete}},
             TSpelling{"Ctrl+Home", {HotKeyCtrl, TKey::Home}},
             TSpelling{"Ctrl+End", {HotKeyCtrl, TKey::End}},
             TSpelling{"Alt+Esc", {HotKeyAlt, TKey::Escape}},
             TSpelling{"Ctrl+Enter", {HotKeyCtrl, TKey::Enter}},
             TSpelling{"Ctrl+Space", {HotKeyCtrl, TKey::Space}},
             TSpelling{"Alt+BkSp", {HotKeyAlt, TKey::Backspace}},
             TSpelling{"Ctrl+Tab", {HotKeyCtrl, TKey::Tab}},
             TSpelling{"Ctrl+F1", {HotKeyCtrl, TKey::F1}},
             TSpelling{"Shift+F12", {HotKeyShift, Offset(TKey::F1, 11)}},
             TSpelling{"Alt+F24", {HotKeyAlt, TKey::F24}},
             TSpelling{"Ctrl+Left", {HotKeyCtrl, TKey::Left}},
             TSpelling{"Ctrl+Up", {HotKeyCtrl, TKey::Up}},
             TSpelling{"Ctrl+Right", {HotKeyCtrl, TKey::Right}},
             TSpelling{"Ctrl+Down", {HotKeyCtrl, TKey::Down}},
             TSpelling{"Ctrl+Alt+0", {HotKeyCtrl | HotKeyAlt, Letter('0')}},
             TSpelling{"Ctrl+9", {HotKeyCtrl, Letter('9')}},
             TSpelling{"Ctrl+Num +", {HotKeyCtrl, TKey::NumPadAdd}},
             TSpelling{"Ctrl+Num -", {HotKeyCtrl, TKey::NumPadSubtract}},
             TSpelling{"Ctrl+Num *", {HotKeyCtrl, TKey::NumPadMultiply}},
             TSpelling{"Ctrl+Num /", {HotKeyCtrl, TKey::NumPadDivide}},
             TSpelling{"Ctrl+Num Del", {HotKeyCtrl, TKey::NumPadDecimal}},
             TSpelling{"Alt+Num 7", {HotKeyAlt, Offset(TKey::NumPad0, 7)}},
             TSpelling{"Ctrl+;", {HotKeyCtrl, Letter(';')}},
             TSpelling{"Ctrl+\\", {HotKeyCtrl, Letter('\\')}},
             TSpelling{"Ctrl+=", {HotKeyCtrl, Letter('=')}},
             TSpelling{"F12", {0, Offset(TKey::F1, 11)}},
             TSpelling{"A", {0, Letter('A')}},
         }) {
        const std::optional<THotKey> read = ReadHotKey(c.Text);
        // Stops at the first text that cannot be read, because the value is dereferenced below.
        ASSERT_TRUE(read.has_value()) << c.Text;
        EXPECT_EQ(*read, c.HotKey) << c.Text;
        EXPECT_EQ(WriteHotKey(*read), c.Text);
    }
}

// Qt's spellings, other orders, other letter case and long names read; they are written in the
// configuration's spelling.
TEST(HotKeyText, OtherSpellingsReadAndWriteInTheConfigurationsSpelling) {
    struct TCase {
        const char *Text, *Written;
    };
    // Modifiers are written in the fixed order Shift, Ctrl, Alt, Meta, and a repeated one counts
    // once. "Ctrl++" is Ctrl with the plus key, whereas a single "+" at the end would mean no key.
    // Blanks around the text are ignored.
    for (const TCase& c : {
             TCase{"Ctrl+Alt+PgDown", "Ctrl+Alt+PgDn"},
             TCase{"Ctrl+Alt+Shift+Meta+X", "Shift+Ctrl+Alt+Meta+X"},
             TCase{"Meta+Return", "Meta+Enter"},
             TCase{"Ctrl+Backspace", "Ctrl+BkSp"},
             TCase{"Ctrl+Escape", "Ctrl+Esc"},
             TCase{"Ctrl+Num+5", "Ctrl+Num 5"},
             TCase{"Ctrl+Num++", "Ctrl+Num +"},
             TCase{"Alt+Num+.", "Alt+Num Del"},
             TCase{"Ctrl++", "Ctrl++"},
             TCase{"Control+Delete", "Ctrl+Del"},
             TCase{"ctrl+alt+i", "Ctrl+Alt+I"},
             TCase{"CTRL+ALT+PGDN", "Ctrl+Alt+PgDn"},
             TCase{"shift+ctrl+", "Shift+Ctrl+"},
             TCase{"  Alt+f4 ", "Alt+F4"},
             TCase{"Alt+Ctrl+Alt+I", "Ctrl+Alt+I"},
         }) {
        const std::optional<THotKey> read = ReadHotKey(c.Text);
        ASSERT_TRUE(read.has_value()) << c.Text;
        EXPECT_EQ(WriteHotKey(*read), c.Written) << c.Text;
    }
}

TEST(HotKeyText, UnknownTextsAreNone) {
    // Function keys run from F1 to F24 without leading zeros, and number pad digits have one
    // place. "Ctrl" alone is refused because the "+" that marks a modifier is absent, and
    // "Ctrl+Num+" because no number pad key follows.
    for (const char* text : {"", "   ", "+Ctrl", "Ctrl+Alt+Foo", "Ctrl+F0", "Ctrl+F25", "Ctrl+F01",
                             "Ctrl+F+1", "Hyper+I", "Ctrl-Alt-I", "Ctrl+II", "Ctrl+é",
                             "Ctrl+Num 10", "Ctrl+Num+", "Ctrl+Num+A", "Ctrl Alt I", "Ctrl"})
        EXPECT_FALSE(ReadHotKey(text).has_value()) << text;
}

TEST(HotKeyText, OnlyAKeyWithAModifierIsRegistrable) {
    struct TCase {
        const char* Text;
        bool Registrable;
    };
    // Each of these texts can be read, which the dereference below requires. "Shift+Ctrl+" reads
    // well but has no key, so it cannot be registered.
    for (const TCase& c :
         {TCase{"Ctrl+Alt+I", true}, TCase{"Shift+F12", true}, TCase{"Meta+Space", true},
          TCase{"F12", false}, TCase{"I", false}, TCase{"Shift+Ctrl+", false}})
        EXPECT_EQ(IsRegistrable(*ReadHotKey(c.Text)), c.Registrable) << c.Text;
    // A modifier is present here, but a key without a name is refused as well.
    EXPECT_FALSE(IsRegistrable({HotKeyCtrl, static_cast<TKey>(0x7F)}));
}

TEST(HotKeyText, AKeyWithoutANameWritesNothing) {
    // The result is wholly empty and not "Ctrl+", which would read back as a valid text with no
    // key chosen. The second value lies above 0xFF, so the lookup must also cope with keys wider
    // than one byte.
    EXPECT_EQ(WriteHotKey({HotKeyCtrl, static_cast<TKey>(0x7F)}), "");
    EXPECT_EQ(WriteHotKey({HotKeyCtrl, static_cast<TKey>(0x1FF)}), "");
}

} // namespace
} // namespace quillery
