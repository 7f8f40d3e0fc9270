/*
 * Checks how a hint, a caption and a shortcut become the texts of the status bar and the tool
 * tips. An empty hint or one starting with a tilde gives no status bar hint, and an empty status
 * text is replaced by a standing instruction. Tool tips are rich text, so their parts are escaped.
 */
#include "admin/core/StatusHints.h"
#include "localization/Localization.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

using namespace quillery;

namespace {

TEST(StatusHints, WhatTheStatusBarShows) {
    InitLocalization();
    EXPECT_EQ(StatusBarHint(""), std::nullopt);
    EXPECT_EQ(StatusBarHint("~<b>Refresh</b>"), std::nullopt);
    EXPECT_EQ(StatusBarHint("Refresh inventory data"), "Refresh inventory data");
    EXPECT_EQ(StatusText(""), "Choose \"Options\\Collection\" and make step-by-step instructions");
    EXPECT_EQ(StatusText("3 computers"), "3 computers");
}

TEST(StatusHints, Accelerators) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"&Refresh", "Refresh"},
        {"T&ext Files...", "Text Files..."},
        {"A && B", "A & B"},
        {"Save&", "Save"},
        {"", ""},
    };
    for (const auto& [caption, expected] : cases)
        EXPECT_EQ(RemoveAccelerators(caption), expected) << caption;
}

TEST(StatusHints, TheRichToolTipEscapesEveryText) {
    EXPECT_EQ(ActionToolTip("&Refresh", "F5", "Refresh inventory data"),
              "<b>Refresh</b> (F5)<br>Refresh inventory data");
    EXPECT_EQ(ActionToolTip("Collection...", "", ""), "<b>Collection...</b>");
    // The doubled ampersand of the caption first counts as one literal ampersand and is then
    // escaped, while the single one before Tom vanishes.
    EXPECT_EQ(ActionToolTip("&Tom && <Jerry>", "Ctrl+<", "a \"b\" & c"),
              "<b>Tom &amp; &lt;Jerry&gt;</b> (Ctrl+&lt;)<br>a &quot;b&quot; &amp; c");
    EXPECT_EQ(ActionToolTip("", "F5", "hint"), std::nullopt);
    EXPECT_EQ(ActionToolTip("&Refresh", "F5", "~rich"), std::nullopt);
}

} // namespace
