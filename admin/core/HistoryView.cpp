/*
 * Builds the data behind the history tree: one node per shown group, each holding its shown
 * events. Groups keep the order of history.Get, and the nodes carry positions in the unfiltered
 * history, so a picked node can be traced back to its source even when rows were left out.
 */
#include "admin/core/HistoryView.h"

#include "util/LocaleDateTime.h"

namespace quillery {

std::vector<THistoryGroupNode> HistoryView(TInvHistory& history, const THistorySettings& settings,
                                           TDeviceClassTable& classes) {
    const bool filtered = settings.Filters.ForHistoryDisplaying;
    // Without filtering the flags are never read, so stale ones do no harm.
    if (filtered)
        history.UpdateCanDisplay(settings, classes);
    std::vector<THistoryGroupNode> nodes;
    for (std::size_t g = 0; g < history.Count(); ++g) {
        const TInvEvents& group = history.Get(g);
        // A group passing this test is kept even if none of its events pass theirs.
        if (filtered && !group.CanDisplay)
            continue;
        THistoryGroupNode& node = nodes.emplace_back();
        node.Time = FormatLocaleDateTime(group.Time);
        node.Expanded = group.Expanded;
        node.Group = g;
        for (std::size_t e = 0; e < group.Count(); ++e) {
            const TInvEvent& event = group.Get(e);
            if (!filtered || event.CanDisplay)
                node.Events.push_back(
                    {event.GetCaption(), event.GetIcon(classes), event.EventType, e});
        }
    }
    return nodes;
}

bool EventColour(std::int32_t eventType, TRgbColour& colour) {
    switch (eventType) {
    case InvEventAdded:
        colour = {0, 96, 0};
        return true;
    case InvEventRemoved:
        colour = {128, 0, 0};
        return true;
    case InvEventChanged:
        colour = {0, 0, 128};
        return true;
    default:
        return false;
    }
}

} // namespace quillery
