/*
 * Checks that FindSwitch finds a named switch in an argument list, whatever its letter case or
 * that of the name.
 */
#include "admin/core/CommandSwitches.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quillery {
namespace {

TEST(FindSwitch, ADashOrSlashAndTheNameIgnoringCase) {
    struct TCase {
        std::vector<std::string> Arguments;
        const char* Name;
        bool Found;
    };
    // One leading dash or slash is dropped and the rest must equal the name in full: --show leaves
    // -show, while -shows is too long and -sho too short. An empty list or argument matches
    // nothing.
    for (const TCase& c : {
             TCase{{"-show"}, "show", true},
             TCase{{"/CreateSetup"}, "createsetup", true},
             TCase{{"asservice", "/updatelng"}, "UpdateLng", true},
             TCase{{"show"}, "show", false},
             TCase{{"--show"}, "show", false},
             TCase{{"-shows"}, "show", false},
             TCase{{"-sho"}, "show", false},
             TCase{{"\\show"}, "show", false},
             TCase{{}, "show", false},
             TCase{{""}, "show", false},
         })
        EXPECT_EQ(FindSwitch(c.Arguments, c.Name), c.Found)
            << c.Name << " in " << (c.Arguments.empty() ? "" : c.Arguments.back());
}

} // namespace
} // namespace quillery
