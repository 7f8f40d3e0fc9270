/*
 * Checks the parser, the renderer and the entry counter for text made of bracketed headers and
 * key=value lines. Most tests go through Parsed, which flattens the parsed tree into one line per
 * section or subsection, so a whole result compares as a list of strings. Rendering is checked by
 * a round trip, and the counter against a count taken from the parsed tree.
 */
#include "util/SectionedText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quillery {
namespace {

using namespace std::string_literals;

// A section or subsection as one line: "name: key=value | key=value".
std::string Show(const TSubSection& part) {
    // The bar after every entry makes blanks at the end of a value visible, and an empty value
    // too.
    std::string text = part.Name + ":";
    for (const TSubSection::TEntry& entry : part.Entries)
        text += " " + entry.Key + "=" + entry.Value + " |";
    return text;
}

// Every section followed by its subsections, each indented by "  ".
std::vector<std::string> Parsed(std::string_view text,
                                TIndentedHeaders indented = TIndentedHeaders::Subsections) {
    TSections sections;
    ParseSectionedText(text, sections, indented);
    std::vector<std::string> shown;
    for (const auto& section : sections) {
        shown.push_back(Show(*section));
        for (const TSubSection& subsection : section->Subsections)
            shown.push_back("  " + Show(subsection));
    }
    return shown;
}

using TLines = std::vector<std::string>;

TEST(SectionedTextTest, LinesEndAtCrLfLfOrCrAndBlankOrShortLinesAreSkipped) {
    // CR LF counts as one line end, and a lone CR or LF is one as well. The blank lines and the
    // single "q" leave nothing behind.
    EXPECT_EQ(Parsed("[A]\r\nx=1\n\ny=2\rz=3\r\n\r\n \t\r\nq\r\n[B]\nw=4"),
              (TLines{"A: x=1 | y=2 | z=3 |", "B: w=4 |"}));
    // A NUL ends the text.
    EXPECT_EQ(Parsed("[A]\r\nx=1\0y=2\r\n"s), (TLines{"A: x=1 |"}));
}

TEST(SectionedTextTest, EntryLinesAreSplitAtTheFirstEqualsSign) {
    // An entry before the first header is dropped, as are lines without "=" or with an empty or
    // blank key. "Key=a=b" gives the value "a=b". Keys are trimmed on both sides but values only
    // on the right.
    const std::string text = "\tlost=before any section\r\n"
                             "[ General ]\r\n"
                             "HostName=PC1\r\n"
                             "no equals sign\r\n"
                             "=no key\r\n"
                             " \t=blank key\r\n"
                             "Key=a=b\r\n"
                             "Empty=\r\n"
                             "  Spaced  =  kept on the left, cut on the right \t\r\n";
    EXPECT_EQ(Parsed(text), (TLines{"General: HostName=PC1 | Key=a=b | Empty= | Spaced=  kept "
                                    "on the left, cut on the right |"}));
}

TEST(SectionedTextTest, HeadersOpenSectionsOrIndentedSubsectionsAndRepeatedNamesAreKept) {
    // A space before the bracket makes a subsection; a tab does not. Entries go to the header
    // opened last whatever their own indent, so "b=2" lands in List. Headers with a blank name are
    // ignored and leave List open for "c=3". With no section open yet, the indented Orphan is
    // dropped.
    const std::string text = " [Orphan]\r\n"
                             "[S]\r\n"
                             "a=1\r\n"
                             " [List]\r\n"
                             "  Count=1\r\n"
                             "b=2\r\n"
                             " [ ]\r\n"
                             "[]\r\n"
                             "c=3\r\n"
                             "\t[Tabbed]\r\n"
                             "d=4\r\n"
                             "[S]\r\n"
                             "e=5\r\n";
    EXPECT_EQ(Parsed(text),
              (TLines{"S: a=1 |", "  List: Count=1 | b=2 | c=3 |", "Tabbed: d=4 |", "S: e=5 |"}));
    // Read as sections of their own, indented headers start sections, the first one included.
    EXPECT_EQ(Parsed(text, TIndentedHeaders::Sections),
              (TLines{"Orphan:", "S: a=1 |", "List: Count=1 | b=2 | c=3 |", "Tabbed: d=4 |",
                      "S: e=5 |"}));
}

TEST(SectionedTextTest, RenderingWritesEveryLineWithCrLfAndParsesBackToTheSameText) {
    // Already in the renderer's own layout, one space before entries and two inside subsections,
    // so the result can be compared byte for byte. The two sections named Config must not be
    // merged.
    const std::string text = "[Config]\r\n"
                             " Port=9997\r\n"
                             " Empty=\r\n"
                             " [Addresses]\r\n"
                             "  Count=1\r\n"
                             "  Item0=server1\r\n"
                             "[Config]\r\n"
                             " Port=1\r\n";
    TSections sections;
    ParseSectionedText(text, sections);
    EXPECT_EQ(RenderSectionedText(sections), text);
    EXPECT_EQ(RenderSectionedText({}), "");
}

} // namespace
} // namespace quillery

namespace quillery {
namespace {

// The count is what a parse would make at most, found without building anything.
TEST(SectionedTextTest, CountingEntriesMatchesWhatTheParseKeeps) {
    // By row the counts are 6, 2, 2 and 3. In the second, nothing before "[A]" counts. The third
    // needs its length of 21 to carry the text past the NUL, where counting must stop.
    const std::vector<std::string> texts = {
        "[A]\r\n k=v\r\n [Sub]\r\n  Count=1\r\n  Item0=x\r\n[B]\r\n",
        "[ ]\r\n=no key\r\nno equals\r\nx\r\n[A]\r\n k=\r\n",
        std::string("[A]\r\n a=1\0[B]\r\n b=2\r\n", 21),
        std::string(100, '\n') + "[s]\r\n[s]\r\n[s]\r\n",
    };
    for (const std::string& text : texts) {
        TSections sections;
        ParseSectionedText(text, sections);
        std::size_t made = 0;
        for (const auto& section : sections) {
            // A section counts as one, and so do each of its entries and each subsection; the
            // entries of subsections are added below.
            made += 1 + section->Entries.size() + section->Subsections.size();
            for (const TSubSection& subsection : section->Subsections)
                made += subsection.Entries.size();
        }
        EXPECT_EQ(CountSectionedEntries(text), made) << text;
    }
}

} // namespace
} // namespace quillery
