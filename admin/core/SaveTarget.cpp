/*
 * Refuses or accepts a chosen file, asking the user only as the last step.
 */
#include "admin/core/SaveTarget.h"

#include "localization/Localization.h"
#include "localization/MessageFormat.h"
#include "util/UserInteraction.h"

#include <filesystem>
#include <system_error>

namespace quillery {

bool ConfirmSaveTarget(const std::string& fileName, bool askBeforeReplacing, bool closing) {
    if (closing)
        return false;
    // With the error code exists does not throw: a failed check answers false, like a file that is
    // not there.
    std::error_code failed;
    if (!askBeforeReplacing || !std::filesystem::exists(std::filesystem::path(fileName), failed))
        return true;
    const std::string question = FormatText(MessageText("Rewrite"), {fileName});
    return UserInteraction().AskYesNo(question, TDefaultAnswer::No);
}

} // namespace quillery
