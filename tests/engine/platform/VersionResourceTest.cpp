#include "engine/platform/VersionResource.h"

#include "engine/platform/VersionResourceBuilder.h"
#include "support/Fixtures.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

namespace quillery {
namespace {

using namespace std::string_literals;
using builders::Program;
using builders::ProgramWithVersion;
using builders::TVersionStrings;
using builders::VersionBlock;
using builders::VersionNode;

const std::string AcmeView = test_support::ReadFixture("windows/acmeview.exe");

// A copy in an allocation of exactly its size, so that the address sanitizer reports any read
// past its end.
class TExactCopy {
public:
    explicit TExactCopy(std::string_view bytes) : Data(new char[bytes.size()]), Size(bytes.size()) {
        bytes.copy(Data.get(), Size);
    }
    std::string_view View() const { return {Data.get(), Size}; }

private:
    std::unique_ptr<char[]> Data;
    std::size_t Size;
};

// A text value without the terminating zero that the value counts.
std::optional<std::string> Text(std::string_view file, const std::string& path) {
    std::optional<std::string> value = ReadVersionValue(file, path);
    if (value && !value->empty() && value->back() == '\0')
        value->pop_back();
    return value;
}

TEST(VersionResourceTest, RealProgramAnswersTranslationAndStrings) {
    ASSERT_FALSE(AcmeView.empty());
    EXPECT_EQ(ReadVersionValue(AcmeView, "\\VarFileInfo\\Translation"), "\x09\x04\xE4\x04"s);
    const std::string table = "\\StringFileInfo\\040904E4\\";
    EXPECT_EQ(Text(AcmeView, table + "CompanyName"), "Acme Software Ltd");
    EXPECT_EQ(Text(AcmeView, table + "ProductName"), "Acme Viewer");
    EXPECT_EQ(Text(AcmeView, table + "ProductVersion"), "2.1.0.7");
    EXPECT_EQ(Text(AcmeView, table + "InternalName"), "acmeview");
    // As the system counts them, text values include their terminating zero.
    EXPECT_EQ(ReadVersionValue(AcmeView, table + "ProductName"), "Acme Viewer\0"s);
}

TEST(VersionResourceTest, PathsIgnoreCaseAndStrayBackslashes) {
    EXPECT_EQ(Text(AcmeView, "\\stringfileinfo\\040904e4\\PRODUCTNAME"), "Acme Viewer");
    EXPECT_EQ(Text(AcmeView, "StringFileInfo\\\\040904E4\\ProductName\\"), "Acme Viewer");
}

TEST(VersionResourceTest, RootIsTheFixedFileInformation) {
    const std::optional<std::string> fixed = ReadVersionValue(AcmeView, "\\");
    ASSERT_TRUE(fixed);
    ASSERT_EQ(fixed->size(), 52u);
    EXPECT_EQ(fixed->substr(0, 4), "\xBD\x04\xEF\xFE"s);
}

TEST(VersionResourceTest, MissingNamesAnswerNothing) {
    for (const char* path : {"\\StringFileInfo\\040904E4\\Comments", "\\StringFileInfo\\04070000",
                             "\\VarFileInfo\\Translation\\More", "\\Nothing"})
        EXPECT_EQ(ReadVersionValue(AcmeView, path), std::nullopt) << path;
}

TEST(VersionResourceTest, BuiltProgramsOfBothFormatsAnswerTheirStrings) {
    TVersionStrings strings;
    strings.Language = 0x0407;
    strings.CodePage = 0x04B0;
    strings.Strings = {{"CompanyName", "Zürich Werkzeug AG"}, {"ProductName", "Rechner"}};
    const std::string block = VersionBlock(strings);
    for (const bool pe32 : {false, true}) {
        const std::string file = ProgramWithVersion(block, pe32);
        EXPECT_EQ(ReadVersionValue(file, "\\VarFileInfo\\Translation"), "\x07\x04\xB0\x04"s);
        EXPECT_EQ(Text(file, "\\StringFileInfo\\040704B0\\CompanyName"), "Zürich Werkzeug AG");
        EXPECT_EQ(Text(file, "\\StringFileInfo\\040704B0\\ProductName"), "Rechner");
    }
}

TEST(VersionResourceTest, AnotherResourceNumberIsTakenWhenThereIsNoFirst) {
    TVersionStrings strings;
    strings.Strings = {{"ProductName", "Numbered"}};
    const std::string file = ProgramWithVersion(VersionBlock(strings), false, 7);
    EXPECT_EQ(Text(file, "\\StringFileInfo\\040904E4\\ProductName"), "Numbered");
}

TEST(VersionResourceTest, FilesWithoutVersionResourceAnswerNothing) {
    std::string noResources = Program({});
    // The resource directory entry of the optional header, cleared.
    noResources.replace(0x40 + 24 + 112 + 16, 8, std::string(8, '\0'));
    const struct {
        const char* Name;
        std::string Bytes;
    } cases[] = {
        {"empty", ""},
        {"text", "just some text, no program"},
        {"bare DOS header", "MZ" + std::string(0x3E, '\0')},
        {"header pointing past the end", "MZ" + std::string(0x3A, '\0') + "\xFF\xFF\xFF\x7F"s},
        {"no resource directory", noResources},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FindVersionResource(c.Bytes), std::nullopt) << c.Name;
}

// Every cut of the real program: before the end of its version resource nothing is found; after
// it the answers are whole. Run under the address sanitizer, no read goes past the cut.
TEST(VersionResourceTest, TruncatedProgramsNeverReadPastTheirEnd) {
    const std::optional<std::string> whole = FindVersionResource(AcmeView);
    ASSERT_TRUE(whole);
    const std::size_t blockEnd = AcmeView.find(*whole) + whole->size();
    for (std::size_t length = 0; length <= AcmeView.size();
         length += (length < blockEnd + 64 ? 1 : 997)) {
        const TExactCopy cut(std::string_view(AcmeView).substr(0, length));
        const std::optional<std::string> block = FindVersionResource(cut.View());
        if (length < blockEnd)
            EXPECT_EQ(block, std::nullopt) << length;
        else
            EXPECT_EQ(block, whole) << length;
    }
}

// Any one byte of the headers, the section table or the resource directory overwritten.
TEST(VersionResourceTest, DamagedHeadersNeverReadPastTheEnd) {
    const std::size_t blockAt = AcmeView.find(*FindVersionResource(AcmeView));
    const std::size_t headersEnd = 0x400;
    for (std::size_t at = 0; at < blockAt; at = at + 1 == headersEnd ? blockAt - 0x60 : at + 1) {
        for (const char value : {'\0', '\xFF'}) {
            std::string damaged = AcmeView;
            damaged[at] = value;
            const TExactCopy copy(damaged);
            ReadVersionValue(copy.View(), "\\StringFileInfo\\040904E4\\ProductName");
        }
    }
}

// The version block cut short or with any one byte overwritten: answers may be lost, but every
// read stays inside the block.
TEST(VersionResourceTest, DamagedBlocksNeverReadPastTheirEnd) {
    const std::string block = *FindVersionResource(AcmeView);
    const char* const paths[] = {"\\", "\\VarFileInfo\\Translation",
                                 "\\StringFileInfo\\040904E4\\ProductName",
                                 "\\StringFileInfo\\040904E4\\InternalName"};
    for (std::size_t length = 0; length < block.size(); ++length) {
        const TExactCopy cut(std::string_view(block).substr(0, length));
        for (const char* path : paths)
            QueryVersionValue(cut.View(), path);
    }
    for (std::size_t at = 0; at < block.size(); ++at) {
        for (const char value : {'\0', '\x01', '\xFF'}) {
            std::string damaged = block;
            damaged[at] = value;
            const TExactCopy copy(damaged);
            for (const char* path : paths)
                QueryVersionValue(copy.View(), path);
        }
    }
}

TEST(VersionResourceTest, MalformedNodesEndTheSearch) {
    const std::string name = VersionNode("ProductName", "A\0\0\0"s, true, 2, {});
    // A child claims more bytes than its parent holds; the parent's end bounds it.
    std::string oversized = VersionNode("Table", "", true, 0, {name});
    oversized[oversized.size() - name.size()] = '\xF0';
    EXPECT_EQ(
        QueryVersionValue(VersionNode("Root", "", false, 0, {oversized}), "\\Table\\ProductName"),
        "A\0"s);
    // A child of zero length, and a key without its terminating zero.
    std::string zero = VersionNode("Table", "", true, 0, {name});
    zero.replace(zero.size() - name.size(), 2, "\0\0"s);
    EXPECT_EQ(QueryVersionValue(zero, "\\ProductName"), std::nullopt);
    const std::string unterminated = "\x10\x00\x00\x00\x01\x00"s + "K\0e\0y\0x\0e\0"s;
    EXPECT_EQ(QueryVersionValue(unterminated, "\\"), std::nullopt);
    // A value longer than its node is cut at the node's end.
    std::string longValue = VersionNode("Root", "ABCD", false, 4, {});
    longValue[2] = '\x40';
    EXPECT_EQ(QueryVersionValue(longValue, "\\"), "ABCD");
}

} // namespace
} // namespace quillery
