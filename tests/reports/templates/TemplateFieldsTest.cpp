/*
 * Covers the two ways tokens in a template get their values. FillTemplateField and
 * FillTemplateFields edit a whole page in place, quote plain values, and remove the marked block
 * around a field that is empty. FillTokens returns a filled copy of a piece from a table of values
 * and knows nothing of blocks. In both, text that comes in with a value is not searched for tokens
 * again.
 */
#include "reports/templates/TemplateFields.h"

#include "reports/templates/TemplateTokens.h"

#include <gtest/gtest.h>

namespace quillery {
namespace {

TEST(FillTemplateField, FillsExactTokensAndDropsTheBlocksOfEmptyFields) {
    // The Property flag changes two things: the value goes in as HTML without quoting, and the
    // block markers are written with a blank, as in "Serial number BEGIN", instead of an
    // underscore. The token is what triggers the removal of a block. With an empty value, a page
    // that has the block but no token stays as it is, while a token outside the block takes the
    // block with it.
    const struct {
        const char* What;
        const char* Template;
        const char* Name;
        const char* Value;
        bool Property;
        const char* Expected;
    } cases[] = {
        {"value quoted", "User: %USER%", "USER", "a<b>&\"c\"", false,
         "User: a&lt;b&gt;&amp;&quot;c&quot;"},
        {"line breaks of a built-in value", "%USER%", "USER", "ann\r\nbob", false, "ann<br>bob"},
        {"every occurrence", "%USER%/%USER%", "USER", "ann", false, "ann/ann"},
        {"a longer token is another field", "%USER% %USER_NAME%", "USER", "ann", false,
         "ann %USER_NAME%"},
        {"the longer one alone", "%USER% %USER_NAME%", "USER_NAME", "ann", false, "%USER% ann"},
        {"tokens are case-sensitive", "%user%", "USER", "ann", false, "%user%"},
        {"property values go in as HTML", "%Photo%", "Photo", "<img src=\"a.png\">", true,
         "<img src=\"a.png\">"},
        {"markers of a field with a value stay", "<!--USER_BEGIN-->User: %USER%<!--USER_END-->",
         "USER", "ann", false, "<!--USER_BEGIN-->User: ann<!--USER_END-->"},
        {"an empty value removes its block", "a<!--USER_BEGIN-->User: %USER%<!--USER_END-->b",
         "USER", "", false, "ab"},
        {"every block while the token is there",
         "<!--USER_BEGIN-->%USER%<!--USER_END-->-<!--USER_BEGIN-->%USER%<!--USER_END-->", "USER",
         "", false, "-"},
        {"a property block has blanks before BEGIN and END",
         "a<!--Serial number BEGIN-->S/N %Serial number%<!--Serial number END-->b", "Serial number",
         "", true, "ab"},
        {"a property's block with an underscore is not its block",
         "a<!--Serial_BEGIN-->%Serial%<!--Serial_END-->b", "Serial", "", true,
         "a<!--Serial_BEGIN--><!--Serial_END-->b"},
        // The token outside any block: removed, and the call ends.
        {"empty value without a block", "Department: %DEPARTMENT%.", "DEPARTMENT", "", false,
         "Department: ."},
        {"empty value with its markers in reverse order", "<!--USER_END-->%USER%<!--USER_BEGIN-->",
         "USER", "", false, "<!--USER_END--><!--USER_BEGIN-->"},
        {"a block goes although its token stands outside",
         "%USER%<!--USER_BEGIN-->caption<!--USER_END-->", "USER", "", false, ""},
        {"no token leaves the blocks", "<!--USER_BEGIN-->x<!--USER_END-->", "USER", "", false,
         "<!--USER_BEGIN-->x<!--USER_END-->"},
        // A value holding its own token is filled once.
        {"value that contains its own token", "%HOST_NAME% and %HOST_NAME%", "HOST_NAME",
         "%HOST_NAME%", false, "%HOST_NAME% and %HOST_NAME%"},
        {"value with another token", "%NAME%", "NAME", "100%%VALUE%", false, "100%%VALUE%"},
    };
    for (const auto& c : cases) {
        // The field is filled in place, so every case starts from a fresh copy of its template.
        std::string text = c.Template;
        FillTemplateField(text, c.Name, c.Value, c.Property);
        EXPECT_EQ(text, c.Expected) << c.What;
    }
}

TEST(FillTemplateField, TokensThatOneFieldBringsInAreNotFilledByTheNext) {
    std::string text = "<!--DEPARTMENT_BEGIN-->Dept: %DEPARTMENT%<!--DEPARTMENT_END-->"
                       "User: %USER% Host: %HOST_NAME%";
    // The value of USER brings in a token and an end marker of later fields. The marker is quoted
    // and cannot close the DEPARTMENT block, which goes because its value is empty. The
    // %HOST_NAME% from the value stays, while the template's own becomes pc1.
    FillTemplateFields(text, {{"USER", "%HOST_NAME% <!--DEPARTMENT_END-->", false},
                              {"DEPARTMENT", "", false},
                              {"HOST_NAME", "pc1", false}});
    EXPECT_EQ(text, "User: %HOST_NAME% &lt;!--DEPARTMENT_END--&gt; Host: pc1");

    // A property value's markup is left alone, its markers too.
    std::string page = "%Notes%|%HOST_NAME%";
    FillTemplateFields(
        page, {{"Notes", "<!--HOST_NAME_BEGIN-->%HOST_NAME%", true}, {"HOST_NAME", "", false}});
    // Only the template's own token after the bar is emptied; the one inside the notes survives
    // together with its begin marker.
    EXPECT_EQ(page, "<!--HOST_NAME_BEGIN-->%HOST_NAME%|");
}

TEST(FillTokens, FillsKnownTokensOnceAndLeavesEverythingElse) {
    // NAME holds the token of another entry, which would become 3 if the result were scanned a
    // second time.
    const TTokenValues values = {{"NAME", "%COUNT%"}, {"COUNT", "3"}, {"A B", "x"}};
    // A percent sign that opens no known token is plain text, and the next one may still open a
    // token. In "50% of %COUNT%" the stretch between the first two signs is no name, yet the
    // second sign starts %COUNT%. Likewise "100%%COUNT%%" keeps its outer signs and gives 100%3%.
    const struct {
        const char* Piece;
        const char* Expected;
    } cases[] = {
        {"%NAME%: %COUNT%", "%COUNT%: 3"},
        {"50% of %COUNT%", "50% of 3"},
        {"100%%COUNT%%", "100%3%"},
        {"%UNKNOWN% %COUNT", "%UNKNOWN% %COUNT"},
        {"%A B%", "x"},
        {"%%", "%%"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FillTokens(c.Piece, values), c.Expected) << c.Piece;
}

} // namespace
} // namespace quillery
