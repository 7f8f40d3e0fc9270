// The computer reports in a real browser: headless Chromium renders reports of a computer whose
// property values, software names and user names carry markup, quote-breaking attribute values
// and tokens, and the DOM it built holds no element or attribute they brought in, while the
// texts show literally. With QUILLERY_SCREENSHOTS set, a picture of each shipped template's
// report is saved there.
#include "reports/html/ComputerReport.h"

#include "ComputerRecord.h"
#include "support/Files.h"
#include "support/Fixtures.h"
#include "support/Process.h"
#include "support/ProgramHome.h"
#include "support/Scratch.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>

namespace quillery {
namespace {

namespace fs = std::filesystem;

struct TElement {
    std::string Name;
    std::vector<std::string> Attributes;
};

// The elements of a serialised DOM with their attribute names. Text is serialised with "<" as
// "&lt;", so every "<" starts a tag; attribute values are quoted.
std::vector<TElement> Elements(const std::string& dom) {
    std::vector<TElement> elements;
    for (std::size_t at = dom.find('<'); at != std::string::npos; at = dom.find('<', at + 1)) {
        if (dom.compare(at, 2, "</") == 0 || dom.compare(at, 4, "<!--") == 0)
            continue;
        std::size_t i = at + 1;
        TElement element;
        while (i < dom.size() &&
               (std::isalnum(static_cast<unsigned char>(dom[i])) || dom[i] == '-'))
            element.Name += static_cast<char>(std::tolower(static_cast<unsigned char>(dom[i++])));
        while (i < dom.size() && dom[i] != '>') {
            while (i < dom.size() && (dom[i] == ' ' || dom[i] == '/'))
                ++i;
            std::string attribute;
            while (i < dom.size() && dom[i] != '=' && dom[i] != ' ' && dom[i] != '>')
                attribute += static_cast<char>(std::tolower(static_cast<unsigned char>(dom[i++])));
            if (i < dom.size() && dom[i] == '=') {
                const char quote = dom[++i];
                i = dom.find(quote, i + 1) + 1;
            }
            if (!attribute.empty())
                element.Attributes.push_back(attribute);
        }
        elements.push_back(std::move(element));
        at = i;
    }
    return elements;
}

const std::string Hostile = "<img src=x onerror=alert(1)>";
const std::string Breaking = "x\" onerror=\"alert(2)";

class ComputerReportBrowser : public ::testing::Test {
protected:
    void SetUp() override {
        Chromium = test_support::FindProgramOnPath("chromium");
        if (Chromium.empty())
            GTEST_SKIP() << "chromium is not installed (scripts/setup installs it)";
    }

    // A script that got in may stop the page with a dialog: the browser is given 60 s.
    std::string Dump(const fs::path& page) {
        const test_support::TProgramRun run = test_support::RunProgram(
            test_support::FindProgramOnPath("timeout"),
            {"--kill-after=5", "60", Chromium, "--headless", "--no-sandbox", "--disable-gpu",
             "--dump-dom", "file://" + page.string()},
            {{"HOME", Scratch.Path().string()}});
        EXPECT_EQ(run.ExitCode, 0) << run.Output;
        return run.Output;
    }

    void Screenshot(const fs::path& page, const std::string& name) {
        const char* folder = std::getenv("QUILLERY_SCREENSHOTS");
        if (!folder || !*folder)
            return;
        const std::string picture = (fs::path(folder) / (name + ".png")).string();
        const test_support::TProgramRun run = test_support::RunProgram(
            Chromium,
            {"--headless", "--no-sandbox", "--disable-gpu", "--hide-scrollbars",
             "--window-size=1000,1500", "--screenshot=" + picture, "file://" + page.string()},
            {{"HOME", Scratch.Path().string()}});
        EXPECT_EQ(run.ExitCode, 0) << run.Output;
    }

