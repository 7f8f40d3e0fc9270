// Golden files: produced bytes compared with a file under tests/golden byte for byte (line ends
// and encodings as they are). QUILLERY_UPDATE_GOLDEN=1 rewrites the golden file with the
// produced bytes instead, to be looked at and committed.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string_view>

namespace quillery::test_support {

// EXPECT_TRUE(MatchesGolden(bytes, "options/FirstStart.ini")): on a difference the message
// names the first differing line and column and shows that line of both.
::testing::AssertionResult MatchesGolden(std::string_view produced,
                                         const std::filesystem::path& relative);

// The same with a golden file anywhere.
::testing::AssertionResult MatchesGoldenFile(std::string_view produced,
                                             const std::filesystem::path& path);

} // namespace quillery::test_support
