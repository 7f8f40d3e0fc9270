// Where the main window stands between runs: its restored bounds and whether it is maximised,
// kept in the configuration's "Window" section, and the rule that keeps a window reachable.
#pragma once

#include "database/store/MyIniFile.h"

#include <cstdint>
#include <optional>

namespace quillery {

// A window's edges, as the platform reports its restored rectangle.
struct TWindowRect {
    std::int32_t Left = 0;
    std::int32_t Top = 0;
    std::int32_t Right = 0;
    std::int32_t Bottom = 0;
};

struct TWindowBounds {
    std::int32_t Left = 0;
    std::int32_t Top = 0;
    std::int32_t Width = 0;
    std::int32_t Height = 0;
};

// -1 means "not set".
struct TFormPlacement {
    std::int32_t Left = -1;
    std::int32_t Top = -1;
    std::int32_t Width = -1;
    std::int32_t Height = -1;
    bool Maximized = false;

    // Left and top set, width and height at least 1.
    bool IsPlacementValid() const;
    // From the current section of the store: "FormLeft", "FormTop", "FormWidth",
    // "FormHeight" (default -1) and "Maximized" (default false).
    void LoadPlacement(const TMyIniFile& store);
    // Into the current section: "Maximized" when true, then the four numbers.
    void SavePlacement(TMyIniFile& store) const;
    // From the window's restored rectangle (width and height as absolute differences) and its
    // state; without a rectangle (the platform call failed) the placement is "not set".
    void StorePlacement(const std::optional<TWindowRect>& restored, bool maximized);
    TWindowBounds Bounds() const { return {Left, Top, Width, Height}; }
    bool operator==(const TFormPlacement&) const = default;
};

// Moves a visible window in the normal state back so that at least 50 pixels of it lie right of
// the screen's left edge and its top is not above -16; other windows stay.
void KeepOnScreen(TWindowBounds& bounds, bool visibleAndNormal);

} // namespace quillery
