/*
 * Follows a report template from its file to the five parts a report is built from. The lower
 * tests take the steps singly: reading bytes or lines, replacing the encoding token, cutting at
 * the markers. The ParseTemplate test then runs them together on files in a temporary program
 * folder and looks at the messages the user gets. The cutting functions return their error in a
 * Result, whereas ParseTemplate shows it and returns nothing.
 */
#include "reports/templates/ParseTemplate.h"

#include "reports/templates/InventoryError.h"
#include "reports/templates/TemplateFile.h"
#include "support/ProgramHome.h"
#include "support/ScriptedInteraction.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quillery {
namespace {

// Each part has its own letters, so two parts that changed places would show in the comparison.
constexpr const char* Whole = "H<!--ITEM_BEGIN-->ih<!--SUBITEM_BEGIN-->s<!--SUBITEM_END-->it"
                              "<!--ITEM_END-->F";

// Bars keep empty parts visible: a template with only a header and footer reads H||||F.
std::string Parts(const TParsedTemplate& parts) {
    return parts.Header + "|" + parts.ItemHead + "|" + parts.Subitem + "|" + parts.ItemTail + "|" +
           parts.Footer;
}

// The file name appears exactly as the caller passed it, backslash included.
std::string Missing(const char* marker) {
    return std::string("Unable to parse template file:\r\n\"Templates\\Report.htm\".\r\n"
                       "Parameter \"") +
           marker + "\" not found.";
}

TEST(CutTemplate, CutsAtTheFirstOfEachMarkerOrNamesTheFirstMissingOne) {
    // Subitem markers count only between the item markers, which is why a pair standing before the
    // item is reported as missing. With the item markers in reverse order the item is empty and
    // absent subitem markers are no error. Reversed subitem markers lose the text between them: a,
    // END, b, BEGIN, c gives head a, an empty subitem and tail c.
    const struct {
        const char* What;
        const char* Text;
        std::string Expected; // the parts, or the error
    } cases[] = {
        {"all markers", Whole, "H|ih|s|it|F"},
        {"first of each marker",
         "H<!--ITEM_BEGIN-->a<!--SUBITEM_BEGIN-->b<!--SUBITEM_END-->c<!--SUBITEM_END-->d"
         "<!--ITEM_END-->e<!--ITEM_END-->f",
         "H|a|b|c<!--SUBITEM_END-->d|e<!--ITEM_END-->f"},
        {"tokens untouched",
         "%REPORT_NAME%<!--ITEM_BEGIN-->%NAME%<!--SUBITEM_BEGIN-->%HOST_NAME%"
         "<!--SUBITEM_END-->%COUNT%<!--ITEM_END-->%TOTAL%",
         "%REPORT_NAME%|%NAME%|%HOST_NAME%|%COUNT%|%TOTAL%"},
        {"no item begin", "H<!--SUBITEM_BEGIN--><!--SUBITEM_END--><!--ITEM_END-->F",
         Missing("<!--ITEM_BEGIN-->")},
        {"no item end", "H<!--ITEM_BEGIN--><!--SUBITEM_BEGIN--><!--SUBITEM_END-->F",
         Missing("<!--ITEM_END-->")},
        {"no subitem begin", "H<!--ITEM_BEGIN--><!--SUBITEM_END--><!--ITEM_END-->F",
         Missing("<!--SUBITEM_BEGIN-->")},
        {"no subitem end", "H<!--ITEM_BEGIN--><!--SUBITEM_BEGIN--><!--ITEM_END-->F",
         Missing("<!--SUBITEM_END-->")},
        {"nothing at all: the item begin is named", "", Missing("<!--ITEM_BEGIN-->")},
        {"subitem markers outside the item are not the item's",
         "<!--SUBITEM_BEGIN--><!--SUBITEM_END--><!--ITEM_BEGIN-->x<!--ITEM_END-->",
         Missing("<!--SUBITEM_BEGIN-->")},
        // Reverse order: an empty item, header and footer without the middle or a marker.
        {"item end before item begin", "H<!--ITEM_END-->middle<!--ITEM_BEGIN-->F", "H||||F"},
        {"subitem end before subitem begin",
         "H<!--ITEM_BEGIN-->a<!--SUBITEM_END-->b<!--SUBITEM_BEGIN-->c<!--ITEM_END-->F", "H|a||c|F"},
    };
    for (const auto& c : cases) {
        const Result<TParsedTemplate> parsed = CutTemplate(c.Text, "Templates\\Report.htm");
        // Parts and error text go through the same comparison, so a case that should fail but
        // parses shows up as a plain mismatch.
        EXPECT_EQ(parsed ? Parts(parsed.Value()) : parsed.Error().Text, c.Expected) << c.What;
    }
}

// Unlike CutTemplate, this cut looks for the end marker only after the begin marker. An earlier
// end marker is therefore ordinary text when a later one follows, and an error when none does.
TEST(CutItemBlock, CutsTheItemOutOrFailsLeavingTheTextAsItWas) {
    const struct {
        const char* What;
        const char* Text;
        const char* Item; // or the marker not found
        const char* Remains;
        bool Ok;
    } cases[] = {
        {"both markers", "a<!--ITEM_BEGIN-->x%NAME%y<!--ITEM_END-->b<!--INSERT_HERE-->c",
         "x%NAME%y", "ab<!--INSERT_HERE-->c", true},
        {"first begin, first end after it",
         "<!--ITEM_END-->a<!--ITEM_BEGIN-->x<!--ITEM_END-->b<!--ITEM_END-->", "x",
         "<!--ITEM_END-->ab<!--ITEM_END-->", true},
        {"empty item", "a<!--ITEM_BEGIN--><!--ITEM_END-->b", "", "ab", true},
        {"no begin", "a<!--ITEM_END-->b", "<!--ITEM_BEGIN-->", "a<!--ITEM_END-->b", false},
        {"no end", "a<!--ITEM_BEGIN-->b", "<!--ITEM_END-->", "a<!--ITEM_BEGIN-->b", false},
        {"end only before begin", "a<!--ITEM_END-->x<!--ITEM_BEGIN-->b", "<!--ITEM_END-->",
         "a<!--ITEM_END-->x<!--ITEM_BEGIN-->b", false},
    };
    for (const auto& c : cases) {
        // CutItemBlock edits the string it is given, so each case works on its own copy.
        std::string text = c.Text;
        const Result<std::string> item =
            CutItemBlock(text, ItemBeginMarker, ItemEndMarker, "Templates\\List.htm");
        // Stops here on a mismatch, because the next lines read either the value or the error
        // depending on this outcome.
        ASSERT_EQ(item.Ok(), c.Ok) << c.What;
        if (c.Ok)
            EXPECT_EQ(item.Value(), c.Item) << c.What;
        else
            EXPECT_EQ(item.Error().Text,
                      std::string("Unable to parse template file:\r\n\"Templates\\List.htm\".\r\n"
                                  "Parameter \"") +
                          c.Item + "\" not found.")
                << c.What;
        // Checked for failures too: a caller that gets an error must find its text unchanged.
        EXPECT_EQ(text, c.Remains) << c.What;
    }
}

TEST(ReadTemplate, LinesEndWithCrLfAndBytesStayAsTheyAre) {
    // LF, CR and CR LF each count as one line end, and a last line without one receives it. In
    // "a\n\n\r\n\rb" that makes four line ends before b. An empty file has no line and stays
    // empty. The zero-byte strings carry explicit lengths, since a plain literal would end at the
    // zero.
    const struct {
        const char* What;
        std::string Bytes;
        std::string Lines;
    } cases[] = {
        {"LF only", "a\nb\n", "a\r\nb\r\n"},
        {"no line end at the end", "a\r\nb", "a\r\nb\r\n"},
        {"CR alone", "a\rb\r", "a\r\nb\r\n"},
        {"empty lines stay", "a\n\n\r\n\rb", "a\r\n\r\n\r\n\r\nb\r\n"},
        {"empty file", "", ""},
        {"zero byte and UTF-8", std::string("\xC3\xA4\0x\n", 5), std::string("\xC3\xA4\0x\r\n", 6)},
    };
    const test_support::TProgramHome home({"Templates"});
    for (const auto& c : cases) {
        test_support::WriteFile(home.Path() / "Templates" / "t.htm", c.Bytes);
        // The same file is read both ways: the byte reader must not touch the line ends that the
        // line reader normalises.
        EXPECT_EQ(ReadTemplateBytes("Templates\\t.htm"), c.Bytes) << c.What;
        EXPECT_EQ(ReadTemplateLines("Templates\\t.htm"), c.Lines) << c.What;
    }
    // No value means unreadable, which callers can tell apart from the empty string of an empty
    // file. A folder counts as unreadable as well.
    EXPECT_EQ(ReadTemplateBytes("Templates\\missing.htm"), std::nullopt);
    EXPECT_EQ(ReadTemplateLines("Templates"), std::nullopt);
}

TEST(ReadTemplate, EveryEncodingTokenTakesTheMessageText) {
    const std::string meta =
        "<META HTTP-EQUIV=\"Content-type\" CONTENT=\"text/html; charset=UTF-8\">";
    EXPECT_EQ(ReplaceEncoding("<head></head>"), "<head></head>");
    // Text around the tokens stays, and so does anything that is not the exact token: lower case,
    // or a missing closing percent sign.
    EXPECT_EQ(ReplaceEncoding("%ENCODING%\r\n%ENCODING%"), meta + "\r\n" + meta);
    EXPECT_EQ(ReplaceEncoding("%encoding% %ENCODING"), "%encoding% %ENCODING");
}

TEST(ParseTemplate, ReadsAFileAsLinesAndShowsWhatFailsWithTheNameAsGiven) {
    const test_support::TProgramHome home({"Templates"});
    // Written with bare LF and no final line end, so the CR LF pairs expected in the parts below
    // can only come from reading it as lines.
    test_support::WriteFile(home.Path() / "Templates" / "Report.htm",
                            "%ENCODING%\n<!--ITEM_BEGIN-->\n<!--SUBITEM_BEGIN-->%HOST_NAME%"
                            "<!--SUBITEM_END-->\n<!--ITEM_END-->\nend");
    test_support::WriteFile(home.Path() / "Templates" / "Broken.htm", "<!--ITEM_BEGIN-->\n");
    // Nobody passes this object on; while it lives it records the messages that ParseTemplate
    // shows.
    test_support::TScriptedInteraction user;

    const std::optional<TParsedTemplate> parsed = ParseTemplate("Templates\\Report.htm");
    ASSERT_TRUE(parsed);
    EXPECT_EQ(Parts(*parsed),
              "<META HTTP-EQUIV=\"Content-type\" CONTENT=\"text/html; charset=UTF-8\">\r\n|"
              "\r\n|%HOST_NAME%|\r\n|\r\nend\r\n");

    EXPECT_FALSE(ParseTemplate("Templates\\Broken.htm"));
    EXPECT_FALSE(ParseTemplate("Templates\\Missing.htm"));
    // Broken.htm has its item begin, so the item end is the marker named. Both failures are
    // reported, in call order.
    EXPECT_EQ(user.Texts("error"),
              (std::vector<std::string>{
                  "Unable to parse template file:\r\n\"Templates\\Broken.htm\".\r\n"
                  "Parameter \"<!--ITEM_END-->\" not found.",
                  "Unable to open template file: \r\n\"Templates\\Missing.htm\"."}));
}

// The front end takes its please-wait window down before the error box comes.
std::vector<std::string>* Steps = nullptr;

TEST(ShowInventoryError, RunsTheFrontEndsStepFirst) {
    test_support::TScriptedInteraction user;
    std::vector<std::string> steps;
    Steps = &steps;
    // The lambda captures nothing and reaches the local list through the global pointer, which
    // therefore has to be set first.
    SetBeforeInventoryError([] { Steps->push_back("before"); });
    ShowInventoryError("failed");
    // The hook outlives this test unless it is cleared, and would then push through a pointer to a
    // list that is gone. The second error checks that clearing works: two messages but a single
    // "before".
    SetBeforeInventoryError(nullptr);
    ShowInventoryError("again");
    EXPECT_EQ(steps, std::vector<std::string>{"before"});
    EXPECT_EQ(user.Calls(), (std::vector<std::string>{"error: failed", "error: again"}));
}

} // namespace
} // namespace quillery
