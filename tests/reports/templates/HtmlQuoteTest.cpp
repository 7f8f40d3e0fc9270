/*
 * Feeds HtmlQuote short texts and compares the results exactly, covering markup characters, line
 * breaks, template tokens and UTF-8 bytes.
 */
#include "reports/templates/HtmlQuote.h"

#include <gtest/gtest.h>

namespace quillery {
namespace {

TEST(HtmlQuote, QuotesMarkupOnceAndTurnsLineBreaksIntoBr) {
    // The line feed makes the <br> and a carriage return just vanishes, so CR LF gives one break
    // and "three\rfour" runs together.
    const struct {
        const char* Text;
        const char* Expected;
    } cases[] = {
        {"", ""},
        {"plain", "plain"},
        {"a<b>c", "a&lt;b&gt;c"},
        {"Tom & Jerry", "Tom &amp; Jerry"},
        // An entity in the text is quoted as text, its "&" once.
        {"&lt;", "&amp;lt;"},
        {"say \"hi\"", "say &quot;hi&quot;"},
        {"'single'", "'single'"},
        {"one\r\ntwo\nthree\rfour", "one<br>two<br>threefour"},
        {"<img src=x onerror=\"alert(1)\">", "&lt;img src=x onerror=&quot;alert(1)&quot;&gt;"},
        {"%HOST_NAME%", "%HOST_NAME%"},
        {"Gr\xC3\xBC\xC3\x9F"
         "e",
         "Gr\xC3\xBC\xC3\x9F"
         "e"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HtmlQuote(c.Text), c.Expected) << c.Text;
}

} // namespace
} // namespace quillery
