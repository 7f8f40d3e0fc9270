// The history page without widgets: the groups and events the history tree shows, filtered by
// the history filters when they apply to the display, and the colour of each event type.
#pragma once

#include "database/history/InvHistory.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace quillery {

struct THistoryEventNode {
    std::string Caption;
    std::int32_t Image = -1;
    std::int32_t EventType = InvEventAdded;
    // The event's position in its group.
    std::size_t Event = 0;
};

struct THistoryGroupNode {
    // The group's time in the locale's date and time form.
    std::string Time;
    bool Expanded = true;
    // The group's position in the history.
    std::size_t Group = 0;
    std::vector<THistoryEventNode> Events;
};

// Newest group first. With "ForHistoryDisplaying" the display flags are recomputed first and
// only displayable groups and events are shown.
std::vector<THistoryGroupNode> HistoryView(TInvHistory& history,
                                           const THistorySettings& settings = HistorySettings(),
                                           TDeviceClassTable& classes = DeviceClassTable());

struct TRgbColour {
    int Red = 0;
    int Green = 0;
    int Blue = 0;
    bool operator==(const TRgbColour&) const = default;
};

// Added dark green, Removed dark red, Changed navy; false for any other type (normal colour).
bool EventColour(std::int32_t eventType, TRgbColour& colour);

} // namespace quillery
