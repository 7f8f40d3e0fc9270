#include "database/departments/Addresses.h"
#include "database/departments/AddressRecipientsDialog.h"
#include "database/departments/AddressesDialog.h"

#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace quillery {
namespace {

std::vector<std::string> Entries(const TNameList& list) {
    return list.All();
}

struct TSplitCase {
    const char* Case;
    std::string Text;
    std::vector<std::string> Entries;
};

class SplitListRule : public ::testing::TestWithParam<TSplitCase> {};

TEST_P(SplitListRule, Entries) {
    EXPECT_EQ(Entries(SplitList(GetParam().Text)), GetParam().Entries);
}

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
    addresses.SetAddressesFromStr("srv1 ; srv2:9000;SRV1");
    EXPECT_EQ(addresses.Count(), 2u);
    EXPECT_EQ(addresses.GetAddressesAsStr(), "srv1; srv2:9000");
    addresses.Clear();
    EXPECT_EQ(addresses.GetAddressesAsStr(), "");
}

// Answers the dialogs' questions from a script and records what was asked.
class TScriptedQuestions : public TAddressQuestions {
public:
    std::deque<std::optional<std::string>> Answers;
    bool Yes = true;
    std::vector<std::string> Asked;

    std::optional<std::string> AskAddress(const std::string& initial) override {
        Asked.push_back("Address:" + initial);
        std::optional<std::string> answer = Answers.front();
        Answers.pop_front();
        return answer;
    }
    bool Confirm(std::string_view messageKey) override {
        Asked.emplace_back(messageKey);
        return Yes;
    }
};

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
    TScriptedQuestions ask;
    ask.Answers = {"  gamma  ", "BETA", "   ", std::nullopt};
    dialog.List.Add(ask);
    EXPECT_EQ(dialog.List.Selected(), 2);
    dialog.List.Add(ask);
    EXPECT_EQ(dialog.List.Selected(), 1);
    dialog.List.Add(ask);
    dialog.List.Add(ask);
    EXPECT_EQ(Texts(dialog.List), (std::vector<std::string>{"alpha", "beta", "gamma"}));
    EXPECT_EQ(dialog.List.Selected(), 1);
    EXPECT_EQ(ask.Asked.front(), "Address:");
}

TEST(AddressesDialog, EditAsksWithTheSelectedEntry) {
    TAddressesDialog dialog(AddressesOf({"alpha", "beta"}));
    TScriptedQuestions ask;
    ask.Answers = {" ", " delta "};
    dialog.List.Select(1);
    dialog.List.Edit(ask);
    dialog.List.Edit(ask);
    EXPECT_EQ(ask.Asked, (std::vector<std::string>{"Address:beta", "Address:beta"}));
    EXPECT_EQ(Texts(dialog.List), (std::vector<std::string>{"alpha", "delta"}));
}

TEST(AddressesDialog, DeleteAndClearOnlyWhenConfirmed) {
    TAddressesDialog dialog(AddressesOf({"alpha", "beta", "gamma"}));
    TScriptedQuestions ask;
    dialog.List.Select(2);
    ask.Yes = false;
    dialog.List.Delete(ask);
    EXPECT_EQ(Texts(dialog.List).size(), 3u);
    ask.Yes = true;
    dialog.List.Delete(ask);
    EXPECT_EQ(Texts(dialog.List), (std::vector<std::string>{"alpha", "beta"}));
    EXPECT_EQ(dialog.CopyText(), "beta");

    ask.Yes = false;
    dialog.List.Clear(ask);
    EXPECT_TRUE(dialog.CanClear());
    ask.Yes = true;
    dialog.List.Clear(ask);
    EXPECT_FALSE(dialog.CanClear());
    EXPECT_FALSE(dialog.CanChangeSelected());
    EXPECT_EQ(dialog.CopyText(), "");
    EXPECT_EQ(ask.Asked, (std::vector<std::string>{"DeleteSelectedRecord", "DeleteSelectedRecord",
                                                   "ClearAddressesList", "ClearAddressesList"}));
}

TEST(AddressesDialog, WithoutSelectionNothingIsAsked) {
    TAddressesDialog dialog(AddressesOf({}));
    EXPECT_FALSE(dialog.CanChangeSelected());
    EXPECT_FALSE(dialog.CanClear());
    TScriptedQuestions ask;
    dialog.List.Edit(ask);
    dialog.List.Delete(ask);
    dialog.List.Clear(ask);
    EXPECT_TRUE(ask.Asked.empty());
}

TEST(AddressesDialog, ConfirmationRefillsInListOrder) {
    TAddresses addresses = AddressesOf({"alpha", "beta"});
    TAddressesDialog dialog(addresses);
    TScriptedQuestions ask;
    ask.Answers = {"gamma"};
    dialog.List.Add(ask);
    dialog.List.Select(0);
    dialog.List.Delete(ask);
    EXPECT_EQ(addresses.GetAddressesAsStr(), "alpha; beta");
    dialog.Apply(addresses);
    EXPECT_EQ(addresses.GetAddressesAsStr(), "beta; gamma");
}

class RecipientsDialog : public ::testing::Test {
protected:
    void SetUp() override { KnownRecipients().Clear(); }
    void TearDown() override { KnownRecipients().Clear(); }
};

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
    KnownRecipients().Add("IT@SITE");
    KnownRecipients().Add("ops@site");
    TRecipientsDialog dialog("it@site");
    EXPECT_EQ(dialog.List.Entries(),
              (std::vector<TAddressEntry>{{"it@site", true}, {"ops@site", false}}));
    EXPECT_EQ(dialog.List.Selected(), -1);
}

TEST_F(RecipientsDialog, AddEditDeleteKeepCheckMarks) {
    TRecipientsDialog dialog("a@site");
    KnownRecipients().Add("unrelated@site");
    TScriptedQuestions ask;
    ask.Answers = {" b@site ", "A@SITE", "c@site"};
    dialog.List.Add(ask);
    EXPECT_EQ(dialog.List.Selected(), 1);
    dialog.List.Add(ask);
    EXPECT_EQ(dialog.List.Selected(), 0);
    dialog.List.SetChecked(0, false);
    dialog.List.Edit(ask);
    EXPECT_EQ(dialog.List.Entries(),
              (std::vector<TAddressEntry>{{"c@site", false}, {"b@site", true}}));
    dialog.List.Select(1);
    ask.Yes = false;
    dialog.List.Delete(ask);
    EXPECT_EQ(dialog.List.Entries().size(), 2u);

    EXPECT_EQ(dialog.Apply(), "b@site");
    EXPECT_EQ(Entries(KnownRecipients()), (std::vector<std::string>{"c@site", "b@site"}));
}

TEST_F(RecipientsDialog, CancelChangesNothing) {
    KnownRecipients().Add("old@site");
    TRecipientsDialog dialog("a@site");
    dialog.List.SetChecked(0, false);
    EXPECT_EQ(Entries(KnownRecipients()), (std::vector<std::string>{"old@site"}));
}

} // namespace
} // namespace quillery
