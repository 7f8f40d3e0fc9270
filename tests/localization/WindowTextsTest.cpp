/*
 * Covers both directions between a window and its texts. FillFromForm turns a window description
 * into key lines for a language file, and Process puts stored texts back into the description.
 * Each direction has a table of cases, one element per row, run inside a small window named
 * "TestForm" plus an optional number suffix. The two sets of rules differ on purpose in places:
 * some texts are written but not applied, others applied but not written, so a change to one
 * direction needs a look at both tables.
 */
#include "localization/WindowTexts.h"

#include "localization/StrHolder.h"
#include "support/ScriptedInteraction.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace quillery {

// googletest finds this by argument-dependent lookup, so it has to stay outside the unnamed
// namespace below. A check list with its second item marked prints its items as {"CPU", "RAM"
// [x]}. Kind, category, class name and the not-translated flag are left out, so elements that
// differ only in those print alike.
void PrintTo(const TWindowElement& element, std::ostream* out) {
    *out << element.Name << " caption \"" << element.Caption << "\" hint \"" << element.Hint
         << "\" filter \"" << element.Filter << "\" items {";
    // Checked may be shorter than Items, or empty for kinds without check marks, so its size is
    // tested before it is indexed; an item without a flag prints as unmarked.
    for (std::size_t i = 0; i < element.Items.size(); ++i)
        *out << (i ? ", \"" : "\"") << element.Items[i]
             << (i < element.Checked.size() && element.Checked[i] ? "\" [x]" : "\"");
    *out << "}";
}

