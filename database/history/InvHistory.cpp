/*
 * Keeps a computer's change history as owned groups of owned events and works out which of them
 * are shown. UpdateCanDisplay passes from the history through each group to each event; the flags
 * it leaves are a snapshot, so it has to run again after the settings, the classes or the events
 * change. ForEachShown does so itself when given a filter. Groups sit in a vector with the newest
 * at index 0, an order DeleteOld relies on and callers of Insert and Add must keep.
 */
#include "database/history/InvHistory.h"

#include "database/history/HistoryMessages.h"

#include <algorithm>
#include <stdexcept>

namespace quillery {

namespace {
// Keyword, comment key and image of the non-hardware sources, indexed by source type.
struct TSourceText {
    std::string_view Keyword;
    std::string_view CommentKey;
    std::int32_t Icon;
};
// The row order must follow the InvSource constants: source type 4 reads the "Space" row. The
// hardware row supplies only its keyword, since the comment and icon of a hardware event come from
// its device class.
constexpr TSourceText SourceTexts[] = {
    {"UserName", "TXTUserName", 21}, {"Windows", "TXTWindowsName", 22},
    {"IP", "TXTIPAddresses", 23},    {"MAC", "TXTMACAddresses", 24},
    {"Space", "TXTDiskTotal", 6},    {"Hardware", "", -1},
    {"Software", "TXTSoftware", 25}};

const TSourceText* SourceText(std::int32_t sourceType) {
    // Source types are plain integers, so the range is checked before indexing; -1 or 7 gives
    // null, which the callers turn into an empty text or icon -1.
    if (sourceType < 0 || sourceType >= static_cast<std::int32_t>(std::size(SourceTexts)))
        return nullptr;
    return &SourceTexts[sourceType];
}

bool SourceSwitch(const THistoryFilters& filters, std::int32_t sourceType) {
    switch (sourceType) {
    case InvSourceUserName:
        return filters.UserName;
    case InvSourceWindows:
        return filters.Windows;
    case InvSourceIP:
        return filters.IPAddresses;
    case InvSourceMAC:
        return filters.MACAddresses;
    case InvSourceSpace:
        return filters.TotalSpace;
    default:
        return false;
    }
}

// Compares addresses, not contents, so an equal copy of an item is not found.
template <typename T>
int IndexOfPointer(const std::vector<std::unique_ptr<T>>& items, const T* item) {
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i].get() == item)
            return static_cast<int>(i);
    return -1;
}
} // namespace

std::string SourceTypeToStr(std::int32_t sourceType) {
    const TSourceText* text = SourceText(sourceType);
    return text ? std::string(text->Keyword) : "";
}

const TDeviceClass* TInvEvent::DeviceClass(TDeviceClassTable& classes) const {
    // The alias rule of the lookup would let an empty name match the first class with aliases,
    // so an event without a class finds none.
    return HardWareClass.empty() ? nullptr : classes.FindClassByName(HardWareClass);
}

// A change from A to B reads "A" <=> "B", quotes included; an added or removed event gives just
// its new or old value.
std::string TInvEvent::GetCaption() const {
    switch (EventType) {
    case InvEventAdded:
        return NewValue;
    case InvEventRemoved:
        return OldValue;
    case InvEventChanged:
        return "\"" + OldValue + "\" <=> \"" + NewValue + "\"";
    default:
        return "";
    }
}

std::string TInvEvent::GetTypeComment(TDeviceClassTable& classes) const {
    if (SourceType == InvSourceHardware) {
        const TDeviceClass* deviceClass = DeviceClass(classes);
        return deviceClass ? deviceClass->Caption : "";
    }
    const TSourceText* text = SourceText(SourceType);
    return text ? HistoryMessage(text->CommentKey) : "";
}

std::int32_t TInvEvent::GetIcon(TDeviceClassTable& classes) const {
    if (SourceType == InvSourceHardware) {
        const TDeviceClass* deviceClass = DeviceClass(classes);
        return deviceClass ? deviceClass->ImageIndex : -1;
    }
    const TSourceText* text = SourceText(SourceType);
    return text ? text->Icon : -1;
}

void TInvEvent::UpdateCanDisplay(const THistorySettings& settings, TDeviceClassTable& classes) {
    const THistoryFilters& filters = settings.Filters;
    switch (SourceType) {
    case InvSourceHardware: {
        const TDeviceClass* deviceClass = DeviceClass(classes);
        // Both values are checked, so an excepted name hides the event whether the device came or
        // went. An unregistered class hides it as well.
        CanDisplay = deviceClass && deviceClass->InHistory &&
                     !filters.HWExceptions.Contains(OldValue) &&
                     !filters.HWExceptions.Contains(NewValue);
        break;
    }
    case InvSourceSoftware:
        // Only added and removed software can be shown; a changed event fails both branches. The
        // undesirable-software check can then only narrow the result, using the value that holds
        // the name for this event type.
        CanDisplay =
            filters.Software && ((EventType == InvEventAdded && filters.Installations) ||
                                 (EventType == InvEventRemoved && filters.Uninstallations));
        if (CanDisplay && filters.OnlyUndesirableSoftware)
            CanDisplay = IsSoftwareBad(EventType == InvEventAdded ? NewValue : OldValue,
                                       settings.BadSoftware);
        break;
    default:
        // The remaining sources each depend on one switch whatever the event type, and an unknown
        // source type is hidden.
        CanDisplay = SourceSwitch(filters, SourceType);
        break;
    }
}

