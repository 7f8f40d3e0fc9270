/*
 * Reads and writes whole files in binary mode, with trees written through the same single-file
 * function.
 */
#include "support/Files.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace quillery::test_support {

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFile(const fs::path& path, std::string_view bytes) {
    // Not checked here: if the folders cannot be made, opening the file fails and the check at the
    // end reports it.
    std::error_code error;
    if (path.has_parent_path())
        fs::create_directories(path.parent_path(), error);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closed before the check, so that an error while flushing buffered bytes also counts.
    out.close();
    if (!out)
        ADD_FAILURE() << "cannot write " << path.string();
}

void WriteTree(const fs::path& root, const TFileTree& files) {
    for (const auto& [relative, bytes] : files)
        WriteFile(root / relative, bytes);
}

} // namespace quillery::test_support
