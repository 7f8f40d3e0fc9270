/*
 * Moves a data file aside in steps: create the folder, pick a free name, rename, flush, tell the
 * user. One error code runs through the steps, so a failure skips the remaining ones and ends in a
 * single message. SomethingAt counts a path it cannot examine as taken, which makes FreeName pass
 * over it.
 */
#include "database/records/DamagedDataFile.h"

#include "engine/platform/io/File.h"
#include "util/UserInteraction.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace quillery {

namespace {

// The first free name in the folder for the file: its own, then with a number before the
// extension; empty when there is none.
fs::path FreeName(const fs::path& folder, const fs::path& name) {
    constexpr int MostNumbers = 10000;
    fs::path candidate = folder / name;
    for (int number = 1; SomethingAt(candidate.string()); ++number) {
        // Numbers 1 to 10000 are tried; if the last is taken too, the search gives up.
        if (number > MostNumbers)
            return {};
        // "PC1.ini" becomes "PC1.1.ini", keeping the extension.
        candidate = folder / (name.stem().string() + "." + std::to_string(number) +
                              name.extension().string());
    }
    return candidate;
}

} // namespace

bool SomethingAt(const std::string& path) {
    std::error_code error;
    // Does not follow links, so a link whose target is gone still counts as something.
    const fs::file_status status = fs::symlink_status(path, error);
    return error ? error != std::errc::no_such_file_or_directory : fs::exists(status);
}

void TellDamagedDataFile(const std::string& path, const std::string& reason,
                         const std::string& outcome) {
    UserInteraction().ShowErrorBox("The inventory data file " + path + " " + reason + "; " +
                                   outcome + ".");
}

bool MoveDamagedDataFile(const std::string& path, const std::string& reason) {
    const fs::path from(path);
    const fs::path folder = from.parent_path() / "Damaged";
    std::error_code error;
    fs::create_directories(folder, error);
    fs::path to;
    if (!error) {
        to = FreeName(folder, from.filename());
        // Gives a failed search an error of its own, so it takes the same way out as a failed
        // rename.
        if (to.empty())
            error = std::make_error_code(std::errc::file_exists);
        else
            fs::rename(from, to, error);
    }
    if (error) {
        TellDamagedDataFile(path, reason,
                            "it could not be moved aside (" + error.message() +
                                ") and stays, and no report is stored for its computer");
        return false;
    }
    // The move survives a crash like a save does.
    FlushFolderOf(to.string());
    // The rename changed two folders: this one lost the name that the other gained.
    FlushFolderOf(path);
    TellDamagedDataFile(
        path, reason, "it was moved to " + to.string() + " and the computer's record starts anew");
    return true;
}

} // namespace quillery
