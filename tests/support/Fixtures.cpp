/*
 * Resolves relative paths against folders fixed at compile time, so the working directory does not
 * matter if those are absolute.
 */
#include "support/Fixtures.h"

#include "support/Files.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace quillery::test_support {

fs::path SourcePath(const fs::path& relative) {
    return fs::path(QUILLERY_SOURCE_DIR) / relative;
}

fs::path FixturePath(const fs::path& relative) {
    return fs::path(QUILLERY_FIXTURES) / relative;
}

std::string ReadFixture(const fs::path& relative) {
    const fs::path path = FixturePath(relative);
    // ReadFile returns empty text for a missing file, so its absence is reported here.
    if (!fs::is_regular_file(path))
        ADD_FAILURE() << "no fixture " << path.string();
    return ReadFile(path);
}

} // namespace quillery::test_support
