/*
 * Checks how form values are typed into a flat ODF text document: the escaping of a text, the
 * filling of bookmarks, the cloning of the hardware row and the refusal of other input. The
 * filling tests build a body, pass it through Filled, and compare the whole output with an
 * expected document from the same Document wrapper. A change anywhere outside the expected places
 * therefore fails them too.
 */
#include "reports/odf/FlatOdf.h"

#include <gtest/gtest.h>

#include <string>

namespace quillery {
namespace {

// The body is inserted as it stands, so callers must pass well-formed markup with special
// characters already escaped.
std::string Document(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<office:document "
           "office:mimetype=\"application/vnd.oasis.opendocument.text\"><office:body>"
           "<office:text>" +
           body + "</office:text></office:body></office:document>";
}

// Uses EXPECT because ASSERT works only in functions that return void. A refused document gives an
// empty string, so the caller's comparison fails as well and Value() is not read from an error.
std::string Filled(const std::string& body, const TFormFill& fill) {
    const Result<std::string> result = FillFlatOdf(Document(body), fill);
    EXPECT_TRUE(result.Ok());
    return result.Ok() ? result.Value() : std::string();
}

// ODF readers collapse runs of blanks, so only the first blank of a run stays literal. Three
// blanks become one blank plus a text:s with count 2, two become one plus a text:s without a
// count, and a leading blank is written as text:s at once.
TEST(OdfText, EscapesMarkupAndKeepsLinesAndBlanks) {
    // CR LF counts as one line break, as do a lone LF and a lone CR. In the broken UTF-8 case each
    // stray E9 byte turns into one U+FFFD while the "t" after it survives.
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {"<img src=x onerror=alert(1)>", "&lt;img src=x onerror=alert(1)&gt;"},
        {"a\"b'c&d", "a&quot;b&apos;c&amp;d"},
        {"one\r\ntwo\nthree\rfour",
         "one<text:line-break/>two<text:line-break/>three<text:line-break/>four"},
        {"a   b", "a <text:s text:c=\"2\"/>b"},
        {"a  b", "a <text:s/>b"},
        {" lead", "<text:s/>lead"},
        {"tab\there", "tab<text:tab/>here"},
        // Characters an XML document cannot hold go; broken UTF-8 becomes U+FFFD.
        {"bell\x07 nul", "bell nul"},
        {"caf\xC3\xA9 \xE9t\xE9", "caf\xC3\xA9 \xEF\xBF\xBDt\xEF\xBF\xBD"},
        {"%HOST_NAME%", "%HOST_NAME%"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(OdfText(c.text), c.expected) << c.text;
}

// A point bookmark gets its text directly behind it, a range bookmark between its start and end
// marks, and the marks themselves stay in the document. Attribute values in single and in double
// quotes are both recognised.
TEST(FlatOdf, TypesValuesAtPointAndRangeBookmarksAndSkipsMissingOnes) {
    const std::string body = "<text:p>Host: <text:bookmark text:name=\"HOST_NAME\"/></text:p>"
                             "<text:p>Serial: <text:bookmark-start text:name='Serial_number'/>"
                             "<text:bookmark-end text:name='Serial_number'/></text:p>"
                             "<text:p><text:bookmark text:name=\"USER\"/></text:p>";
    TFormFill fill;
    // The values are plain text and are escaped on insertion. "Serial number" reaches the bookmark
    // Serial_number through BookmarkName, the empty USER leaves its paragraph unchanged, and
    // DEPARTMENT has no bookmark and is passed over without an error.
    fill.Fields = {{"HOST_NAME", "pc<1>"},
                   {BookmarkName("Serial number"), "S & N"},
                   {"USER", ""},
                   {"DEPARTMENT", "nowhere to go"}};
    EXPECT_EQ(Filled(body, fill),
              Document("<text:p>Host: <text:bookmark text:name=\"HOST_NAME\"/>pc&lt;1&gt;"
                       "</text:p><text:p>Serial: <text:bookmark-start "
                       "text:name='Serial_number'/>S &amp; N<text:bookmark-end "
                       "text:name='Serial_number'/></text:p>"
                       "<text:p><text:bookmark text:name=\"USER\"/></text:p>"));
}

TEST(FlatOdf, ClonesTheHardwareRowPerClassAboveTheBookmarkedRow) {
    // The template row holds one point and one range bookmark, so both forms have to be found
    // within a row.
    const std::string row = "<table:table-row table:style-name=\"r\"><table:table-cell><text:p>"
                            "<text:bookmark text:name=\"HARDWARE_NAME\"/></text:p>"
                            "</table:table-cell><table:table-cell><text:p>"
                            "<text:bookmark-start text:name=\"HARDWARE_VALUE\"/>"
                            "<text:bookmark-end text:name=\"HARDWARE_VALUE\"/></text:p>"
                            "</table:table-cell></table:table-row>";
    const std::string body = "<table:table><table:table-column/><table:table-row><table:"
                             "table-cell><text:p>head</text:p></table:table-cell></table:"
                             "table-row>" +
                             row +
                             "</table:table><text:p><text:bookmark text:name=\"SOFTWARE\"/>"
                             "</text:p>";
    TFormFill fill;
    fill.Hardware = {{"Processor", "CPU <fast>"}, {"Memory", "4096 Mb\r\n2048 Mb"}};
    fill.Software = "Editor\r\nBrowser";
    // Builds an expected copy: the template's style and cells without its bookmarks, which keeps
    // bookmark names unique in the document. The arguments must already be escaped.
    const auto copy = [](const std::string& caption, const std::string& devices) {
        return "<table:table-row table:style-name=\"r\"><table:table-cell><text:p>" + caption +
               "</text:p></table:table-cell><table:table-cell><text:p>" + devices +
               "</text:p></table:table-cell></table:table-row>";
    };
    // The two copies stand in the order of fill.Hardware after the untouched head row, and the
    // template row itself remains below them, still empty.
    EXPECT_EQ(Filled(body, fill),
              Document("<table:table><table:table-column/><table:table-row><table:table-cell>"
                       "<text:p>head</text:p></table:table-cell></table:table-row>" +
                       copy("Processor", "CPU &lt;fast&gt;") +
                       copy("Memory", "4096 Mb<text:line-break/>2048 Mb") + row +
                       "</table:table><text:p><text:bookmark text:name=\"SOFTWARE\"/>"
                       "Editor<text:line-break/>Browser</text:p>"));
}

// Without an enclosing table row there is nothing to clone; the fill still succeeds and returns
// the document unchanged.
TEST(FlatOdf, HardwareBookmarkOutsideATableAddsNoRow) {
    const std::string body = "<text:p><text:bookmark text:name=\"HARDWARE_NAME\"/></text:p>";
    TFormFill fill;
    fill.Hardware = {{"Processor", "CPU"}};
    EXPECT_EQ(Filled(body, fill), Document(body));
}

TEST(FlatOdf, RefusesWhatIsNoFlatTextDocument) {
    // Nothing at all, a zip package (which starts with "PK"), a foreign root element, and an
    // office document whose body is a spreadsheet instead of text.
    for (const char* text : {"", "PK\x03\x04 zipped document", "<html><body></body></html>",
                             "<office:document><office:body><office:spreadsheet/>"}) {
        const Result<std::string> result = FillFlatOdf(text, {});
        ASSERT_FALSE(result.Ok()) << text;
        EXPECT_NE(result.Error().Text.find("flat ODF"), std::string::npos);
    }
}

} // namespace
} // namespace quillery