TInvEvent& TInvEvents::Add(std::unique_ptr<TInvEvent> event) {
    if (!event)
        throw std::invalid_argument("TInvEvents::Add: no event");
    Events.push_back(std::move(event));
    return *Events.back();
}

int TInvEvents::IndexOf(const TInvEvent* event) const {
    return IndexOfPointer(Events, event);
}

TInvEvent& TInvEvents::AddNew(std::int32_t eventType, std::int32_t sourceType, std::string oldValue,
                              std::string newValue, std::string hardWareClass) {
    auto event = std::make_unique<TInvEvent>();
    event->EventType = eventType;
    event->SourceType = sourceType;
    event->OldValue = std::move(oldValue);
    event->NewValue = std::move(newValue);
    event->HardWareClass = std::move(hardWareClass);
    return Add(std::move(event));
}

bool TInvEvents::UpdateCanDisplay(const THistorySettings& settings, TDeviceClassTable& classes) {
    CanDisplay = false;
    for (const auto& event : Events) {
        // The event is updated before the flags are joined, so every event is refreshed even when
        // an earlier one has already made the group displayable.
        event->UpdateCanDisplay(settings, classes);
        CanDisplay = CanDisplay || event->CanDisplay;
    }
    return CanDisplay;
}

void TInvEvents::SendEmail(std::string_view hostName, const TNotificationSettings& notification,
                           TDeviceClassTable& classes) const {
    if (!notification.Sender)
        return;
    // The whole group is passed on, hidden events included; CanDisplay is not consulted here.
    notification.Sender->Send(ComposeHistoryMail(*this, hostName, notification.Emails, classes));
}

TInvEvents& TInvHistory::Add(std::unique_ptr<TInvEvents> group) {
    return Insert(Groups.size(), std::move(group));
}

TInvEvents& TInvHistory::Insert(std::size_t index, std::unique_ptr<TInvEvents> group) {
    if (!group)
        throw std::invalid_argument("TInvHistory::Insert: no group");
    if (index > Groups.size())
        throw std::out_of_range("TInvHistory::Insert: index beyond the end");
    // The reference is to the group itself, not to its slot in the vector, so it survives later
    // insertions and ends only when the group is deleted.
    return **Groups.insert(Groups.begin() + static_cast<std::ptrdiff_t>(index), std::move(group));
}

int TInvHistory::IndexOf(const TInvEvents* group) const {
    return IndexOfPointer(Groups, group);
}

void TInvHistory::FreeAndDel(std::size_t index) {
    if (index >= Groups.size())
        throw std::out_of_range("TInvHistory::FreeAndDel: no such group");
    Groups.erase(Groups.begin() + static_cast<std::ptrdiff_t>(index));
}

void TInvHistory::DeleteOld(std::int32_t limit) {
    // A negative limit would turn into a huge unsigned number, so it becomes 0 first. With 12
    // groups and a limit of 10, indexes 10 and 11, the two oldest, are erased.
    const std::size_t keep = limit > 0 ? static_cast<std::size_t>(limit) : 0;
    if (Groups.size() > keep)
        Groups.erase(Groups.begin() + static_cast<std::ptrdiff_t>(keep), Groups.end());
}

void TInvHistory::UpdateCanDisplay(const THistorySettings& settings, TDeviceClassTable& classes) {
    for (const auto& group : Groups)
        group->UpdateCanDisplay(settings, classes);
}

// Without a filter the flags are neither computed nor consulted. onGroup may be empty, whereas
// onEvent is called unchecked and must be set whenever an event can be reached.
void TInvHistory::ForEachShown(
    const THistorySettings* filter, TDeviceClassTable& classes,
    const std::function<void(const TInvEvents&)>& onGroup,
    const std::function<void(const TInvEvents&, const TInvEvent&)>& onEvent) {
    if (filter)
        UpdateCanDisplay(*filter, classes);
    for (const auto& group : Groups) {
        if (filter && !group->CanDisplay)
            continue;
        if (onGroup)
            onGroup(*group);
        for (const auto& event : *group)
            if (!filter || event->CanDisplay)
                onEvent(*group, *event);
    }
}

} // namespace quillery
