// The web site written from the program's lists: the list page's grouping and order, links
// that name the pages written, the start page kept from computers named like it, templates
// read before anything is written, and pages that cannot be written reported.
#include "reports/web/WebSiteExport.h"
#include "WebSiteFixture.h"
#include "reports/web/WebSitePages.h"
#include "support/Files.h"
#include "support/ScriptedInteraction.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

namespace quillery {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

class WebSiteExport : public test_support::WebSiteTest {
protected:
    // The list page's parts in order: "head:", "tail:" for a department, the name for a computer.
    std::vector<std::string> ListOrder() const {
        const std::string text = Page("Computers.htm");
        std::vector<std::string> parts;
        const std::regex part("\\[([^\\]]*)\\]|<a href=\"[^\"]*\">([^<]*)</a>|\\{([^}]*)\\}");
        for (auto it = std::sregex_iterator(text.begin(), text.end(), part);
             it != std::sregex_iterator(); ++it)
            parts.push_back((*it)[1].matched   ? "head:" + (*it)[1].str()
                            : (*it)[2].matched ? (*it)[2].str()
                                               : "tail:" + (*it)[3].str());
        return parts;
    }
    std::vector<std::string> ListHosts() const {
        std::vector<std::string> hosts;
        for (const auto& record : InventoryDatas())
            hosts.push_back(record->Inventory->HostName);
        return hosts;
    }
};

TEST_F(WebSiteExport, TheListPageGroupsComputersByTheirFirstDepartment) {
    // Item head and tail mark where each department begins and ends.
    test_support::WriteFile(Home.Path() / "Templates" / "Computers.htm",
                            "<html>\n<!--ITEM_BEGIN-->\n[%DEPARTMENT%]\n<!--SUBITEM_BEGIN-->\n"
                            "<a href=\"%COMPUTER%.htm\">%COMPUTER%</a>\n<!--SUBITEM_END-->\n"
                            "{%DEPARTMENT%}\n<!--ITEM_END-->\n</html>\n");
    for (const char* host : {"pc-b", "pc-d", "pc-a", "pc-c", "pc-e"})
        AddComputer(host);
    AddDepartment("Sales", {"PC-C", "pc-a"});
    AddDepartment("Empty", {});
    AddDepartment("Also", {"pc-a", "pc-e"});
    ASSERT_TRUE(ExportToWebSite(Folder(), true, nullptr));
    // Computers of no department first; the list's order is by name, descending, as the main
    // window's name order; a department without computers keeps its head and tail.
    EXPECT_THAT(ListOrder(),
                ElementsAre("pc-d", "pc-b", "head:Sales", "pc-c", "pc-a", "tail:Sales",
                            "head:Empty", "tail:Empty", "head:Also", "pc-e", "tail:Also"));
    // The program's list keeps the order the administrator chose.
    EXPECT_THAT(ListHosts(), ElementsAre("pc-b", "pc-d", "pc-a", "pc-c", "pc-e"));
}

TEST_F(WebSiteExport, EveryLinkOfTheListNamesAWrittenPageAndTheStartPageStays) {
    const std::string index = test_support::ReadFile(Home.Path() / "Templates" / "Index.htm");
    // Names like the list pages', with characters links and markup treat specially.
    const char* const hosts[] = {"Index", "COMPUTERS", "ws 1", "a&b",
                                 "50%25", "ö-pc",      "x#y",  "index.htm"};
    for (const char* host : hosts)
        AddComputer(host);
    AddDepartment("R&D", {"a&b", "ws 1"});
    test_support::TScriptedInteraction user;
    ASSERT_TRUE(ExportToWebSite(Folder(), true, nullptr));
    EXPECT_THAT(user.Calls(), IsEmpty());

    const std::vector<std::string> links = test_support::WebSiteTest::ListLinks();
    std::vector<std::string> computerLinks;
    for (const std::string& link : links) {
        EXPECT_TRUE(fs::is_regular_file(SiteFolder.Path() / link)) << link;
        if (link != "Index.htm")
            computerLinks.push_back(link);
    }
    EXPECT_THAT(computerLinks, UnorderedElementsAre(
                                   "Index (computer).htm", "COMPUTERS (computer).htm", "ws 1.htm",
                                   "a&b.htm", "50%25.htm", "ö-pc.htm", "x#y.htm", "index.htm.htm"));
    // Each page is its computer's; the start page is the template's, encoding filled.
    for (const std::string& link : computerLinks)
        EXPECT_NE(Page(link).find("Office Suite"), std::string::npos) << link;
    EXPECT_NE(Page("Index (computer).htm").find("<h1>Index</h1>"), std::string::npos);
    EXPECT_EQ(Page("Index.htm").find("%ENCODING%"), std::string::npos);
    EXPECT_NE(Page("Index.htm").find("<h1>Inventory</h1>"), std::string::npos);
    EXPECT_NE(Page("Computers.htm").find("<h1>Computers</h1>"), std::string::npos);
    // Names show quoted in the list page; the page names are percent-encoded in the links.
    EXPECT_NE(Page("Computers.htm").find("<h2>R&amp;D</h2>"), std::string::npos);
    EXPECT_NE(Page("Computers.htm").find("<a href=\"a%26b.htm\">a&amp;b</a>"), std::string::npos);
    EXPECT_NE(Page("Computers.htm").find("<a href=\"50%2525.htm\">50%25</a>"), std::string::npos);
    // A web server running as another user reads every page.
    for (const std::string& page :
         {std::string("Index.htm"), std::string("Computers.htm"), std::string("ws 1.htm")})
        EXPECT_TRUE((fs::status(SiteFolder.Path() / page).permissions() & fs::perms::others_read) !=
                    fs::perms::none)
            << page;
}

TEST_F(WebSiteExport, OneComputerOrAllPagesWithoutTheListPages) {
    TInventoryData& first = AddComputer("pc-1");
    AddComputer("pc-2");
    ASSERT_TRUE(ExportToWebSite(Folder(), false, &first));
    EXPECT_THAT(Site(), ElementsAre(::testing::Key("pc-1.htm")));
    ASSERT_TRUE(ExportToWebSite(Folder(), false, nullptr));
    EXPECT_THAT(Site(), ElementsAre(::testing::Key("pc-1.htm"), ::testing::Key("pc-2.htm")));
    // The computer page is the delivered report with the host's values.
    EXPECT_NE(Page("pc-2.htm").find("<title>pc-2</title>"), std::string::npos);
    EXPECT_NE(Page("pc-2.htm").find("Office Suite pc-2"), std::string::npos);
}

TEST_F(WebSiteExport, EveryTemplateIsReadBeforeAnythingIsWritten) {
    AddComputer("pc-1");
    const fs::path templates = Home.Path() / "Templates";
    const struct {
        const char* Template;
        const char* Text; // none: the file is removed
        const char* Shown;
    } cases[] = {
        {"Index.htm", nullptr, "Unable to open template file: \r\n\"Templates\\Index.htm\"."},
        {"Computers.htm", nullptr,
         "Unable to open template file: \r\n\"Templates\\Computers.htm\"."},
        {"Computers.htm", "<html><!--ITEM_BEGIN--><!--ITEM_END--></html>",
         "Unable to parse template file:\r\n\"Templates\\Computers.htm\".\r\nParameter "
         "\"<!--SUBITEM_BEGIN-->\" not found."},
        {"Computer.htm", nullptr, "Unable to open template file: \r\n\"Templates\\Computer.htm\"."},
    };
    for (const auto& broken : cases) {
        const fs::path path = templates / broken.Template;
        const std::string kept = test_support::ReadFile(path);
        if (broken.Text)
            test_support::WriteFile(path, broken.Text);
        else
            fs::remove(path);
        test_support::TScriptedInteraction user;
        EXPECT_FALSE(ExportToWebSite(Folder(), true, nullptr)) << broken.Template;
        EXPECT_THAT(user.Texts("error"), ElementsAre(broken.Shown));
        EXPECT_THAT(Site(), IsEmpty()) << broken.Template;
        test_support::WriteFile(path, kept);
    }
}

TEST_F(WebSiteExport, APageThatCannotBeWrittenIsReportedAndTheOthersAreWritten) {
    AddComputer("pc-3");
    AddComputer("pc-2");
    AddComputer("pc-1");
    // A folder where a page goes, and a name no file can have, stand for any page that cannot
    // be written.
    fs::create_directory(SiteFolder.Path() / "pc-2.htm");
    AddComputer("bad/../../name");
    test_support::TScriptedInteraction user;
    EXPECT_FALSE(ExportToWebSite(Folder(), true, nullptr));
    EXPECT_THAT(user.Texts("error"),
                ElementsAre("Unable to create file\r\n" + Folder() + "/pc-2.htm"));
    EXPECT_TRUE(fs::is_regular_file(SiteFolder.Path() / "pc-1.htm"));
    EXPECT_TRUE(fs::is_regular_file(SiteFolder.Path() / "pc-3.htm"));
    EXPECT_TRUE(fs::is_regular_file(SiteFolder.Path() / "Computers.htm"));
    // Nothing was written outside the site's folder.
    EXPECT_FALSE(fs::exists(SiteFolder.Path().parent_path() / "name.htm"));

    // A missing folder fails at the first file.
    test_support::TScriptedInteraction again;
    EXPECT_FALSE(ExportToWebSite(Folder() + "/missing", true, nullptr));
    EXPECT_THAT(again.Texts("error"),
                ElementsAre("Unable to create file\r\n" + Folder() + "/missing/Index.htm"));
}

TEST(WebSitePages, NamesAndLinksOfComputerPages) {
    const struct {
        const char* Host;
        const char* Page;
        const char* Subitem; // for "<a href="%COMPUTER%.htm">%COMPUTER%</a>"
    } cases[] = {
        {"pc-1", "pc-1.htm", "<a href=\"pc-1.htm\">pc-1</a>"},
        {"index", "index (computer).htm", "<a href=\"index%20%28computer%29.htm\">index</a>"},
        {"Computers", "Computers (computer).htm",
         "<a href=\"Computers%20%28computer%29.htm\">Computers</a>"},
        {"x' onerror='y", "x' onerror='y.htm",
         "<a href=\"x%27%20onerror%3D%27y.htm\">x' onerror='y</a>"},
        {"%COMPUTER%", "%COMPUTER%.htm", "<a href=\"%25COMPUTER%25.htm\">%COMPUTER%</a>"},
        {"ö", "ö.htm", "<a href=\"%C3%B6.htm\">ö</a>"},
    };
    for (const auto& host : cases) {
        EXPECT_EQ(ComputerPageName(host.Host), host.Page) << host.Host;
        EXPECT_EQ(ComputerSubitem("<a href=\"%COMPUTER%.htm\">%COMPUTER%</a>", host.Host),
                  host.Subitem);
    }
}

} // namespace
} // namespace quillery
