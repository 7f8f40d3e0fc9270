/*
 * These tests check, from tables of texts, which property values can be opened as a web or e-mail
 * address, and how an editor's filter lines become the "description|patterns|" string of a file
 * dialog.
 */
#include "database/properties/ICPLinks.h"

#include "database/properties/ICPEditor.h"
#include "database/properties/ICPFileFilter.h"

#include <gtest/gtest.h>

namespace quillery {
namespace {

TEST(ICPLinks, WebAndEMailAddressesCanBeOpened) {
    // An e-mail address needs exactly one @ and a dot after it: "jdoe.x@maker" fails because its
    // only dot comes before the @.
    const struct {
        const char* Text;
        bool Open;
        bool EMail;
    } cases[] = {
        {"http://maker.example", true, false},
        {"HTTP://MAKER.EXAMPLE", true, false},
        {"shttp://maker.example", true, false},
        {"www.maker.example", true, false},
        {"WwW.x", true, false},
        {"ftp://maker.example", false, false},
        {"maker.example", false, false},
        {"jdoe@maker.example", true, true},
        {"j.doe-1_x@mail.maker.example", true, true},
        {"jdoe@maker", false, false},
        {"jdoe.x@maker", false, false},
        {"jdoe@@maker.example", false, false},
        {"j@doe@maker.example", false, false},
        {"j doe@maker.example", false, false},
        {"jdoe@maker.example;", false, false},
        {"", false, false},
    };
    for (const auto& [text, open, email] : cases) {
        EXPECT_EQ(CanOpen(text), open) << text;
        EXPECT_EQ(IsEMailAddress(text), email) << text;
    }
}

TEST(ICPFileFilter, DescriptionAndPatternsMakeAFileDialogFilter) {
    EXPECT_EQ(MyStrToFilter(DefaultICPFilter),
              "All Files (*.*)|*.*|Word Documents (*.doc)|*.doc|Excel Workbook (*.xlx)|*.xlx|"
              "Web Page (*.htm; *.html)|*.htm; *.html|Rich Text Format (*.rtf)|*.rtf|"
              "Text Files (*.txt)|*.txt|");
    // Lines lacking a description or patterns are dropped. An unclosed bracket runs to the end of
    // the line. Patterns are trimmed, while the description keeps its blanks and any text after
    // the bracket.
    EXPECT_EQ(MyStrToFilter("No patterns\r\n(*.txt)\r\nEmpty ( )\r\n"
                            "Unclosed ( *.log \r\n  Pictures ( *.png ) extra\n"),
              "Unclosed ( *.log |*.log|  Pictures ( *.png ) extra|*.png|");
    EXPECT_EQ(MyStrToFilter(""), "");
}

} // namespace
} // namespace quillery
