/*
 * Checks how number, date and name formats of a locale are taken from Qt, first in-process and
 * then through the whole program. The first test turns a QLocale into TLocaleFormats and feeds
 * that to FormatLocaleNumber. The second writes two reports of one computer into a folder, imports
 * them with Quillbox under chosen environment variables, and looks for the formatted sizes in the
 * data file.
 */
#include "QuillboxProcess.h"

#include "admin/app/SystemLocale.h"

#include <QLocale>

#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <string>

namespace fs = std::filesystem;
using namespace quillery;
using namespace quillery::test_support;

namespace {

TEST(SystemLocale, FormatsAsQtKnowsTheLocale) {
    const TLocaleFormats german = LocaleFormatsOf(QLocale("de_DE"));
    EXPECT_EQ(german.DecimalSeparator, ",");
    EXPECT_EQ(german.GroupSeparator, ".");
    EXPECT_EQ(german.GroupSize, 3);
    EXPECT_EQ(german.ShortDatePattern, "dd.MM.yy");
    EXPECT_EQ(german.LongTimePattern, "HH:mm:ss");
    // Month and day names count from 0, with January and Sunday first, so index 2 is March and
    // index 1 Monday.
    EXPECT_EQ(german.LongMonthNames[2], "März");
    EXPECT_EQ(german.LongDayNames[0], "Sonntag");
    EXPECT_EQ(german.LongDayNames[1], "Montag");
    EXPECT_EQ(FormatLocaleNumber(1274, 2, german), "1.274,00");

    const TLocaleFormats english = LocaleFormatsOf(QLocale("en_US"));
    EXPECT_EQ(english.DecimalSeparator, ".");
    EXPECT_EQ(english.GroupSeparator, ",");
    EXPECT_EQ(english.ShortDatePattern, "M/d/yy");
    EXPECT_EQ(english.LongTimePattern, "h:mm:ss AP");
    EXPECT_EQ(english.AmText, "AM");
    EXPECT_EQ(english.ShortMonthNames[11], "Dec");
    EXPECT_EQ(FormatLocaleNumber(1274, 2, english), "1,274.00");

    // The grouping as each locale writes it: in India by two beyond the first three, in Spain
    // not for four digits.
    EXPECT_EQ(FormatLocaleNumber(1234567890, 0, LocaleFormatsOf(QLocale("hi_IN"))),
              "1,23,45,67,890");
    // 1274 would have a single digit before the separator and stays unbroken; 12740 has two and
    // becomes 12.740.
    const TLocaleFormats spanish = LocaleFormatsOf(QLocale("es_ES"));
    EXPECT_EQ(FormatLocaleNumber(1274, 2, spanish), "1274,00");
    EXPECT_EQ(FormatLocaleNumber(12740, 2, spanish), "12.740,00");
    EXPECT_EQ(spanish.LongTimePattern, "H:mm:ss") << "the time zone in parentheses is left out";

    // Qt's own C locale omits the grouping.
    EXPECT_EQ(LocaleFormatsOf(QLocale::c()).GroupSeparator, "");
}

// Host and drive are fixed, so two reports differ in nothing but the size in bytes and the second
// counts as a change to the same disk.
std::string Report(const std::string& totalSize) {
    return "[General]\r\n UserName=clerk\r\n HostName=WS-LOCALE\r\n"
           "[Drive0]\r\n Drive=C\r\n Type=Fixed\r\n Size=" +
           totalSize + "\r\n Free=0\r\n FileSystem=NTFS\r\n";
}

// Quillbox installs the locale of its environment at start-up: a disk grown from 40 to 1274
// GiB is recorded in the history in that locale's number format. Qt brings its own locale
// data; the system needs no compiled locales for this.
TEST(SystemLocale, QuillboxTakesTheLocaleOfItsEnvironment) {
    // LC_ALL outranks LC_NUMERIC, which outranks LANG: with LANG=de_DE.UTF-8 and LC_ALL=C the size
    // is written 1274.00, not 1.274,00.
    const struct {
        const char* Name;
        std::map<std::string, std::string> Variables;
        const char* Old;
        const char* New;
    } cases[] = {
        {"German", {{"LANG", "de_DE.UTF-8"}}, "40,00 Gb", "1.274,00 Gb"},
        {"American", {{"LANG", "en_US.UTF-8"}}, "40.00 Gb", "1,274.00 Gb"},
        {"no locale", {}, "40.00 Gb", "1274.00 Gb"},
        {"C", {{"LANG", "C.UTF-8"}}, "40.00 Gb", "1274.00 Gb"},
        {"German numbers, American otherwise",
         {{"LANG", "en_US.UTF-8"}, {"LC_NUMERIC", "de_DE.UTF-8"}},
         "40,00 Gb",
         "1.274,00 Gb"},
        {"German, messages in C",
         {{"LANG", "de_DE.UTF-8"}, {"LC_MESSAGES", "C"}},
         "40,00 Gb",
         "1.274,00 Gb"},
        {"all C over German", {{"LANG", "de_DE.UTF-8"}, {"LC_ALL", "C"}}, "40.00 Gb", "1274.00 Gb"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const TProgramFolder folder("locale");
        const fs::path drop = folder.Path() / "drop";
        fs::create_directories(drop);
        // 40LL << 30 is 42949672960 bytes, beyond 32 bits, so the LL is needed. This report has to
        // be imported before 2.ini for 40 to be the old value.
        WriteFile(drop / "1.ini", Report(std::to_string(40LL << 30)));
        WriteFile(drop / "2.ini", Report(std::to_string(1274LL << 30)));
        // Blanks the locale variables first, so that settings of the machine running the tests do
        // not decide a case; the case's own values then overwrite these.
        std::map<std::string, std::string> variables = {{"LANG", ""},        {"LC_ALL", ""},
                                                        {"LC_NUMERIC", ""},  {"LC_TIME", ""},
                                                        {"LC_MESSAGES", ""}, {"LANGUAGE", ""}};
        for (const auto& [name, value] : c.Variables)
            variables[name] = value;
        const TQuillboxRun run = RunQuillbox(folder, {"/import:" + drop.string()}, variables);
        ASSERT_EQ(run.ExitCode, 0) << run.Output;
        const std::string data = ReadFile(folder.DataFile("WS-LOCALE"));
        // The key in front and the line end behind pin the whole value, so a longer number that
        // merely ends in the expected text does not match.
        EXPECT_NE(data.find(std::string("OldValue=") + c.Old + "\r\n"), std::string::npos) << data;
        EXPECT_NE(data.find(std::string("NewValue=") + c.New + "\r\n"), std::string::npos) << data;
    }
}

} // namespace
