/*
 * Converts a restored window rectangle to position and size, moves these through the store's
 * current section, which the caller selects, and pulls back bounds that lie too far left or up.
 */
#include "options/FormPlacement.h"

#include <cstdlib>

namespace quillery {

namespace {

constexpr std::int32_t NotSet = -1;
constexpr std::int32_t MinimumVisibleWidth = 50;
constexpr std::int32_t HighestTop = -16;

} // namespace

bool TFormPlacement::IsPlacementValid() const {
    // Negative positions other than -1 pass, so a window partly beyond the left edge stays valid.
    return Left != NotSet && Top != NotSet && Width >= 1 && Height >= 1;
}

void TFormPlacement::LoadPlacement(const TMyIniFile& store) {
    Left = store.ReadInteger("FormLeft", NotSet);
    Top = store.ReadInteger("FormTop", NotSet);
    Width = store.ReadInteger("FormWidth", NotSet);
    Height = store.ReadInteger("FormHeight", NotSet);
    Maximized = store.ReadBool("Maximized", false);
}

void TFormPlacement::SavePlacement(TMyIniFile& store) const {
    if (Maximized)
        store.WriteBool("Maximized", true);
    store.WriteInteger("FormLeft", Left);
    store.WriteInteger("FormTop", Top);
    store.WriteInteger("FormWidth", Width);
    store.WriteInteger("FormHeight", Height);
}

void TFormPlacement::StorePlacement(const std::optional<TWindowRect>& restored, bool maximized) {
    // Clears Maximized too, so IsPlacementValid is false and no stale state is left.
    if (!restored) {
        *this = TFormPlacement();
        return;
    }
    Left = restored->Left;
    Top = restored->Top;
    Width = std::abs(restored->Right - restored->Left);
    Height = std::abs(restored->Bottom - restored->Top);
    Maximized = maximized;
}

void KeepOnScreen(TWindowBounds& bounds, bool visibleAndNormal) {
    if (!visibleAndNormal)
        return;
    // Width 300 at Left -280 ends at 20, so Left becomes -250 and the right edge 50.
    if (bounds.Left + bounds.Width < MinimumVisibleWidth)
        bounds.Left = MinimumVisibleWidth - bounds.Width;
    if (bounds.Top < HighestTop)
        bounds.Top = HighestTop;
}

} // namespace quillery
