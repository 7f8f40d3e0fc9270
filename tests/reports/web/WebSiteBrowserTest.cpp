// The web site as a browser reads it: headless Chromium loads every page of a site whose
// computer and department names try to inject markup; its DOM holds only the templates' own
// elements, and the names show as text.
#include "WebSiteFixture.h"
#include "reports/web/WebSiteExport.h"
#include "support/Files.h"
#include "support/Process.h"
#include "util/StringUtils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>

namespace quillery {
namespace {

namespace fs = std::filesystem;

// For the shell, whatever quotes the name holds.
std::string Quoted(const fs::path& path) {
    std::string quoted = "'";
    for (const char c : path.string())
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// The page's address, each part of its path percent-encoded.
std::string FileUrl(const fs::path& page) {
    std::string url = "file://";
    for (const fs::path& part : page.relative_path())
        url += "/" + PercentEncode(part.string());
    return url;
}

class WebSiteBrowser : public test_support::WebSiteTest {
protected:
    void SetUp() override {
        Browser = test_support::FindProgramOnPath("chromium");
        if (Browser.empty())
            GTEST_SKIP() << "chromium is not installed (scripts/setup installs it)";
        WebSiteTest::SetUp();
    }

    // The DOM Chromium builds from the file; a page whose script blocks it fails in time.
    std::string DumpDom(const fs::path& page) {
        const fs::path dom = Output.Path() / "page.dom";
        const test_support::TProgramRun run = test_support::RunProgram(
            "/bin/sh",
            {"-c", "timeout 60 " + Browser +
                       " --headless --no-sandbox --disable-gpu --user-data-dir=" +
                       Quoted(Output.Path() / "profile") + " --dump-dom " + Quoted(FileUrl(page)) +
                       " > " + Quoted(dom) + " 2>/dev/null"},
            {});
        EXPECT_EQ(run.ExitCode, 0) << run.Output;
        return test_support::ReadFile(dom);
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

    const std::regex tag("<(/?)([a-zA-Z0-9]+)");
    const std::vector<std::string> allowed = {
        "html", "head", "meta",  "title", "style", "body", "header", "h1", "h2", "p",   "nav", "a",
        "ul",   "li",   "table", "tbody", "tr",    "th",   "td",     "ol", "br", "div", "span"};
    std::size_t pages = 0;
    for (const auto& entry : fs::directory_iterator(SiteFolder.Path())) {
        const std::string name = entry.path().filename().string();
        const std::string dom = DumpDom(entry.path());
        ASSERT_FALSE(dom.empty()) << name;
        ++pages;
        for (auto it = std::sregex_iterator(dom.begin(), dom.end(), tag);
             it != std::sregex_iterator(); ++it)
            EXPECT_NE(std::find(allowed.begin(), allowed.end(), (*it)[2].str()), allowed.end())
                << name << ": an element " << (*it)[0];
        EXPECT_FALSE(std::regex_search(dom, std::regex("<[^>]*\\son[a-z]+=")))
            << name << ": an event attribute";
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
