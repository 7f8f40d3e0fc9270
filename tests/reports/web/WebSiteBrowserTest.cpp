// The web site as a browser reads it: headless Chromium loads every page of a site whose
// computer and department names try to inject markup; its DOM holds only the templates' own
// elements, and the names show as text.
#include "WebSiteFixture.h"
#include "reports/BrowserDom.h"
#include "reports/web/WebSiteExport.h"
#include "support/Process.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace quillery {
namespace {

namespace fs = std::filesystem;

class WebSiteBrowser : public test_support::WebSiteTest {
protected:
    void SetUp() override {
        Browser = test_support::FindProgramOnPath("chromium");
        if (Browser.empty())
            GTEST_SKIP() << "chromium is not installed (scripts/setup installs it)";
        WebSiteTest::SetUp();
    }

    std::string Browser;
    test_support::TScratchFolder Output{"browser"};
};

TEST_F(WebSiteBrowser, NoPageHoldsInjectedMarkup) {
    // Host names can hold no "<", ">" or double quote (they name files); department names can.
    const char* const hosts[] = {"x' onerror='alert(1)", "a&b", "%COMPUTER% %DEPARTMENT%",
                                 "ws'><script>"};
    for (const char* host : hosts)
        AddComputer(host, "<img src=x onerror=alert(2)>");
    AddComputer("ws-plain");
    AddDepartment("<script>alert(3)</script>", {"a&b"});
    AddDepartment("\"><img src=x onerror=alert(4)>", {"ws-plain"});
    AddDepartment("' onmouseover='alert(5)", {"%COMPUTER% %DEPARTMENT%"});
    // The one host with markup characters has no page; the others are all written.
    ExportToWebSite(Folder(), true, nullptr);

    const std::vector<std::string> allowed = {
        "html", "head", "meta",  "title", "style", "body", "header", "h1", "h2", "p",   "nav", "a",
        "ul",   "li",   "table", "tbody", "tr",    "th",   "td",     "ol", "br", "div", "span"};
    std::size_t pages = 0;
    for (const auto& entry : fs::directory_iterator(SiteFolder.Path())) {
        const std::string name = entry.path().filename().string();
        const std::string dom = test_support::BrowserDom(Browser, entry.path(), Output.Path());
        test_support::ExpectOnlyElements(dom, allowed, name);
        ++pages;
        if (name == "Computers.htm") {
            for (const char* text :
                 {"<h2>&lt;script&gt;alert(3)&lt;/script&gt;</h2>",
                  "<h2>\"&gt;&lt;img src=x onerror=alert(4)&gt;</h2>",
                  "<h2>' onmouseover='alert(5)</h2>",
                  "<a href=\"x%27%20onerror%3D%27alert%281%29.htm\">x' onerror='alert(1)</a>",
                  "<a href=\"a%26b.htm\">a&amp;b</a>", ">%COMPUTER% %DEPARTMENT%</a>"})
                EXPECT_NE(dom.find(text), std::string::npos) << text;
        }
    }
    // Index, Computers and the four computers with usable names.
    EXPECT_EQ(pages, 6u);
}

} // namespace
} // namespace quillery
