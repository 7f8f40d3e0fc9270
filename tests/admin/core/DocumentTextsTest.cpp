/*
 * Checks the replacement of %NAME% pairs in a text and the recognition of web addresses. Most
 * expansion cases pass a lookup over a fixed table, so their results do not depend on the machine.
 * One further test leaves the lookup out and reads the real process environment.
 */
#include "admin/core/DocumentTexts.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>

namespace quillery {
namespace {

// Gives nullopt for an unlisted name but an empty string for EMPTY, so unset and set-but-empty
// reach the expansion as different answers.
std::optional<std::string> Variables(const std::string& name) {
    static const std::map<std::string, std::string> variables{
        {"WINDIR", "C:\\WINDOWS"}, {"A", "1"}, {"B", "2"}, {"EMPTY", ""}, {"LOOP", "%B%"}};
    const auto found = variables.find(name);
    if (found == variables.end())
        return std::nullopt;
    return found->second;
}

TEST(ExpandEnvironment, ReplacesPairsThatNameSetVariables) {
    struct TCase {
        const char *Text, *Expected;
    };
    // Unset and empty variables both leave their pair as written. The closing percent of a failed
    // pair opens no new one: "%UNSET%B%" stays whole instead of becoming "%UNSET2". Inserted
    // values are not expanded again, so "%LOOP%" stops at "%B%".
    for (const TCase& c : {
             TCase{"%WINDIR%\\notepad.exe", "C:\\WINDOWS\\notepad.exe"},
             TCase{"x%A%y%B%z", "x1y2z"},
             TCase{"%A%%B%", "12"},
             TCase{"%UNSET%\\notepad.exe", "%UNSET%\\notepad.exe"},
             TCase{"%EMPTY%x", "%EMPTY%x"},
             TCase{"%%", "%%"},
             TCase{"100% sure", "100% sure"},
             TCase{"%UNSET%B%", "%UNSET%B%"},
             TCase{"%UNSET%%A%", "%UNSET%1"},
             TCase{"%LOOP%", "%B%"},
             TCase{"%LOOP%A%", "%B%A%"},
             TCase{"", ""},
         })
        EXPECT_EQ(ExpandEnvironment(c.Text, Variables), c.Expected) << c.Text;
}

TEST(ExpandEnvironment, ReadsTheProcessEnvironment) {
    setenv("QUILLERY_EXPAND_TEST", "/opt/browser", 1);
    EXPECT_EQ(ExpandEnvironment("%QUILLERY_EXPAND_TEST%/bin"), "/opt/browser/bin");
    // Removing the variable sets up the second check and keeps it from leaking into other tests.
    unsetenv("QUILLERY_EXPAND_TEST");
    EXPECT_EQ(ExpandEnvironment("%QUILLERY_EXPAND_TEST%/bin"), "%QUILLERY_EXPAND_TEST%/bin");
}

TEST(IsWebAddress, ThreeBeginningsIgnoringCase) {
    for (const char* text : {"http://maker.example", "HTTP://MAKER.EXAMPLE", "shttp://secure",
                             "www.maker.example", "WWW.maker", "http:"})
        EXPECT_TRUE(IsWebAddress(text)) << text;
    // The colon is required but the slashes are not: "http:" passes and "http" fails. A leading
    // blank is not skipped.
    for (const char* text : {"", "http", "ftp://server", "mailto:admin@maker.example", "wwwmaker",
                             "C:\\Report.htm", " http://maker.example"})
        EXPECT_FALSE(IsWebAddress(text)) << text;
}

} // namespace
} // namespace quillery
