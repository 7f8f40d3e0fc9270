// Turns the differences between a computer's stored inventory and a newly arrived one into a
// group of history events, and notifies the administrators of it.
#pragma once

#include "database/history/InvHistory.h"
#include "engine/Inventory.h"

namespace quillery {

// What a comparison needs besides the two inventories; the defaults are the process-wide ones.
struct TCompareContext {
    // The new group's Time (days since 1899-12-30, local time).
    double Now = 0;
    const THistorySettings* Settings = &HistorySettings();
    const TNotificationSettings* Notification = &NotificationSettings();
    // The table the inventories' device lists refer to.
    TDeviceClassTable* Classes = &DeviceClassTable();
};

// Records the differences as a new group at the front of the history, mails it when configured
// and trims the history to the configured number of groups; returns the group, or none when
// nothing differs or no group is kept.
TInvEvents* CompareInventories(const TInventory& stored, const TInventory& arrived,
                               TInvHistory& history,
                               const TCompareContext& context = TCompareContext());

} // namespace quillery
