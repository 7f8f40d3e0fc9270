/*
 * Checks what is shown for one software entry and the order in which entries are listed.
 * SoftwareDetail turns an entry, or null, into texts, a label key and the two flags for Go;
 * SoftwareListOrder answers with indexes that the test maps back to names.
 */
#include "admin/core/SoftwareDetail.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace quillery;

namespace {

TEST(SoftwareDetail, HomePageLabelAndGo) {
    struct TCase {
        std::string homePage;
        std::string labelKey;
        bool goVisible;
        bool goEnabled;
    };
    const std::vector<TCase> cases = {
        {"http://www.example.com/", "HomePage", true, true},
        {"HTTPS://example.com", "HomePage", true, true},
        {"www.example.com", "HomePage", true, true},
        // Reports come from anywhere: nothing but a web page opens.
        {"ftp://example.com", "HomePage", true, false},
        {"shttp://example.com", "HomePage", true, false},
        {"file:///etc/passwd", "HomePage", true, false},
        {"javascript:alert(1)", "HomePage", true, false},
        {"C:\\Windows\\notepad.exe", "HomePage", true, false},
        {"", "HomePage", true, false},
        {"C:\\Start Menu\\Editor.LNK", "ShortCut", false, false},
        {"C:\\Start Menu\\Editor.lnk", "ShortCut", false, false},
        {"C:\\links.lnk\\readme", "HomePage", true, false},
        {"http://example.com/page.lnk", "ShortCut", false, true},
    };
    for (const TCase& c : cases) {
        const TSoftware software{"Editor", "1.0", "Maker", c.homePage};
        const TSoftwareDetail detail = SoftwareDetail(&software);
        // The text is shown as reported even when Go will not open it.
        EXPECT_EQ(detail.HomePage, c.homePage);
        EXPECT_EQ(detail.HomePageLabelKey, c.labelKey) << c.homePage;
        EXPECT_EQ(detail.GoVisible, c.goVisible) << c.homePage;
        EXPECT_EQ(detail.GoEnabled, c.goEnabled) << c.homePage;
    }
}

TEST(SoftwareDetail, FieldsOfAnEntryAndOfNone) {
    const TSoftware software{"Editor", "2.1", "Maker", "www.example.com"};
    const TSoftwareDetail shown = SoftwareDetail(&software);
    EXPECT_EQ(std::vector<std::string>({shown.Name, shown.Version, shown.Developer}),
              std::vector<std::string>({"Editor", "2.1", "Maker"}));
    EXPECT_TRUE(shown.GoEnabled);

    // Null gives the same label and flags as an entry with an empty home page: Go is visible but
    // disabled.
    const TSoftwareDetail none = SoftwareDetail(nullptr);
    EXPECT_EQ(none.Name + none.Version + none.Developer + none.HomePage, "");
    EXPECT_FALSE(none.GoEnabled);
    EXPECT_TRUE(none.GoVisible);
    EXPECT_EQ(none.HomePageLabelKey, "HomePage");
}

TEST(SoftwareDetail, ListOrderIgnoresCaseAndKeepsEqualNamesInPlace) {
    std::vector<TSoftware> software;
    for (const char* name : {"beta", "Alpha", "Ärger", "gamma", "alpha", "Zeta", "äpfel"})
        software.push_back({name, "", "", ""});
    std::vector<std::string> names;
    for (std::size_t index : SoftwareListOrder(software))
        names.push_back(software[index].Name);
    // Alpha precedes alpha only because it comes first in the input, at index 1 against 4. Names
    // with umlauts follow Zeta, and their case is ignored as well: ä and Ä count as equal, so p
    // before r decides, whereas a comparison by bytes would put Ärger first.
    EXPECT_EQ(names, (std::vector<std::string>{"Alpha", "alpha", "beta", "gamma", "Zeta", "äpfel",
                                               "Ärger"}));
    EXPECT_TRUE(SoftwareListOrder({}).empty());
}

} // namespace
