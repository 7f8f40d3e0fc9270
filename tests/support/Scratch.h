// Scratch folders for tests: a fresh folder under the system's temporary folder, named after the
// running test, removed with the object. QUILLERY_KEEP_SCRATCH=1 keeps it and prints where.
#pragma once

#include "support/Files.h"

#include <filesystem>
#include <string_view>

namespace quillery::test_support {

class TScratchFolder {
public:
    // Named after the running test (or "quillery" outside one).
    TScratchFolder();
    // Named after the label, for folders made outside a test or several in one test.
    explicit TScratchFolder(std::string_view label);
    ~TScratchFolder();
    TScratchFolder(const TScratchFolder&) = delete;
    TScratchFolder& operator=(const TScratchFolder&) = delete;

    const std::filesystem::path& Path() const { return Root; }
    std::filesystem::path operator/(const std::filesystem::path& relative) const {
        return Root / relative;
    }
    // Writes a file below the folder, making its folders; its full path.
    std::filesystem::path Write(const std::filesystem::path& relative,
                                std::string_view bytes) const;
    // Writes every file of the tree below the folder.
    void Write(const TFileTree& files) const;
    std::string Read(const std::filesystem::path& relative) const;

private:
    std::filesystem::path Root;
};

} // namespace quillery::test_support
