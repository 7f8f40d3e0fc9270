/*
 * Checks how a help topic splits into page and anchor, and which folder a page is taken from for
 * the chosen language. The folders exist in a temporary program home, while the existence of pages
 * is answered by a lambda over a fixed set.
 */
#include "admin/core/HelpPages.h"

#include "support/ProgramHome.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

namespace quillery {
namespace {

TEST(HelpPages, ATopicNamesItsPageAndAnAnchorWithin) {
    // Only the first "#" separates: "A#b#c" gives the anchor "b#c". A trailing "#" gives an empty
    // anchor.
    const struct {
        std::string Topic, File, Anchor;
    } cases[] = {
        {"Inventory", "Inventory.htm", ""},
        {"FAQInventory#Tray", "FAQInventory.htm", "Tray"},
        {"InventoryCfg#", "InventoryCfg.htm", ""},
        {"A#b#c", "A.htm", "b#c"},
    };
    for (const auto& c : cases) {
        const THelpPage page = HelpTopicPage(c.Topic);
        EXPECT_EQ(page.File, c.File) << c.Topic;
        EXPECT_EQ(page.Anchor, c.Anchor) << c.Topic;
    }
}

TEST(HelpPages, ALanguageWithItsOwnHelpFolderHasItsPagesAndTheProgramsForTheRest) {
    const test_support::TProgramHome home({"Languages/German/Help", "Languages/French"});
    const std::set<std::string> present = {
        (home.Path() / "Help/Inventory.htm").string(),
        (home.Path() / "Help/FAQInventory.htm").string(),
        (home.Path() / "Languages/German/Help/Inventory.htm").string(),
    };
    const auto exists = [&](const std::string& path) {
        // The set compares texts exactly, so the path is brought to its normal form before the
        // lookup.
        return present.contains(std::filesystem::path(path).lexically_normal().string());
    };
    // InventoryCfg.htm is in neither folder. German then keeps the path in its own help folder,
    // while FAQInventory.htm falls back to the program's page because that one exists.
    const struct {
        std::string Language, File, Page;
    } cases[] = {
        {"", "Inventory.htm", "Help/Inventory.htm"},
        {"German", "Inventory.htm", "Languages/German/Help/Inventory.htm"},
        {"German", "FAQInventory.htm", "Help/FAQInventory.htm"},
        {"German", "InventoryCfg.htm", "Languages/German/Help/InventoryCfg.htm"},
        {"French", "Inventory.htm", "Help/Inventory.htm"}, // a language without help pages
        {"Klingon", "Inventory.htm", "Help/Inventory.htm"},
        {"", "InventoryCfg.htm", "Help/InventoryCfg.htm"},
    };
    for (const auto& c : cases) {
        SetHelpLanguage(c.Language);
        EXPECT_EQ(HelpPagePath(c.File, exists), c.Page) << c.Language << " " << c.File;
    }
    // The language stays set between calls, so it is put back for later tests.
    SetHelpLanguage("");
    EXPECT_EQ(HelpFolder(), "Help");
}

} // namespace
} // namespace quillery
