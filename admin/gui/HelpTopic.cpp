/*
 * Resolves a topic to a page file, checks that it exists and passes its file URL on to be opened,
 * or shows an error box with the relative path.
 */
#include "admin/gui/HelpTopic.h"

#include "admin/core/HelpPages.h"
#include "admin/gui/OpenDocument.h"
#include "admin/gui/QtText.h"
#include "engine/files/ProgramPaths.h"
#include "localization/MessageFormat.h"
#include "util/UserInteraction.h"

#include <QUrl>

#include <filesystem>

namespace quillery {

void ShowHelpTopic(const std::string& topic) {
    const THelpPage page = HelpTopicPage(topic);
    const std::string relative = HelpPagePath(page.File, [](const std::string& path) {
        // The error_code overload reports an unreadable path as false instead of throwing.
        std::error_code error;
        return std::filesystem::is_regular_file(path, error);
    });
    const std::string path = ProgramFilePath(relative);
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        UserInteraction().ShowErrorBox(FormatText(HelpFileNotFound, {relative}));
        return;
    }
    QUrl address = QUrl::fromLocalFile(ToQString(path));
    // The anchor is set as the fragment, since a "#" inside the file path would be encoded as part
    // of the name.
    if (!page.Anchor.empty())
        address.setFragment(ToQString(page.Anchor));
    OpenProgramText(FromQString(address.toString(QUrl::FullyEncoded)), true);
}

void CloseHelp() {}

} // namespace quillery
