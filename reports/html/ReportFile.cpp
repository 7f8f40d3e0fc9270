/*
 * Builds the path of a private per-user folder, saves each report there under a random name and
 * passes the finished path to a callback. ShowReport runs the whole chain: WriteReportFile
 * prepares the folder, draws the name and saves, and each stage hands its error up through Result.
 * The callback sits in one static object that SetReportOpener replaces, so it has to be installed
 * before ShowReport for a report to open.
 */
#include "reports/html/ReportFile.h"

#include "engine/files/MyFile.h"
#include "engine/platform/io/File.h"
#include "engine/platform/io/Paths.h"
#include "engine/platform/io/Random.h"
#include "reports/templates/InventoryError.h"

#include <cstdlib>

namespace quillery {

namespace {

constexpr std::string_view FolderName = "quillery-reports";

// Made on first use, so an opener installed during static initialisation elsewhere still finds a
// constructed object.
TReportOpener& Opener() {
    static TReportOpener opener;
    return opener;
}

// A relative value counts as unset, which keeps the folder independent of the working directory.
std::optional<std::string> AbsoluteVariable(const char* name) {
    const char* value = std::getenv(name);
    if (value && IsNativeAbsolutePath(value))
        return std::string(value);
    return std::nullopt;
}

std::string WithoutTrailingSlash(std::string path) {
    // Stopping at one character keeps the root "/" intact; "/run/user//" becomes "/run/user".
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

// The cache folder that holds the report folder; made when missing, as the user's.
std::string CacheFolder() {
    if (std::optional<std::string> cache = AbsoluteVariable("XDG_CACHE_HOME"))
        return WithoutTrailingSlash(*cache);
    return WithoutTrailingSlash(HomeFolder()) + "/.cache";
}

Result<std::string> RandomName(std::string_view stem, std::string_view extension) {
    unsigned char bytes[6];
    if (Result<void> random = ReadSecureRandom(bytes, sizeof bytes); !random)
        return random.Error();
    static constexpr char Digits[] = "0123456789abcdef";
    std::string name(stem);
    name += '-';
    for (const unsigned char byte : bytes) {
        // High half first: a byte of 0x3A adds "3a", so the six bytes make twelve digits.
        name += Digits[byte >> 4];
        name += Digits[byte & 15];
    }
    name += extension;
    return name;
}

} // namespace

std::string ReportFolderPath() {
    if (std::optional<std::string> runtime = AbsoluteVariable("XDG_RUNTIME_DIR"))
        return WithoutTrailingSlash(*runtime) + "/" + std::string(FolderName);
    return CacheFolder() + "/" + std::string(FolderName);
}

Result<std::string> PrepareReportFolder() {
    const std::string folder = ReportFolderPath();
    // Only the cache fallback has its parent made here, and before the folder inside it; a runtime
    // directory is taken as it stands.
    if (!AbsoluteVariable("XDG_RUNTIME_DIR"))
        if (Result<void> cache = CreateGroupFolder(CacheFolder()); !cache)
            return cache.Error();
    if (Result<void> made = CreatePrivateFolder(folder); !made)
        return made.Error();
    return folder;
}

Result<std::string> WriteReportFile(std::string_view text, std::string_view stem,
                                    std::string_view extension) {
    Result<std::string> folder = PrepareReportFolder();
    if (!folder)
        return folder.Error();
    Result<std::string> name = RandomName(stem, extension);
    if (!name)
        return name.Error();
    const std::string path = folder.Value() + "/" + name.Value();
    // A fresh temporary in the folder, moved into place: a link at the name is replaced, never
    // followed.
    switch (SaveFileSafely(path, text, TFileAccess::OwnerOnly)) {
    case TSaveResult::Saved:
        return path;
    case TSaveResult::CannotCreate:
        return TError{0, "create " + path};
    case TSaveResult::CannotWrite:
        return TError{0, "write " + path};
    }
    return TError{0, "write " + path};
}

void SetReportOpener(TReportOpener opener) {
    Opener() = std::move(opener);
}

std::optional<std::string> ShowReport(std::string_view html) {
    Result<std::string> path = WriteReportFile(html, "Report", ".htm");
    if (!path) {
        // The message names the path without the random part, since the failure may have come
        // before a name was drawn.
        ShowInventoryError(UnableToSaveText(ReportFolderPath() + "/Report.htm") + "\r\n" +
                           path.Error().Text);
        return std::nullopt;
    }
    // Calling an empty std::function throws, hence the test. The path is returned whether or not
    // anything was opened.
    if (Opener())
        Opener()(path.Value());
    return path.Value();
}

} // namespace quillery
