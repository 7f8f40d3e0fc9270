// Whole files for tests, byte for byte (no newline conversion): reading, writing with the
// folders they need, and fake file trees written in one call.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quillery::test_support {

// Relative paths (with '/' between folders) and their contents, in the order written.
using TFileTree = std::vector<std::pair<std::string, std::string>>;

// The file's bytes; empty when it cannot be read.
std::string ReadFile(const std::filesystem::path& path);
// Replaces the file with the bytes, making its folders; a failure fails the running test.
void WriteFile(const std::filesystem::path& path, std::string_view bytes);
// Writes every file of the tree below the root.
void WriteTree(const std::filesystem::path& root, const TFileTree& files);

} // namespace quillery::test_support
