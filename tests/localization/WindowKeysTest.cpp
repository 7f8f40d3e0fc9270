/*
 * Checks how text keys are put together: the window name without its number suffixes, the element
 * and the property, joined by dots. Shared actions have no window name in their key.
 */
#include "localization/WindowKeys.h"

#include <gtest/gtest.h>

namespace quillery {
namespace {

TEST(WindowKeysTest, ASecondInstanceOfAWindowUsesTheKeysOfTheFirst) {
    EXPECT_EQ(WindowCaptionKey("TICPEditorForm"), "TICPEditorForm.Caption");
    EXPECT_EQ(WindowCaptionKey("TICPEditorForm_1"), "TICPEditorForm.Caption");
    EXPECT_EQ(ElementKey("TICPEditorForm_1_2", "btAdd", "Hint"), "TICPEditorForm.btAdd.Hint");
    EXPECT_EQ(ElementKey("TInventoryFilterForm", "rgMode", ItemProperty(12)),
              "TInventoryFilterForm.rgMode.Item12");
    EXPECT_EQ(SharedActionKey("actHelp", "Caption"), "actHelp.Caption");
}

} // namespace
} // namespace quillery
