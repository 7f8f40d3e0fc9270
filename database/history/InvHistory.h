// The change history of one computer: events (one difference each), grouped per comparison,
// groups newest first; which events are displayable; the notification of a group.
#pragma once

#include "database/history/HistoryMail.h"
#include "database/history/HistorySettings.h"
#include "engine/DeviceClasses.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace quillery {

// EventType values.
inline constexpr std::int32_t InvEventAdded = 0;
inline constexpr std::int32_t InvEventRemoved = 1;
inline constexpr std::int32_t InvEventChanged = 2;

// SourceType values.
inline constexpr std::int32_t InvSourceUserName = 0;
inline constexpr std::int32_t InvSourceWindows = 1;
inline constexpr std::int32_t InvSourceIP = 2;
inline constexpr std::int32_t InvSourceMAC = 3;
inline constexpr std::int32_t InvSourceSpace = 4;
inline constexpr std::int32_t InvSourceHardware = 5;
inline constexpr std::int32_t InvSourceSoftware = 6;

// The keyword of a source type ("UserName" ... "Software"); empty for any other value.
std::string SourceTypeToStr(std::int32_t sourceType);

struct TInvEvent {
    std::int32_t EventType = InvEventAdded;
    std::int32_t SourceType = InvSourceUserName;
    // The device class identifier of a hardware event; else empty.
    std::string HardWareClass;
    std::string OldValue;
    std::string NewValue;
    // Computed by UpdateCanDisplay; never stored.
    bool CanDisplay = false;

    std::string GetCaption() const;
    // The registered class the event names; none for another event or an unknown class.
    const TDeviceClass* DeviceClass(TDeviceClassTable& classes = DeviceClassTable()) const;
    std::string GetTypeComment(TDeviceClassTable& classes = DeviceClassTable()) const;
    std::int32_t GetIcon(TDeviceClassTable& classes = DeviceClassTable()) const;
    void UpdateCanDisplay(const THistorySettings& settings = HistorySettings(),
                          TDeviceClassTable& classes = DeviceClassTable());
};

// The events of one comparison.
class TInvEvents {
public:
    // Date-time of the comparison (days since 1899-12-30, local time).
    double Time = 0;
    // View state of the history tree; never stored.
    bool Expanded = true;
    // At least one event is displayable; set by UpdateCanDisplay.
    bool CanDisplay = false;

    std::size_t Count() const { return Events.size(); }
    TInvEvent& Get(std::size_t index) { return *Events.at(index); }
    const TInvEvent& Get(std::size_t index) const { return *Events.at(index); }
    TInvEvent& Add(std::unique_ptr<TInvEvent> event);
    // Index of this very event, or -1.
    int IndexOf(const TInvEvent* event) const;
    void Clear() { Events.clear(); }
    TInvEvent& AddNew(std::int32_t eventType, std::int32_t sourceType, std::string oldValue,
                      std::string newValue, std::string hardWareClass);

    // Recomputes every event's CanDisplay; the group's CanDisplay is returned.
    bool UpdateCanDisplay(const THistorySettings& settings = HistorySettings(),
                          TDeviceClassTable& classes = DeviceClassTable());

    // Composes the notification of every event and hands it to the sender of the settings
    // (nothing happens while it has none).
    void SendEmail(std::string_view hostName,
                   const TNotificationSettings& notification = NotificationSettings(),
                   TDeviceClassTable& classes = DeviceClassTable()) const;

    auto begin() const { return Events.begin(); }
    auto end() const { return Events.end(); }

private:
    std::vector<std::unique_ptr<TInvEvent>> Events;
};

// The groups of one computer, newest first.
class TInvHistory {
public:
    std::size_t Count() const { return Groups.size(); }
    TInvEvents& Get(std::size_t index) { return *Groups.at(index); }
    const TInvEvents& Get(std::size_t index) const { return *Groups.at(index); }
    TInvEvents& Add(std::unique_ptr<TInvEvents> group);
    // index may equal Count (append).
    TInvEvents& Insert(std::size_t index, std::unique_ptr<TInvEvents> group);
    int IndexOf(const TInvEvents* group) const;
    void Clear() { Groups.clear(); }
    void FreeAndDel(std::size_t index);

    // Drops the oldest groups while more than the limit remain; a limit of 0 or less empties it.
    void DeleteOld(std::int32_t limit = HistorySettings().NumberOfEventsToRemember);
    void UpdateCanDisplay(const THistorySettings& settings = HistorySettings(),
                          TDeviceClassTable& classes = DeviceClassTable());
    // The groups and, after each, its events as the exports write them: with a filter only those
    // that pass it (UpdateCanDisplay runs first), without one every group and event.
    void ForEachShown(const THistorySettings* filter, TDeviceClassTable& classes,
                      const std::function<void(const TInvEvents&)>& onGroup,
                      const std::function<void(const TInvEvents&, const TInvEvent&)>& onEvent);

    auto begin() const { return Groups.begin(); }
    auto end() const { return Groups.end(); }

private:
    std::vector<std::unique_ptr<TInvEvents>> Groups;
};

} // namespace quillery
