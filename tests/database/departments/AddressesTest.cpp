/*
 * Checks address lists from splitting text up to the two dialogs that edit them. In the dialog
 * tests a TScriptedInteraction plays the user: answers are queued first, each prompt takes the
 * next one, and the prompts are recorded for comparison. A dialog works on its own list and hands
 * the result over only in Apply. Known recipients are shared by the whole process, so their tests
 * run in a fixture that clears them.
 */
#include "database/departments/Addresses.h"
#include "database/departments/AddressRecipientsDialog.h"
#include "database/departments/AddressesDialog.h"
#include "support/ScriptedInteraction.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace quillery {
namespace {

using test_support::TScriptedInteraction;

std::vector<std::string> Entries(const TNameList& list) {
    return list.All();
}

// Case becomes part of the test's name, so it may hold only letters, digits and underscores.
struct TSplitCase {
    const char* Case;
    std::string Text;
    std::vector<std::string> Entries;
};

class SplitListRule : public ::testing::TestWithParam<TSplitCase> {};

TEST_P(SplitListRule, Entries) {
    EXPECT_EQ(Entries(SplitList(GetParam().Text)), GetParam().Entries);
}

// Blanks go even from inside an entry, so "c d" becomes "cd". They go before repeats are looked
// for, which is why "a b;ab" leaves a single "ab". Repeats are found ignoring case and the first
// spelling stays: "Adm@x" is kept and "ADM@X" skipped.
INSTANTIATE_TEST_SUITE_P(
    Texts, SplitListRule,
    ::testing::Values(TSplitCase{"BlanksInsideDropped", "a; c d ;e", {"a", "cd", "e"}},
                      TSplitCase{"EmptyBetweenSemicolons", "a;;b", {"a", "b"}},
                      TSplitCase{
                          "RepeatInOtherCaseSkipped", "Adm@x;b;ADM@X;c", {"Adm@x", "b", "c"}},
                      TSplitCase{"RepeatOnlyAfterBlanksGo", "a b;ab", {"ab"}},
                      TSplitCase{"OnlySeparatorsAndBlanks", " ; ;; ", {}},
                      TSplitCase{"Empty", "", {}},
                      TSplitCase{"TrailingSemicolon", "host:9997;", {"host:9997"}}),
    [](const auto& info) { return std::string(info.param.Case); });

TEST(Addresses, TextBothWays) {
    TAddresses addresses;
    addresses.AddAddress("old");
    // Replaces the list instead of adding to it: "old" disappears, "SRV1" is skipped as a repeat
    // of "srv1", and the port stays part of its entry.
    addresses.SetAddressesFromStr("srv1 ; srv2:9000;SRV1");
    EXPECT_EQ(addresses.Count(), 2u);
    EXPECT_EQ(addresses.GetAddressesAsStr(), "srv1; srv2:9000");
    addresses.Clear();
    EXPECT_EQ(addresses.GetAddressesAsStr(), "");
}

// Keeps only the texts, in list order, for tests where the check marks do not matter.
std::vector<std::string> Texts(const TAddressListEditor& list) {
    std::vector<std::string> texts;
    for (const TAddressEntry& entry : list.Entries())
        texts.push_back(entry.Text);
    return texts;
}

TAddresses AddressesOf(std::initializer_list<const char*> texts) {
    TAddresses addresses;
    for (const char* text : texts)
        addresses.AddAddress(text);
    return addresses;
}

TEST(AddressesDialog, AddTrimsSelectsExistingAndIgnoresEmpty) {
    TAddressesDialog dialog(AddressesOf({"alpha", "beta"}));
    EXPECT_EQ(dialog.List.Selected(), 0);
    TScriptedInteraction user;
    // One answer for each Add below: a new name with blanks around it, an existing name in other
    // case, blanks only, and no answer at all.
    for (const std::optional<std::string>& answer :
         {std::optional<std::string>("  gamma  "), std::optional<std::string>("BETA"),
          std::optional<std::string>("   "), std::optional<std::string>()})
        user.AnswerInput(answer);
    dialog.List.Add();
    // "gamma" is trimmed, appended as the third entry and selected.
    EXPECT_EQ(dialog.List.Selected(), 2);
    dialog.List.Add();
    // "BETA" matches "beta", so nothing is added and the selection moves to the existing entry at
    // index 1.
    EXPECT_EQ(dialog.List.Selected(), 1);
    dialog.List.Add();
    dialog.List.Add();
    EXPECT_EQ(Texts(dialog.List), (std::vector<std::string>{"alpha", "beta", "gamma"}));
    // The blank and the missing answer leave both the list and the selection as they were.
    EXPECT_EQ(dialog.List.Selected(), 1);
    EXPECT_EQ(user.Texts("input"), std::vector<std::string>(4, "Address []"));
}

TEST(AddressesDialog, EditAsksWithTheSelectedEntry) {
    TAddressesDialog dialog(AddressesOf({"alpha", "beta"}));
    TScriptedInteraction user;
    // The blank answer must leave "beta" alone; the second prompt proves it by offering "beta"
    // again before " delta " replaces it, trimmed.
    user.AnswerInput(" ");
    user.AnswerInput(" delta ");
    dialog.List.Select(1);
    dialog.List.Edit();
    dialog.List.Edit();
    EXPECT_EQ(user.Calls(),
              (std::vector<std::string>{"input: Address [beta]", "input: Address [beta]"}));
    EXPECT_EQ(Texts(dialog.List), (std::vector<std::string>{"alpha", "delta"}));
}

TEST(AddressesDialog, DeleteAndClearOnlyWhenConfirmed) {
    TAddressesDialog dialog(AddressesOf({"alpha", "beta", "gamma"}));
    TScriptedInteraction user;
    // The answers are used in order: the first Delete is declined and the second confirmed, then
    // the same for Clear.
    for (const bool yes : {false, true, false, true})
        user.AnswerYesNo(yes);
    dialog.List.Select(2);
    dialog.List.Delete();
    EXPECT_EQ(Texts(dialog.List).size(), 3u);
    dialog.List.Delete();
    EXPECT_EQ(Texts(dialog.List), (std::vector<std::string>{"alpha", "beta"}));
    // With the last entry deleted, the selection falls back to the new last one, which is what
    // CopyText returns.
    EXPECT_EQ(dialog.CopyText(), "beta");

    dialog.List.Clear();
    EXPECT_TRUE(dialog.CanClear());
    dialog.List.Clear();
    EXPECT_FALSE(dialog.CanClear());
    // Clearing also removes the selection, so there is nothing left to edit, delete or copy.
    EXPECT_FALSE(dialog.CanChangeSelected());
    EXPECT_EQ(dialog.CopyText(), "");
    EXPECT_EQ(user.Texts("yes/no"),
              (std::vector<std::string>{"Delete selected record?", "Delete selected record?",
                                        "Clear addresses list?", "Clear addresses list?"}));
}

TEST(AddressesDialog, WithoutSelectionNothingIsAsked) {
    TAddressesDialog dialog(AddressesOf({}));
    EXPECT_FALSE(dialog.CanChangeSelected());
    EXPECT_FALSE(dialog.CanClear());
    // No answers are queued; a prompt that did appear would be found in Calls.
    TScriptedInteraction user;
    dialog.List.Edit();
    dialog.List.Delete();
    dialog.List.Clear();
    EXPECT_TRUE(user.Calls().empty());
}

TEST(AddressesDialog, ConfirmationRefillsInListOrder) {
    TAddresses addresses = AddressesOf({"alpha", "beta"});
    TAddressesDialog dialog(addresses);
    TScriptedInteraction user;
    user.AnswerInput("gamma");
    user.AnswerYesNo(true);
    dialog.List.Add();
    dialog.List.Select(0);
    dialog.List.Delete();
    // The dialog already holds "beta" and "gamma", yet the source list is untouched until Apply
    // replaces its content.
    EXPECT_EQ(addresses.GetAddressesAsStr(), "alpha; beta");
    dialog.Apply(addresses);
    EXPECT_EQ(addresses.GetAddressesAsStr(), "beta; gamma");
}

class RecipientsDialog : public ::testing::Test {
protected:
    void SetUp() override { KnownRecipients().Clear(); }
    void TearDown() override { KnownRecipients().Clear(); }
};

// Apply returns only the checked recipients but remembers the unchecked one. A later dialog
// therefore offers "boss@site" again, unchecked and after the recipients it was given.
TEST_F(RecipientsDialog, UncheckedRecipientStaysOfferedForTheRun) {
    {
        TRecipientsDialog dialog("boss@site; it@site");
        ASSERT_EQ(Texts(dialog.List), (std::vector<std::string>{"boss@site", "it@site"}));
        dialog.List.SetChecked(0, false);
        EXPECT_EQ(dialog.Apply(), "it@site");
    }
    TRecipientsDialog again("it@site");
    EXPECT_EQ(again.List.Entries(),
              (std::vector<TAddressEntry>{{"it@site", true}, {"boss@site", false}}));
}

TEST_F(RecipientsDialog, KnownRecipientsAlreadyListedAreNotRepeated) {
    // Differs from the listed recipient only in case, so it is not offered a second time, and the
    // listed spelling and check mark win.
    KnownRecipients().Add("IT@SITE");
    KnownRecipients().Add("ops@site");
    TRecipientsDialog dialog("it@site");
    EXPECT_EQ(dialog.List.Entries(),
              (std::vector<TAddressEntry>{{"it@site", true}, {"ops@site", false}}));
    // Unlike the addresses dialog, this one starts with no entry selected.
    EXPECT_EQ(dialog.List.Selected(), -1);
}

TEST_F(RecipientsDialog, AddEditDeleteKeepCheckMarks) {
    TRecipientsDialog dialog("a@site");
    // Added after the dialog was built, so the dialog does not know it; the last check shows that
    // Apply replaces the known recipients rather than adding to them.
    KnownRecipients().Add("unrelated@site");
    TScriptedInteraction user;
    for (const char* answer : {" b@site ", "A@SITE", "c@site"})
        user.AnswerInput(answer);
    user.AnswerYesNo(false);
    dialog.List.Add();
    EXPECT_EQ(dialog.List.Selected(), 1);
    dialog.List.Add();
    // "A@SITE" is already there as "a@site", so Add only selects it; the edit below then works on
    // index 0.
    EXPECT_EQ(dialog.List.Selected(), 0);
    dialog.List.SetChecked(0, false);
    dialog.List.Edit();
    // The edit changes the text and keeps the entry unchecked, while the added one starts out
    // checked.
    EXPECT_EQ(dialog.List.Entries(),
              (std::vector<TAddressEntry>{{"c@site", false}, {"b@site", true}}));
    dialog.List.Select(1);
    // The queued answer is no, so both entries stay.
    dialog.List.Delete();
    EXPECT_EQ(dialog.List.Entries().size(), 2u);

    EXPECT_EQ(dialog.Apply(), "b@site");
    EXPECT_EQ(Entries(KnownRecipients()), (std::vector<std::string>{"c@site", "b@site"}));
}

TEST_F(RecipientsDialog, CancelChangesNothing) {
    KnownRecipients().Add("old@site");
    TRecipientsDialog dialog("a@site");
    dialog.List.SetChecked(0, false);
    // Apply is never called, so neither the new recipient nor the changed check mark reaches the
    // shared list.
    EXPECT_EQ(Entries(KnownRecipients()), (std::vector<std::string>{"old@site"}));
}

} // namespace
} // namespace quillery
