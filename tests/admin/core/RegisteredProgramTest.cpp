/*
 * Covers the two steps from a document to the call that opens it: looking up the open command of
 * an extension in the registry, then splitting a command into program and parameters with the
 * document put in. The tests run the steps apart, the first on a registry tree they fill
 * themselves, the second on literal commands.
 */
#include "admin/core/RegisteredProgram.h"

#include "engine/platform/RegistryTree.h"

#include <gtest/gtest.h>

#include <string>

namespace quillery {
namespace {

TEST(RegisteredProgram, TheCommandOfTheExtensionsClass) {
    TRegistryTree registry;
    // The lookup takes two hops: the default value of .htm names the class htmlfile, and the
    // default value of that class's command key holds the command.
    registry.SetString(TRegRoot::ClassesRoot, ".htm", "", "htmlfile");
    registry.SetString(TRegRoot::ClassesRoot, "htmlfile\\shell\\open\\command", "",
                       "\"C:\\Program Files\\Browser\\browser.exe\" -nohome");
    registry.SetString(TRegRoot::ClassesRoot, ".txt", "", "txtfile");
    registry.SetString(TRegRoot::ClassesRoot, ".doc", "Content Type", "application/msword");
    registry.SetString(TRegRoot::ClassesRoot, ".ini", "", "inifile");
    registry.SetString(TRegRoot::ClassesRoot, "inifile\\Shell\\Open\\Command", "Other", "x");

    EXPECT_EQ(RegisteredOpenCommand(registry, ".htm"),
              "\"C:\\Program Files\\Browser\\browser.exe\" -nohome");
    // The chain breaks at a different point each time: .txt has a class without a command, .doc
    // has no class, .ini has a command key with only a named value, and .xyz is absent.
    EXPECT_EQ(RegisteredOpenCommand(registry, ".txt"), std::nullopt);
    EXPECT_EQ(RegisteredOpenCommand(registry, ".doc"), std::nullopt);
    EXPECT_EQ(RegisteredOpenCommand(registry, ".ini"), std::nullopt);
    EXPECT_EQ(RegisteredOpenCommand(registry, ".xyz"), std::nullopt);
}

TEST(RegisteredProgram, TheDocumentGoesInPlaceOfPercentOneOrAtTheEnd) {
    struct TCase {
        const char *Command, *Program, *Parameters;
    };
    // A quoted program ends at its closing quote, or at the end of the text if there is none; an
    // unquoted one ends at the first blank, which is dropped. A %1 already in quotes does not get
    // a second pair. Without %1 the quoted document is appended after a blank, even when there are
    // no other parameters.
    for (const TCase& c : {
             TCase{"\"C:\\Program Files\\Browser\\browser.exe\" -nohome",
                   "C:\\Program Files\\Browser\\browser.exe", " -nohome \"C:\\Report.htm\""},
             TCase{"\"C:\\Mozilla\\firefox.exe\" -url \"%1\"", "C:\\Mozilla\\firefox.exe",
                   " -url \"C:\\Report.htm\""},
             TCase{"C:\\PROGRA~1\\browser.exe %1", "C:\\PROGRA~1\\browser.exe",
                   "\"C:\\Report.htm\""},
             TCase{"C:\\PROGRA~1\\browser.exe -new %1 -quiet", "C:\\PROGRA~1\\browser.exe",
                   "-new \"C:\\Report.htm\" -quiet"},
             TCase{"C:\\browser.exe", "C:\\browser.exe", " \"C:\\Report.htm\""},
             TCase{"\"C:\\unclosed.exe", "C:\\unclosed.exe", " \"C:\\Report.htm\""},
         }) {
        const TProgramCall call = ProgramCallForDocument(c.Command, "C:\\Report.htm");
        EXPECT_EQ(call.Program, c.Program) << c.Command;
        EXPECT_EQ(call.Parameters, c.Parameters) << c.Command;
    }
}

} // namespace
} // namespace quillery
