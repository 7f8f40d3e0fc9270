/*
 * Exercises FormatText, which replaces "%s" and "%d" from left to right with the arguments given,
 * first with matching texts and then with texts that do not fit their arguments.
 */
#include "localization/MessageFormat.h"

#include <gtest/gtest.h>

namespace quillery {
namespace {

TEST(MessageFormatTest, FillsPlaceholdersInOrder) {
    EXPECT_EQ(FormatText("Update complete. Old keys: %d, new: %d.", {1, 2}),
              "Update complete. Old keys: 1, new: 2.");
    EXPECT_EQ(FormatText("Unable to save '%s'", {"C:\\Inventory.ini"}),
              "Unable to save 'C:\\Inventory.ini'");
    EXPECT_EQ(FormatText("%s%s", {std::string("a"), std::string_view("b")}), "ab");
    // The smallest 32-bit value is built by subtraction because the literal 2147483648 does not
    // fit a 32-bit long.
    EXPECT_EQ(FormatText("%d", {-2147483647L - 1}), "-2147483648");
    // Read as a signed number, this largest unsigned 64-bit value would print as -1.
    EXPECT_EQ(FormatText("%d", {18446744073709551615ULL}), "18446744073709551615");
}

// A translation may carry other placeholders than the English text it replaces.
TEST(MessageFormatTest, MismatchedPlaceholdersNeverReadPastTheArguments) {
    // An initializer_list only refers to its elements; the braces that initialise the array below
    // keep them alive as long as the array.
    struct TCase {
        const char* Format;
        std::initializer_list<TFormatArgument> Arguments;
        const char* Expected;
    };
    // Placeholders left without an argument stay as written, and surplus arguments are dropped.
    // Either placeholder takes a number or a text. A "%" that starts no known placeholder uses up
    // no argument, so "50% %s" still gives "off" to the "%s".
    const TCase cases[] = {
        {"%s and %s", {"one"}, "one and %s"},
        {"%d of %d", {}, "%d of %d"},
        {"only %s", {"one", "two", "three"}, "only one"},
        {"none", {"one"}, "none"},
        {"%d files", {"many"}, "many files"},
        {"name %s", {42}, "name 42"},
        {"100%% of %s", {"disks"}, "100% of disks"},
        {"%x %5d %", {"a"}, "%x %5d %"},
        {"%", {}, "%"},
        {"50% %s", {"off"}, "50% off"},
    };
    for (const TCase& test : cases)
        EXPECT_EQ(FormatText(test.Format, test.Arguments), test.Expected) << test.Format;
}

} // namespace
} // namespace quillery
