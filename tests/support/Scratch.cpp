/*
 * Creates a uniquely named folder under the system's temporary folder and deletes it with the
 * object. The name joins a label, by default the running test's name, with a random number, and
 * MakeUniqueFolder tries numbers until one is new. The destructor works with error codes and
 * reports a folder it cannot remove on standard error, since an exception there would end the
 * program.
 */
#include "support/Scratch.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <random>
#include <stdexcept>
#include <string>

namespace fs = std::filesystem;

namespace quillery::test_support {

namespace {

// The label as a file name: letters, digits, '-' and '.' kept, anything else '_'.
std::string FileNamePart(std::string_view label) {
    std::string name;
    for (const char c : label) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || c == '-' || c == '.';
        // Parameterized tests have slashes in their names, which would otherwise split into
        // folders: "All/Suite.Case/0" becomes "All_Suite.Case_0".
        name += plain ? c : '_';
    }
    // Leaves room for the prefix and the number within the usual limit on the length of a file
    // name.
    return name.substr(0, 100);
}

std::string RunningTestName() {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    if (test == nullptr)
        return "quillery";
    return std::string(test->test_suite_name()) + "." + test->name();
}

// A folder of that label that did not exist before: the creation itself decides, so two
// processes never share one.
fs::path MakeUniqueFolder(std::string_view label) {
    const fs::path base = fs::temp_directory_path();
    std::random_device seed;
    std::mt19937_64 random(seed());
    for (int attempt = 0; attempt < 100; ++attempt) {
        const fs::path candidate = base / ("quillery-" + FileNamePart(label) + "-" +
                                           std::to_string(random() % 1000000000));
        std::error_code error;
        // False without an error means that the folder already exists, so another number is tried.
        // A real error, such as a missing right, would repeat each time and ends the search at
        // once.
        if (fs::create_directory(candidate, error))
            return candidate;
        if (error)
            throw std::runtime_error("cannot make a scratch folder in " + base.string() + ": " +
                                     error.message());
    }
    throw std::runtime_error("no free scratch folder name in " + base.string());
}

// Gives the owner every right on everything below the folder, so that a test that took some
// away leaves nothing that cannot be removed.
void RestoreOwnerRights(const fs::path& root) {
    std::error_code error;
    // The root comes first because it cannot be listed without these rights. In the same way each
    // folder below gets its rights before the increment steps into it.
    fs::permissions(root, fs::perms::owner_all, fs::perm_options::add, error);
    for (auto entry = fs::recursive_directory_iterator(
             root, fs::directory_options::skip_permission_denied, error);
         !error && entry != fs::recursive_directory_iterator(); entry.increment(error)) {
        // Changing the rights through a link would reach its target, which may lie outside the
        // scratch folder.
        if (!entry->is_symlink(error))
            fs::permissions(entry->path(), fs::perms::owner_all, fs::perm_options::add, error);
    }
}

bool KeepScratch() {
    const char* keep = std::getenv("QUILLERY_KEEP_SCRATCH");
    return keep != nullptr && std::string_view(keep) == "1";
}

} // namespace

TScratchFolder::TScratchFolder() : TScratchFolder(RunningTestName()) {}

TScratchFolder::TScratchFolder(std::string_view label) : Root(MakeUniqueFolder(label)) {}

TScratchFolder::~TScratchFolder() {
    if (KeepScratch()) {
        std::cerr << "Scratch folder kept: " << Root.string() << "\n";
        return;
    }
    std::error_code error;
    fs::remove_all(Root, error);
    // Rights are restored only after a first removal has failed, which spares the usual case the
    // walk through the tree.
    if (error) {
        RestoreOwnerRights(Root);
        fs::remove_all(Root, error);
    }
    if (error)
        std::cerr << "Scratch folder " << Root.string() << " not removed: " << error.message()
                  << "\n";
}

fs::path TScratchFolder::Write(const fs::path& relative, std::string_view bytes) const {
    const fs::path path = Root / relative;
    WriteFile(path, bytes);
    return path;
}

void TScratchFolder::Write(const TFileTree& files) const {
    WriteTree(Root, files);
}

std::string TScratchFolder::Read(const fs::path& relative) const {
    return ReadFile(Root / relative);
}

} // namespace quillery::test_support
