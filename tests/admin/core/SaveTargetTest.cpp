/*
 * Checks when an export may write to its target file. Each row gets a scratch folder with or
 * without the file, scripts the user's answer, and compares both the decision and the questions
 * asked. While closing, the answer is no without a question, even for a missing file.
 */
#include "admin/core/SaveTarget.h"

#include "localization/Localization.h"
#include "support/Scratch.h"
#include "support/ScriptedInteraction.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace quillery {
namespace {

using test_support::TScratchFolder;
using test_support::TScriptedInteraction;

// A row without an Answer also demands that no question is asked at all.
struct TCase {
    const char* Name;
    bool Exists;
    bool AskBeforeReplacing;
    bool Closing;
    std::optional<bool> Answer; // the user's answer when the question is asked
    bool Accepted;
};

TEST(SaveTarget, ReplacesAnExistingFileOnlyOnYesAndNothingWhileClosing) {
    InitLocalization();
    const TCase cases[] = {
        {"missing file", false, true, false, std::nullopt, true},
        {"existing, yes", true, true, false, true, true},
        {"existing, no", true, true, false, false, false},
        {"existing, no question wanted", true, false, false, std::nullopt, true},
        {"closing, existing", true, true, true, std::nullopt, false},
        {"closing, missing", false, true, true, std::nullopt, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // A new folder per row keeps a file written for an earlier row from counting as existing.
        const TScratchFolder folder;
        // The angle brackets show that the name reaches the question as it is, not escaped as
        // markup.
        const std::string file = (folder / "Export <1>.txt").string();
        if (c.Exists)
            folder.Write("Export <1>.txt", "old");
        TScriptedInteraction user;
        // This tests whether an answer is present, not whether it is yes: the row answering no
        // enters here too.
        if (c.Answer)
            user.AnswerYesNo(*c.Answer);
        EXPECT_EQ(ConfirmSaveTarget(file, c.AskBeforeReplacing, c.Closing), c.Accepted);
        const std::vector<std::string> expected =
            c.Answer ? std::vector<std::string>{"File \"" + file +
                                                "\" already exist.\r\nDo you want to replace it?"}
                     : std::vector<std::string>{};
        EXPECT_EQ(user.Texts("yes/no"), expected);
    }
}

} // namespace
} // namespace quillery
