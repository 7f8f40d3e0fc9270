/*
 * Checks the life of a window placement: taken from a rectangle, tested for validity, saved,
 * loaded again, and the window's bounds corrected when it has left the screen. Saving and loading
 * work on the store's current section, so a section has to be created or selected first. The value
 * -1 marks a number that is not set, and the validity check relies on it.
 */
#include "options/FormPlacement.h"

#include <gtest/gtest.h>

#include <string>

namespace quillery {
namespace {

TFormPlacement Placement(std::int32_t left, std::int32_t top, std::int32_t width,
                         std::int32_t height, bool maximized = false) {
    TFormPlacement placement;
    placement.Left = left;
    placement.Top = top;
    placement.Width = width;
    placement.Height = height;
    placement.Maximized = maximized;
    return placement;
}

void ExpectPlacement(const TFormPlacement& placement, const TFormPlacement& expected) {
    EXPECT_EQ(placement.Left, expected.Left);
    EXPECT_EQ(placement.Top, expected.Top);
    EXPECT_EQ(placement.Width, expected.Width);
    EXPECT_EQ(placement.Height, expected.Height);
    EXPECT_EQ(placement.Maximized, expected.Maximized);
}

// Only -1 itself counts as unset for a position, not negative numbers in general: a window at
// -1200, -5 on a monitor to the left is valid. A width or height of 0 is not.
TEST(FormPlacement, ValidOnlyWithPositionAndSize) {
    EXPECT_FALSE(TFormPlacement().IsPlacementValid());
    EXPECT_TRUE(Placement(10, 20, 800, 600).IsPlacementValid());
    EXPECT_TRUE(Placement(0, 0, 1, 1).IsPlacementValid());
    EXPECT_TRUE(Placement(-1200, -5, 800, 600).IsPlacementValid());
    EXPECT_FALSE(Placement(-1, 20, 800, 600).IsPlacementValid());
    EXPECT_FALSE(Placement(10, -1, 800, 600).IsPlacementValid());
    EXPECT_FALSE(Placement(10, 20, 0, 600).IsPlacementValid());
    EXPECT_FALSE(Placement(10, 20, 800, 0).IsPlacementValid());
}

TEST(FormPlacement, SavedAndLoadedInTheCurrentSection) {
    for (const TFormPlacement& saved :
         {Placement(10, 20, 800, 600, true), Placement(-300, 0, 1024, 768, false)}) {
        TMyIniFile store;
        store.NewSection("Window");
        saved.SavePlacement(store);
        // The Maximized key is written only when true; its absence reads back as false.
        EXPECT_EQ(store.ValueExists("Maximized"), saved.Maximized);

        TMyIniFile reread;
        // Going through the text makes the values pass the formatting and the parsing, negative
        // ones included.
        reread.SetText(store.GetText());
        ASSERT_TRUE(reread.SelectSection("Window"));
        TFormPlacement loaded;
        loaded.LoadPlacement(reread);
        ExpectPlacement(loaded, saved);
    }
}

TEST(FormPlacement, MissingKeysMeanNotSet) {
    TMyIniFile store;
    store.SetText("[Window]\r\nFormLeft=5\r\nSplitterPos=100\r\n");
    ASSERT_TRUE(store.SelectSection("Window"));
    // Loading into a filled placement shows that a missing key overwrites the old value with -1 or
    // false instead of keeping it.
    TFormPlacement loaded = Placement(1, 2, 3, 4, true);
    loaded.LoadPlacement(store);
    ExpectPlacement(loaded, Placement(5, -1, -1, -1, false));
    EXPECT_FALSE(loaded.IsPlacementValid());
}

TEST(FormPlacement, StoredFromTheRestoredRectangle) {
    TFormPlacement placement;
    // The rectangle holds left, top, right and bottom, so the width is 900 - 100 = 800 and the
    // height 650 - 50 = 600.
    placement.StorePlacement(TWindowRect{100, 50, 900, 650}, true);
    ExpectPlacement(placement, Placement(100, 50, 800, 600, true));
    // With the corners swapped the differences are -800 and -600. The size takes their absolute
    // values, but the position stays at the first corner given, 900 and 650.
    placement.StorePlacement(TWindowRect{900, 650, 100, 50}, false);
    ExpectPlacement(placement, Placement(900, 650, 800, 600, false));
    // Without a rectangle the placement goes back to its defaults, whatever it held before and
    // whatever the maximized argument says.
    placement.StorePlacement(std::nullopt, true);
    ExpectPlacement(placement, TFormPlacement());
}

TEST(KeepOnScreen, PullsBackAWindowThatLeftTheScreen) {
    struct TCase {
        TWindowBounds Bounds;
        bool VisibleAndNormal;
        std::int32_t Left, Top;
    };
    // The left limit is 50 minus the width, which keeps 50 pixels in view: 50 - 800 = -750 and 50
    // - 300 = -250. The top limit is -16 for any height. A window exactly at a limit stays, one
    // too far right or down is not moved, and one that is not visible and normal is left alone.
    for (const TCase& c : {
             TCase{{-900, 10, 800, 600}, true, -750, 10},
             TCase{{-750, 10, 800, 600}, true, -750, 10},
             TCase{{-751, 10, 800, 600}, true, -750, 10},
             TCase{{10, -100, 800, 600}, true, 10, -16},
             TCase{{10, -16, 800, 600}, true, 10, -16},
             TCase{{-2000, -2000, 300, 200}, true, -250, -16},
             TCase{{3000, 2000, 800, 600}, true, 3000, 2000},
             TCase{{-2000, -2000, 300, 200}, false, -2000, -2000},
         }) {
        TWindowBounds bounds = c.Bounds;
        KeepOnScreen(bounds, c.VisibleAndNormal);
        EXPECT_EQ(bounds.Left, c.Left) << c.Bounds.Left << "," << c.Bounds.Top;
        EXPECT_EQ(bounds.Top, c.Top) << c.Bounds.Left << "," << c.Bounds.Top;
        EXPECT_EQ(bounds.Width, c.Bounds.Width);
        EXPECT_EQ(bounds.Height, c.Bounds.Height);
    }
}

} // namespace
} // namespace quillery
