// The tests' fixtures, tests/fixtures of the source tree (the Windows artifacts of the shared
// fixture set are kept in its "windows" folder), and other files of the source tree.
#pragma once

#include <filesystem>
#include <string>

namespace quillery::test_support {

// A path below the source tree's root, such as "tests/wine/fixtures/machine".
std::filesystem::path SourcePath(const std::filesystem::path& relative);
// A path below tests/fixtures, such as "windows/acmeview.exe".
std::filesystem::path FixturePath(const std::filesystem::path& relative);
// The fixture's bytes; a missing fixture fails the running test.
std::string ReadFixture(const std::filesystem::path& relative);

} // namespace quillery::test_support
