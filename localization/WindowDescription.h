// A window's translatable elements as plain data, so that the rules of translating a window and
// of writing its section of a language file hold for any widget toolkit: the toolkit's side
// describes its window, the rules read and change the description, the toolkit writes it back.
#pragma once

#include <string>
#include <vector>

namespace quillery {

// The kinds of elements a window has, as the translation rules tell them apart.
enum class TElementKind {
    Action,        // a command shared by menus and tool bars: Caption, Hint
    MenuItem,      // a menu entry that is no action: Caption, Hint
    PushButton,    // Caption, Hint
    FontButton,    // always captioned with the message "Font"
    ToolButton,    // a tool bar button without an action: Hint
    SpeedButton,   // a free-standing tool button without an action: Caption, Hint
    TabSheet,      // a page of a tabbed container: Caption
    Label,         // Caption, Hint
    CheckBox,      // Caption, Hint
    RadioButton,   // Caption, Hint
    GroupBox,      // Caption
    RadioGroup,    // Caption and one item per choice
    TabControl,    // a bare tab bar: one item per tab
    FileDialog,    // Filter
    FileNameEdit,  // an edit with a browse button: Filter
    CheckList,     // items with check marks
    ComboBox,      // Hint and items
    ListBox,       // Hint
    MultiLineEdit, // Hint and one item per line
    Skipped,       // carries no translatable text
    Unknown,       // a kind the rules do not know; ClassName says which
};

struct TWindowElement {
    TElementKind Kind = TElementKind::Skipped;
    std::string Name;
    // The toolkit's class name, for the notice about an unknown kind.
    std::string ClassName;
    // Actions only: "Help" for the help commands every window shares.
    std::string Category;
    std::string Caption;
    std::string Hint;
    // Descriptions and patterns separated by "|": "Text files (*.txt)|*.txt".
    std::string Filter;
    std::vector<std::string> Items;
    // Check lists: one mark per item.
    std::vector<bool> Checked;
    // Shows run-time data (a computer's name, a path): neither written nor translated.
    bool NotTranslated = false;

    friend bool operator==(const TWindowElement&, const TWindowElement&) = default;
};

struct TWindowDescription {
    // The component name; a second instance carries a "_" suffix ("InventoryFindForm_1").
    std::string Name;
    std::string Caption;
    // In the window's own order of its elements.
    std::vector<TWindowElement> Elements;
};

} // namespace quillery