namespace {

using K = TElementKind;

// Builds the element most rows start from. An action's category is derived from its name, so the
// rows choose between help actions and others just by naming them; other kinds keep the default
// category.
TWindowElement Element(K kind, std::string name, std::string caption, std::string hint = {}) {
    TWindowElement element;
    element.Kind = kind;
    element.Name = std::move(name);
    element.Caption = std::move(caption);
    element.Hint = std::move(hint);
    if (kind == K::Action)
        element.Category = ActionCategory(element.Name);
    return element;
}

// This helper and the ones like it take the element by value and return it changed, so they can be
// nested inside the table initialisers.
TWindowElement WithItems(TWindowElement element, std::vector<std::string> items) {
    element.Items = std::move(items);
    return element;
}

TWindowElement WithFilter(TWindowElement element, std::string filter) {
    element.Filter = std::move(filter);
    return element;
}

TWindowElement NotTranslated(TWindowElement element) {
    element.NotTranslated = true;
    return element;
}

// Starts from an empty list, so the result is exactly what FillFromForm appended.
std::vector<std::string> Fill(const TWindowDescription& window, bool includeHelpActions) {
    std::vector<std::string> lines;
    FillFromForm(lines, window, includeHelpActions);
    return lines;
}

// The lines one element adds to its window's section.
std::vector<std::string> ElementLines(const TWindowElement& element, bool includeHelpActions) {
    // The window carries the suffix "_2" while the expected keys start with "TestForm.", so each
    // row also checks that the suffix is dropped. With help actions on, no caption line is
    // written, and erasing two lines would then lose the element's first one.
    std::vector<std::string> lines = Fill({"TestForm_2", "Test", {element}}, includeHelpActions);
    // Header, caption line (without help actions) and the closing empty line.
    lines.erase(lines.begin(), lines.begin() + (includeHelpActions ? 1 : 2));
    lines.pop_back();
    return lines;
}

// Builds an expected line with the key padded to 50 characters. "TestForm.btAdd.Hint" has 19, so
// 31 spaces follow before the " = ". The maximum matters because resize alone would cut a longer
// key.
std::string Line(std::string key, std::string text) {
    key.resize(std::max<std::size_t>(key.size(), 50), ' ');
    return key + " = " + text;
}

// Empty Lines mean that the element must write nothing at all. The flag comes last with a default,
// so that only the rows about help actions need to give it.
struct TFillCase {
    const char* What;
    TWindowElement Element;
    std::vector<std::string> Lines;
    bool IncludeHelpActions = false;
};

// Has to be defined above the table, which copies it while the globals of this file are
// initialised in order. Its bars are written to the file unchanged.
const std::string Filter = "Text files (*.txt)|*.txt|All files (*.*)|*.*";

// Many rows pass a hint or caption that must not be written, so that an extra line makes them
// fail. Some decisions follow from the kind, as with a tab sheet's hint, others from the element's
// name, as with "btOK" or "lbStatus", or from the caption itself, as with "-" or "%d files". Items
// are numbered by position: the empty second radio item writes no line, yet "Third" remains Item2,
// the number under which Process will look for it. The last row's key has 61 characters, so it
// gets no padding.
const TFillCase FillCases[] = {
    {"action",
     Element(K::Action, "actRefresh", "&Refresh", "Refresh the list"),
     {Line("TestForm.actRefresh.Caption", "&Refresh"),
      Line("TestForm.actRefresh.Hint", "Refresh the list")}},
    {"help action of a window", Element(K::Action, "actHelp", "&Help topics", "Open help"), {}},
    {"help action of the main window",
     Element(K::Action, "actFAQ", "&FAQ", "Questions"),
     {Line("actFAQ.Caption", "&FAQ"), Line("actFAQ.Hint", "Questions")},
     true},
    {"other actions with help actions",
     Element(K::Action, "actExit", "E&xit"),
     {Line("TestForm.actExit.Caption", "E&xit")},
     true},
    {"menu item, empty hint",
     Element(K::MenuItem, "menuFile", "&File"),
     {Line("TestForm.menuFile.Caption", "&File")}},
    {"menu separator", Element(K::MenuItem, "menuLine1", "-", "hint"), {}},
    {"push button",
     Element(K::PushButton, "btAdd", "&Add", "Add one"),
     {Line("TestForm.btAdd.Caption", "&Add"), Line("TestForm.btAdd.Hint", "Add one")}},
    {"OK button: hint only",
     Element(K::PushButton, "btOK", "OK", "Accept"),
     {Line("TestForm.btOK.Hint", "Accept")}},
    {"help button", Element(K::PushButton, "btHelp", "&Help"), {}},
    {"cancel button", Element(K::PushButton, "btCancel", "Cancel"), {}},
    {"button filled in by the program",
     Element(K::PushButton, "btFiles", "%d files", "Files"),
     {Line("TestForm.btFiles.Hint", "Files")}},
    {"button without caption",
     Element(K::PushButton, "btPick", "", "Pick"),
     {Line("TestForm.btPick.Hint", "Pick")}},
    {"font button", Element(K::FontButton, "btFont", "Font...", "Choose"), {}},
    {"tool button: hint only",
     Element(K::ToolButton, "tbNew", "New", "New record"),
     {Line("TestForm.tbNew.Hint", "New record")}},
    {"speed button",
     Element(K::SpeedButton, "sbBrowse", "...", "Browse"),
     {Line("TestForm.sbBrowse.Caption", "..."), Line("TestForm.sbBrowse.Hint", "Browse")}},
    {"tab sheet: caption only",
     Element(K::TabSheet, "tsGeneral", "General", "hint"),
     {Line("TestForm.tsGeneral.Caption", "General")}},
    {"label",
     Element(K::Label, "lbName", "&Name:", "The name"),
     {Line("TestForm.lbName.Caption", "&Name:"), Line("TestForm.lbName.Hint", "The name")}},
    {"label showing its own name", Element(K::Label, "Label1", "Label1", "hint"), {}},
    {"run-time label", Element(K::Label, "lbPsExec2", "PsExec", "hint"), {}},
    {"label never translated", Element(K::Label, "lbNotTranslate", "Name", "hint"), {}},
    {"status label", Element(K::Label, "lbStatus", "Ready", "hint"), {}},
    {"label written but not applied",
     Element(K::Label, "lbComputer", "Computer:"),
     {Line("TestForm.lbComputer.Caption", "Computer:")}},
    {"two-line label",
     Element(K::Label, "lbNote", "First\r\nSecond"),
     {Line("TestForm.lbNote.Caption", "First|Second")}},
    {"check box",
     Element(K::CheckBox, "cbAll", "&All", "Every one"),
     {Line("TestForm.cbAll.Caption", "&All"), Line("TestForm.cbAll.Hint", "Every one")}},
    {"radio button",
     Element(K::RadioButton, "rbOne", "One", "Just one"),
     {Line("TestForm.rbOne.Caption", "One"), Line("TestForm.rbOne.Hint", "Just one")}},
    {"group box: caption only",
     Element(K::GroupBox, "gbMode", "Mode", "hint"),
     {Line("TestForm.gbMode.Caption", "Mode")}},
    {"radio group, an empty item keeps its number",
     WithItems(Element(K::RadioGroup, "rgMode", "Mode", "hint"), {"First", "", "Third"}),
     {Line("TestForm.rgMode.Caption", "Mode"), Line("TestForm.rgMode.Item0", "First"),
      Line("TestForm.rgMode.Item2", "Third")}},
    {"tab control",
     WithItems(Element(K::TabControl, "tcPages", "", "hint"), {"Hardware", "Soft"}),
     {Line("TestForm.tcPages.Item0", "Hardware"), Line("TestForm.tcPages.Item1", "Soft")}},
    {"the map tabs", WithItems(Element(K::TabControl, "TabControlMaps", ""), {"Map"}), {}},
    {"file dialog",
     WithFilter(Element(K::FileDialog, "dlgSave", "", "hint"), Filter),
     {Line("TestForm.dlgSave.Filter", Filter)}},
    {"file-name edit",
     WithFilter(Element(K::FileNameEdit, "edTemplate", ""), Filter),
     {Line("TestForm.edTemplate.Filter", Filter)}},
    {"program file edit", WithFilter(Element(K::FileNameEdit, "edCollectExe", ""), Filter), {}},
    {"background file edit",
     WithFilter(Element(K::FileNameEdit, "edBackGroundFileName", ""), Filter),
     {}},
    {"check list: items only",
     WithItems(Element(K::CheckList, "edClasses", "", "hint"), {"Processor", "Memory"}),
     {Line("TestForm.edClasses.Item0", "Processor"), Line("TestForm.edClasses.Item1", "Memory")}},
    {"combo box",
     WithItems(Element(K::ComboBox, "cbxMode", "", "Mode"), {"One", "Two"}),
     {Line("TestForm.cbxMode.Hint", "Mode"), Line("TestForm.cbxMode.Item0", "One"),
      Line("TestForm.cbxMode.Item1", "Two")}},
    {"encoding combo box",
     WithItems(Element(K::ComboBox, "edEncoding", "", "hint"), {"UTF-8"}),
     {}},
    {"list box: hint only",
     WithItems(Element(K::ListBox, "edList", "", "List"), {"PC-01"}),
     {Line("TestForm.edList.Hint", "List")}},
    {"multi-line edit",
     WithItems(Element(K::MultiLineEdit, "edNotes", "", "Notes"), {"a", "b"}),
     {Line("TestForm.edNotes.Hint", "Notes"), Line("TestForm.edNotes.Item0", "a"),
      Line("TestForm.edNotes.Item1", "b")}},
    {"command lines", WithItems(Element(K::MultiLineEdit, "edCommands", "", "h"), {"x"}), {}},
    {"kind without texts", Element(K::Skipped, "pnTop", "Panel", "hint"), {}},
    {"run-time data", NotTranslated(Element(K::CheckBox, "cbHost", "PC-01", "hint")), {}},
    {"element without a name", Element(K::PushButton, "", "Apply", "hint"), {}},
    {"long key is not cut",
     Element(K::CheckBox, "cbAVeryLongNameOfACheckBoxThatPassesTheWidth", "x"),
     {"TestForm.cbAVeryLongNameOfACheckBoxThatPassesTheWidth.Caption = x"}},
};

TEST(WindowTextsTest, FillFromFormWritesEachKindOfElementByItsRule) {
    // The row's description is added to the failure message, since the loop makes all rows fail at
    // the same place.
    for (const TFillCase& test : FillCases)
        EXPECT_EQ(ElementLines(test.Element, test.IncludeHelpActions), test.Lines) << test.What;
}

TEST(WindowTextsTest, TheSectionHasItsHeaderCaptionAndClosingLine) {
    // The caption breaks with a line feed alone, which becomes a bar just as "\r\n" does in the
    // two-line label above.
    const TWindowDescription window{"FindForm_1",
                                    "Find\ncomputer",
                                    {Element(K::Action, "actHelp", "&Help", "Help"),
                                     Element(K::CheckBox, "cbCase", "Match case")}};
    // Without help actions the window's caption is written and "actHelp" is skipped.
    EXPECT_EQ(Fill(window, false),
              (std::vector<std::string>{"# FindForm", Line("FindForm.Caption", "Find|computer"),
                                        Line("FindForm.cbCase.Caption", "Match case"), ""}));
    // With them it is the other way round: "actHelp" appears under its shared key without a window
    // name, and the caption line is left out. The check box is written in both cases.
    EXPECT_EQ(Fill(window, true),
              (std::vector<std::string>{"# FindForm", Line("actHelp.Caption", "&Help"),
                                        Line("actHelp.Hint", "Help"),
                                        Line("FindForm.cbCase.Caption", "Match case"), ""}));
    // An empty window caption still gets its line, unlike an element's empty caption or hint.
    EXPECT_EQ(Fill({"EmptyForm", "", {}}, false),
              (std::vector<std::string>{"# EmptyForm", Line("EmptyForm.Caption", ""), ""}));
}

TEST(WindowTextsTest, AnUnknownKindIsReportedAndTheRestIsStillWritten) {
    // Has to exist before Fill runs, because it records the messages shown to the user.
    test_support::TScriptedInteraction user;
    TWindowElement dial = Element(K::Unknown, "dlVolume", "Volume", "Loudness");
    dial.ClassName = "QDial";
    // Copied after the class name is set, so it is just as unknown as the first dial and differs
    // by its name and the not-translated flag.
    TWindowElement hidden = NotTranslated(dial);
    hidden.Name = "dlData";
    const TWindowDescription window{
        "TestForm_1",
        "Test",
        {Element(K::Label, "lbOne", "One"), dial, hidden, Element(K::Label, "lbTwo", "Two")}};
    EXPECT_EQ(Fill(window, false),
              (std::vector<std::string>{"# TestForm", Line("TestForm.Caption", "Test"),
                                        Line("TestForm.lbOne.Caption", "One"),
                                        Line("TestForm.lbTwo.Caption", "Two"), ""}));
    // A single entry shows that the not-translated dial is passed over silently. The report uses
    // the window name without its suffix and adds the class name in brackets.
    EXPECT_EQ(user.Calls(), std::vector<std::string>{"info: TestForm.dlVolume (QDial)"});
}

// Before and After are whole elements, so a row also states which texts must stay as they were.
struct TProcessCase {
    const char* What;
    TWindowElement Before;
    TWindowElement After;
};

// The flags run parallel to the items: the first flag belongs to the first item.
TWindowElement WithChecks(TWindowElement element, std::vector<bool> checked) {
    element.Checked = std::move(checked);
    return element;
}

// Besides real translations, the store holds decoys such as "not applied" and "not the message"
// under keys that Process must not use. If one of them turns up in a window, a rule was missed.
// "Help", "OK" and "Font" are general messages without a window name, which the matching buttons
// take as captions.
TStrHolder GermanTexts() {
    TStrHolder texts;
    texts.RegisterMessage("Help", "&Hilfe");
    texts.RegisterMessage("OK", "O.K.");
    texts.RegisterMessage("Font", "Schrift");
    // Loading turns each bar into a line break, so the filters are stored broken into lines and
    // Process has to restore their bars. "Item2 = Dritte" goes beyond the two radio items used
    // below and must not add a third.
    texts.LoadLines({
        "TestForm.Caption = Testfenster",
        "TestForm.actRefresh.Caption = &Aktualisieren",
        "actHelp.Caption = &Hilfethemen",
        "TestForm.actHelp.Caption = not the shared key",
        "TestForm.btOK.Caption = not the message",
        "TestForm.btOK.Hint = Übernehmen",
        "TestForm.btFont.Caption = not the message",
        "TestForm.lbName.Caption = &Name:",
        "TestForm.Label1.Caption = Beschriftung",
        "TestForm.lbComputer.Caption = not applied",
        "TestForm.lbStatus.Caption = not applied",
        "TestForm.lbData.Caption = run-time data",
        "TestForm.dlgSave.Filter = Text (*.txt)|*.txt",
        "TestForm.edCollectExe.Filter = Programme|*",
        "TestForm.rgMode.Item0 = Erste",
        "TestForm.rgMode.Item1 = Zweite",
        "TestForm.rgMode.Item2 = Dritte",
        "TestForm.edClasses.Item0 = Prozessor",
        "TestForm.edClasses.Item1 = Speicher",
        "TestForm.cbxMode.Item1 = Zwei",
        "TestForm.edEncoding.Item0 = not applied",
        "TestForm.edCommands.Hint = not applied",
        "TestForm.edNotes.Item0 = erste|Zeile",
    });
    return texts;
}

// Rows whose After equals their Before check that a stored text is ignored. Two rows differ from
// the writing rules: "Label1" and the filter of "edCollectExe" are never written by FillFromForm,
// yet a text found for them is applied. Only filters get their bars back; the stored break in
// "edNotes" stays, so one item then holds two lines. Replacing the items of a check list must not
// reset its marks.
const TProcessCase ProcessCases[] = {
    {"a missing key keeps the text", Element(K::Action, "actRefresh", "&Refresh", "Refresh"),
     Element(K::Action, "actRefresh", "&Aktualisieren", "Refresh")},
    {"help actions take the shared key", Element(K::Action, "actHelp", "&Help topics", "Help"),
     Element(K::Action, "actHelp", "&Hilfethemen", "Help")},
    {"OK's caption is the message", Element(K::PushButton, "btOK", "OK", "Accept"),
     Element(K::PushButton, "btOK", "O.K.", "Übernehmen")},
    {"help button", Element(K::PushButton, "btHelp", "Help"),
     Element(K::PushButton, "btHelp", "&Hilfe")},
    {"font button", Element(K::FontButton, "btFont", "Font..."),
     Element(K::FontButton, "btFont", "Schrift")},
    {"label", Element(K::Label, "lbName", "Name:"), Element(K::Label, "lbName", "&Name:")},
    {"label named as its caption is applied", Element(K::Label, "Label1", "Label1"),
     Element(K::Label, "Label1", "Beschriftung")},
    {"run-time label", Element(K::Label, "lbComputer", "PC-01"),
     Element(K::Label, "lbComputer", "PC-01")},
    {"status label", Element(K::Label, "lbStatus", "Ready"),
     Element(K::Label, "lbStatus", "Ready")},
    {"not-translated element", NotTranslated(Element(K::Label, "lbData", "/srv/data")),
     NotTranslated(Element(K::Label, "lbData", "/srv/data"))},
    {"filter separators come back", WithFilter(Element(K::FileDialog, "dlgSave", ""), "T|*.t"),
     WithFilter(Element(K::FileDialog, "dlgSave", ""), "Text (*.txt)|*.txt")},
    {"filter applied though never written",
     WithFilter(Element(K::FileNameEdit, "edCollectExe", ""), "P|*"),
     WithFilter(Element(K::FileNameEdit, "edCollectExe", ""), "Programme|*")},
    {"items up to the current count",
     WithItems(Element(K::RadioGroup, "rgMode", "Mode"), {"First", "Second"}),
     WithItems(Element(K::RadioGroup, "rgMode", "Mode"), {"Erste", "Zweite"})},
    {"check marks stay",
     WithChecks(WithItems(Element(K::CheckList, "edClasses", ""), {"CPU", "RAM"}), {false, true}),
     WithChecks(WithItems(Element(K::CheckList, "edClasses", ""), {"Prozessor", "Speicher"}),
                {false, true})},
    {"an item without key stays",
     WithItems(Element(K::ComboBox, "cbxMode", ""), {"One", "Two", "Three"}),
     WithItems(Element(K::ComboBox, "cbxMode", ""), {"One", "Zwei", "Three"})},
    {"a line may become two", WithItems(Element(K::MultiLineEdit, "edNotes", ""), {"first"}),
     WithItems(Element(K::MultiLineEdit, "edNotes", ""), {"erste\r\nZeile"})},
    {"encoding combo box", WithItems(Element(K::ComboBox, "edEncoding", ""), {"UTF-8"}),
     WithItems(Element(K::ComboBox, "edEncoding", ""), {"UTF-8"})},
    {"command lines", Element(K::MultiLineEdit, "edCommands", "", "Commands"),
     Element(K::MultiLineEdit, "edCommands", "", "Commands")},
};

TEST(WindowTextsTest, ProcessAppliesTheStoredTextsByTheRules) {
    const TStrHolder texts = GermanTexts();
    // Both instances of the window must find the same texts, although the stored keys know only
    // "TestForm".
    for (const char* name : {"TestForm", "TestForm_1"}) {
        for (const TProcessCase& test : ProcessCases) {
            // Process changes the window it is given, so each row starts with a new one.
            TWindowDescription window{name, "Test", {test.Before}};
            Process(window, texts);
            EXPECT_EQ(window.Caption, "Testfenster");
            EXPECT_EQ(window.Elements.front(), test.After) << name << ": " << test.What;
        }
    }
}

TEST(WindowTextsTest, AnEmptyStoredCaptionKeepsTheWindowCaption) {
    TStrHolder texts;
    TWindowDescription window{"TestForm", "Test", {}};
    // The first call finds no caption key at all, the second one finds a key with an empty text.
    Process(window, texts);
    // The empty text goes in through Add because LoadLines ignores a line without a text.
    texts.Add("TestForm.Caption", "");
    Process(window, texts);
    EXPECT_EQ(window.Caption, "Test");
}

} // namespace
} // namespace quillery
