/*
 * Compares bytes a test produced with a golden file, or writes them as that file when
 * QUILLERY_UPDATE_GOLDEN is "1". MatchesGolden resolves a path below tests/golden and hands over
 * to MatchesGoldenFile, which takes one of the two ways. On a mismatch FirstDifference finds the
 * spot and ShownLine renders the line around it from each side, escaped so that differences in
 * line ends or encoding can be seen.
 */
#include "support/Golden.h"

#include "support/Files.h"
#include "support/Fixtures.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

namespace fs = std::filesystem;

namespace quillery::test_support {

namespace {

bool UpdateGolden() {
    const char* update = std::getenv("QUILLERY_UPDATE_GOLDEN");
    return update != nullptr && std::string_view(update) == "1";
}

// The line of the text that holds the offset (up to its line feed), with control characters,
// quotes, backslashes and bytes beyond ASCII escaped.
std::string ShownLine(std::string_view text, std::size_t offset) {
    if (offset >= text.size())
        return "<end of file>";
    // At offset 0 there is nothing before to search, and offset - 1 would wrap round to a search
    // of the whole text. In "ab\ncd\n" offset 4 finds the feed at 2 and the one at 5, so "cd\n" is
    // shown.
    const std::size_t previous =
        offset == 0 ? std::string_view::npos : text.rfind('\n', offset - 1);
    const std::size_t start = previous == std::string_view::npos ? 0 : previous + 1;
    const std::size_t feed = text.find('\n', offset);
    const std::size_t end = feed == std::string_view::npos ? text.size() : feed + 1;
    std::string shown = "\"";
    for (const char c : text.substr(start, end - start)) {
        // A plain char may be negative for bytes from 0x80 up, which would break the range test
        // and the two-digit hex form.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\r')
            shown += "\\r";
        else if (c == '\n')
            shown += "\\n";
        else if (c == '\t')
            shown += "\\t";
        else if (c == '"' || c == '\\')
            shown += std::string("\\") + c;
        else if (byte < 0x20 || byte >= 0x7F) {
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02X", byte);
            shown += hex;
        } else
            shown += c;
    }
    return shown + "\"";
}

bool WriteGolden(const fs::path& path, std::string_view bytes) {
    std::error_code error;
    fs::create_directories(path.parent_path(), error);
    // The bytes go to a neighbouring file first and take the golden file's place by a rename, so a
    // failed write leaves the old golden file as it was. The inner block closes the stream before
    // the rename.
    const fs::path temporary = path.string() + ".new";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.flush();
        if (!out)
            return false;
    }
    fs::rename(temporary, path, error);
    return !error;
}

struct TFirstDifference {
    std::size_t Offset = 0;
    std::size_t Line = 1;
    std::size_t Column = 1;
};

TFirstDifference FirstDifference(std::string_view expected, std::string_view produced) {
    TFirstDifference at;
    while (at.Offset < expected.size() && at.Offset < produced.size() &&
           expected[at.Offset] == produced[at.Offset]) {
        if (expected[at.Offset] == '\n') {
            ++at.Line;
            at.Column = 1;
        } else {
            ++at.Column;
        }
        ++at.Offset;
    }
    return at;
}

} // namespace

::testing::AssertionResult MatchesGolden(std::string_view produced, const fs::path& relative) {
    return MatchesGoldenFile(produced, SourcePath("tests/golden") / relative);
}

::testing::AssertionResult MatchesGoldenFile(std::string_view produced, const fs::path& path) {
    // Messages name the file relative to the source tree; one outside it, or with no relative
    // form, keeps its full path.
    const fs::path inTree = path.lexically_relative(SourcePath(""));
    const std::string name =
        inTree.empty() || *inTree.begin() == ".." ? path.string() : inTree.generic_string();
    // Comes before the check that the file exists, so that an update can also create a new golden
    // file.
    if (UpdateGolden()) {
        if (!WriteGolden(path, produced))
            return ::testing::AssertionFailure() << "cannot write the golden file " << name;
        std::cerr << "Golden file written: " << name << "\n";
        return ::testing::AssertionSuccess();
    }
    if (!fs::is_regular_file(path))
        return ::testing::AssertionFailure()
               << "no golden file " << name << " (QUILLERY_UPDATE_GOLDEN=1 writes it)";
    const std::string expected = ReadFile(path);
    if (expected == produced)
        return ::testing::AssertionSuccess();
    const TFirstDifference at = FirstDifference(expected, produced);
    return ::testing::AssertionFailure()
           << "the produced bytes differ from " << name << " at line " << at.Line << ", column "
           << at.Column << " (byte " << at.Offset << "; " << expected.size() << " bytes expected, "
           << produced.size() << " produced)\n"
           << "  expected: " << ShownLine(expected, at.Offset) << "\n"
           << "  produced: " << ShownLine(produced, at.Offset) << "\n"
           << "QUILLERY_UPDATE_GOLDEN=1 rewrites the golden file with the produced bytes.";
}

} // namespace quillery::test_support