    std::string Chromium;
    test_support::TScratchFolder Scratch{"browser"};
};

TEST_F(ComputerReportBrowser, DataBringsInNoElementOrAttribute) {
    const test_support::TProgramHome home;
    test_support::TComputerTexts texts;
    texts.UserName = Hostile;
    texts.OtherUser = "%HOST_NAME%";
    texts.Serial = Breaking + " " + Hostile;
    texts.Files = Breaking + "\r\n" + Hostile + "\r\njavascript:alert(3)";
    texts.Picture = Breaking;
    texts.Device = "</td></tr></table>" + Hostile;
    texts.Software = Hostile + " %USER_NAME% <!--SOFTWARE_ITEM_END-->";
    test_support::TComputerFixture computer(texts);
    // The shipped templates, and one with the Picture and tokens inside attribute values.
    const fs::path own = home.Path() / "Templates" / "Attributes.htm";
    test_support::WriteFile(own,
                            "<!DOCTYPE html><html><body><p title=\"%HOST_NAME% %USER%\">%Photo%</p>"
                            "<a title='%Serial Number%' href=\"#\">%USER_NAME%</a></body></html>");
    const struct {
        std::string Template;
        int Images;
        int Links;
    } pages[] = {
        {test_support::SourcePath("Templates/Computer.htm").string(), 0, 3},
        {test_support::SourcePath("Templates/Computer Details.htm").string(), 0, 3},
        {own.string(), 1, 1},
    };
    for (const auto& [path, expectedImages, expectedLinks] : pages) {
        const std::string name = fs::path(path).filename().string();
        const std::optional<std::string> html =
            GenerateComputerReport(computer.Record(), path, false);
        ASSERT_TRUE(html) << name;
        const fs::path page = Scratch / name;
        test_support::WriteFile(page, *html);
        const std::string dom = Dump(page);
        int images = 0, links = 0;
        for (const TElement& element : Elements(dom)) {
            EXPECT_NE(element.Name, "script") << name;
            for (const std::string& attribute : element.Attributes)
                EXPECT_NE(attribute.substr(0, 2), "on") << name << ": <" << element.Name;
            if (element.Name == "img") {
                ++images;
                EXPECT_EQ(element.Attributes, (std::vector<std::string>{"src", "alt", "border"}));
            }
            links += element.Name == "a";
        }
        // The Picture's one image, the File's three links, the fixture's own link.
        EXPECT_EQ(images, expectedImages) << name;
        EXPECT_EQ(links, expectedLinks) << name;
        const std::vector<std::string> texts =
            expectedImages == 0
                ? std::vector<std::string>{"&lt;img src=x onerror=alert(1)&gt; %USER_NAME% "
                                           "&lt;!--SOFTWARE_ITEM_END--&gt;",
                                           "&lt;/td&gt;&lt;/tr&gt;&lt;/table&gt;&lt;img src=x",
                                           "x\" onerror=\"alert(2) &lt;img", "%HOST_NAME%"}
                : std::vector<std::string>{"&lt;img src=x onerror=alert(1)&gt;</a>", "%HOST_NAME%"};
        for (const std::string& shown : texts)
            EXPECT_NE(dom.find(shown), std::string::npos) << name << ": " << shown << "\n" << dom;
        // No address of data runs script: a "javascript:" line is a file of the program.
        EXPECT_EQ(dom.find("href=\"javascript:"), std::string::npos) << name;
    }
}

TEST_F(ComputerReportBrowser, ShippedTemplatesAsTheBrowserShowsThem) {
    const test_support::TProgramHome home;
    test_support::TComputerFixture computer;
    for (const char* name : {"Computer.htm", "Computer Details.htm"}) {
        const std::optional<std::string> html = GenerateComputerReport(
            computer.Record(), test_support::SourcePath("Templates").string() + "/" + name, false);
        ASSERT_TRUE(html) << name;
        const fs::path page = Scratch / name;
        test_support::WriteFile(page, *html);
        const std::string dom = Dump(page);
        EXPECT_NE(dom.find("<h1>"), std::string::npos) << dom;
        EXPECT_NE(dom.find("pc-7"), std::string::npos) << dom;
        std::string picture = std::string(name).substr(0, std::string(name).size() - 4);
        for (char& c : picture)
            if (c == ' ')
                c = '-';
        Screenshot(page, "ComputerReport-" + picture);
    }
}

} // namespace
} // namespace quillery
