/*
 * Checks how ReadVersionInfo gets company, product name and product version from a program file on
 * a simulated machine. One test reads a real program from a fixture; the others build version
 * resources piece by piece, so that a single part can be odd or absent. The reader takes the first
 * translation, forms the string table's key from it and reads the names there; without a
 * translation or a product name it reports failure.
 */
#include "engine/software/VersionInfo.h"

#include "engine/platform/VersionResourceBuilder.h"
#include "engine/platform/simulated/SimulatedMachine.h"
#include "support/Fixtures.h"

#include <gtest/gtest.h>

#include <string>

namespace quillery {
namespace {

using namespace std::string_literals;
using builders::Program;
using builders::ProgramWithVersion;
using builders::TVersionStrings;
using builders::VersionNode;

const char* const File = "C:\\Program Files\\Beta\\beta.exe";

TEST(VersionInfoTest, RealProgram) {
    TSimulatedMachine machine;
    machine.AddFile(File, test_support::ReadFixture("windows/acmeview.exe"));
    TFileVersionInfo info;
    // Stops the test on failure, since the fields below would then only repeat the same finding.
    ASSERT_TRUE(ReadVersionInfo(machine, File, info));
    EXPECT_EQ(info.CompanyName, "Acme Software Ltd");
    EXPECT_EQ(info.ProductName, "Acme Viewer");
    EXPECT_EQ(info.ProductVersion, "2.1.0.7");
}

TEST(VersionInfoTest, StringTableOfTheFirstTranslation) {
    const struct {
        const char* Case;
        // The two numbers make the table's key, so 0x0C0A and 0x04E4 give "0C0A04E4", whose
        // letters test the upper case. A final false leaves the translation out while the strings
        // stay.
        TVersionStrings Strings;
        bool Ok;
        // In the order company, product name, product version; a string the table lacks is
        // expected as empty.
        TFileVersionInfo Expected;
    } cases[] = {
        {"table key in upper-case hexadecimal",
         {0x0C0A, 0x04E4, {{"ProductName", "Beta"}, {"CompanyName", "Beta SA"}}},
         true,
         {"Beta SA", "Beta", ""}},
        {"the internal name stands in for an empty product name",
         {0x0409, 0x04B0, {{"ProductName", "  "}, {"InternalName", "betaint"}}},
         true,
         {"", "betaint", ""}},
        {"text up to a line break or a zero, trimmed",
         {0x0409,
          0x04E4,
          {{"ProductName", " Beta \r\nsecond line"}, {"ProductVersion", "1.2\0junk"s}}},
         true,
         {"", "Beta", "1.2"}},
        {"no names",
         {0x0409, 0x04E4, {{"ProductName", ""}, {"CompanyName", "Beta SA"}}},
         false,
         {}},
        {"no translation", {0x0409, 0x04E4, {{"ProductName", "Beta"}}, false}, false, {}},
    };
    for (const auto& c : cases) {
        TSimulatedMachine machine;
        machine.AddFile(File, Program(c.Strings));
        TFileVersionInfo info;
        EXPECT_EQ(ReadVersionInfo(machine, File, info), c.Ok) << c.Case;
        // Compared after a refusal too: in the case "no names" the table does hold "Beta SA", yet
        // the company must stay empty.
        EXPECT_EQ(info.CompanyName, c.Expected.CompanyName) << c.Case;
        EXPECT_EQ(info.ProductName, c.Expected.ProductName) << c.Case;
        EXPECT_EQ(info.ProductVersion, c.Expected.ProductVersion) << c.Case;
    }
}

TEST(VersionInfoTest, ShortTranslationNoResourceOrNoFile) {
    // A sound table with a product name, so the short translation alone can make the read fail.
    // The text is two-byte characters, "B" and its closing zero, hence four bytes with a length of
    // 2; the s suffix keeps the zeros in the string.
    const std::string table =
        VersionNode("StringFileInfo", "", true, 0,
                    {VersionNode("040904E4", "", true, 0,
                                 {VersionNode("ProductName", "B\0\0\0"s, true, 2, {})})});
    // Only two bytes, the language 0x0409 with its low byte first; the other half of the table's
    // key is cut off.
    const std::string shortTranslation = VersionNode(
        "VarFileInfo", "", true, 0, {VersionNode("Translation", "\x09\x04"s, false, 2, {})});
    TSimulatedMachine machine;
    machine.AddFile(File, ProgramWithVersion(VersionNode("VS_VERSION_INFO", std::string(52, '\0'),
                                                         false, 52, {table, shortTranslation})));
    machine.AddFile("C:\\readme.exe", "not a program");
    TFileVersionInfo info;
    EXPECT_FALSE(ReadVersionInfo(machine, File, info));
    EXPECT_FALSE(ReadVersionInfo(machine, "C:\\readme.exe", info));
    EXPECT_FALSE(ReadVersionInfo(machine, "C:\\missing.exe", info));
}

} // namespace
} // namespace quillery
