/*
 * Compares two inventories of a computer field by field and collects each difference as an event
 * in a fresh group. Single texts give a changed event, while processors, devices and software give
 * removed and added ones. A group with events goes to the front of the history, is mailed if the
 * settings allow it, and only then is the history trimmed. The inventories are only read; the
 * history and the new group's display flags are what changes.
 */
#include "database/history/InventoryCompare.h"

#include "database/history/HistoryDiskSpace.h"
#include "util/StringUtils.h"

#include <cstdlib>
#include <deque>
#include <unordered_map>
#include <unordered_set>

namespace quillery {

namespace {

// Classes are matched by address, so the inventory must refer to the same class table as the
// comparison; an equal class from another table is not found.
const TNameList* DeviceNames(const TInventory& inventory, const TDeviceClass& deviceClass) {
    for (const auto& entry : inventory.DeviceClasses)
        if (entry->DeviceClass == &deviceClass)
            return &entry->Devices;
    return nullptr;
}

void CompareTexts(const std::string& stored, const std::string& arrived, std::int32_t source,
                  TInvEvents& group) {
    if (stored != arrived)
        group.AddNew(InvEventChanged, source, stored, arrived, "");
}

void CompareDiskTotals(const TInventory& stored, const TInventory& arrived, TInvEvents& group) {
    const std::int64_t storedTotal = stored.TotalSize();
    const std::int64_t arrivedTotal = arrived.TotalSize();
    // A compressed drive on either side suppresses the disk event altogether, however far the
    // totals are apart.
    if (storedTotal == arrivedTotal || stored.HasCompressedDrive() || arrived.HasCompressedDrive())
        return;
    // The formatted texts are compared again, so totals that differ in bytes but read the same
    // give no event.
    CompareTexts(DiskSpaceText(storedTotal), DiskSpaceText(arrivedTotal), InvSourceSpace, group);
}

bool SameProcessor(const TProcessor& a, const TProcessor& b, std::int32_t tolerance) {
    // A property missing on either side counts as agreeing. The tolerance itself is excluded: with
    // 20, speeds of 3000 and 3019 agree but 3000 and 3020 do not. Widening before the subtraction
    // keeps the difference from overflowing.
    const bool speedsAgree =
        !a.HasSpeed || !b.HasSpeed ||
        std::llabs(static_cast<long long>(a.Speed) - static_cast<long long>(b.Speed)) < tolerance;
    const bool namesAgree = !a.HasName || !b.HasName || a.Name == b.Name;
    const bool serialsAgree = !a.HasSerial || !b.HasSerial || a.Serial == b.Serial;
    return speedsAgree && namesAgree && serialsAgree && a.Count == b.Count;
}

void CompareProcessors(const TInventory& stored, const TInventory& arrived, std::int32_t tolerance,
                       TInvEvents& group) {
    if (!stored.Processor.Valid || !arrived.Processor.Valid ||
        SameProcessor(stored.Processor, arrived.Processor, tolerance))
        return;
    // A replaced processor is recorded as a removal and an addition under the "Processor" class,
    // like any other device, not as a changed event.
    group.AddNew(InvEventRemoved, InvSourceHardware, stored.ProcessorText(), "", "Processor");
    group.AddNew(InvEventAdded, InvSourceHardware, "", arrived.ProcessorText(), "Processor");
}

// Matches each stored name to the first still unmatched arrived name equal ignoring case;
// the leftovers of both sides become events.
void CompareDevices(const std::string& classIdentifier, const TNameList* stored,
                    const TNameList* arrived, TInvEvents& group) {
    // A missing list counts as empty, so every device on the other side becomes an event.
    const std::size_t storedCount = stored ? stored->Count() : 0;
    const std::size_t arrivedCount = arrived ? arrived->Count() : 0;
    std::unordered_map<std::string, std::deque<std::size_t>> unmatchedArrived;
    for (std::size_t i = 0; i < arrivedCount; ++i)
        unmatchedArrived[LowerCase(arrived->Get(i))].push_back(i);

    std::vector<bool> arrivedMatched(arrivedCount, false);
    std::vector<std::size_t> removed;
    // Each arrived entry can be used up once, so duplicates are counted. Stored "Disk", "disk",
    // "Fan" against arrived "DISK", "Card" pairs the first "Disk" with "DISK"; "disk" and "Fan"
    // are removed and "Card" is added.
    for (std::size_t i = 0; i < storedCount; ++i) {
        auto candidates = unmatchedArrived.find(LowerCase(stored->Get(i)));
        if (candidates == unmatchedArrived.end() || candidates->second.empty()) {
            removed.push_back(i);
            continue;
        }
        arrivedMatched[candidates->second.front()] = true;
        candidates->second.pop_front();
    }
    for (std::size_t i : removed)
        group.AddNew(InvEventRemoved, InvSourceHardware, stored->Get(i), "", classIdentifier);
    for (std::size_t i = 0; i < arrivedCount; ++i)
        if (!arrivedMatched[i])
            group.AddNew(InvEventAdded, InvSourceHardware, "", arrived->Get(i), classIdentifier);
}

// The views point into the inventory's own names, so the set must not outlive it or see its
// software list modified.
std::unordered_set<std::string_view> SoftwareNames(const TInventory& inventory) {
    std::unordered_set<std::string_view> names;
    for (const TSoftware& software : inventory.Software)
        names.insert(software.Name);
    return names;
}

void CompareSoftware(const TInventory& stored, const TInventory& arrived, TInvEvents& group) {
    // Names are compared exactly, case included, and only for presence: one entry against two of
    // the same name gives no event.
    const auto storedNames = SoftwareNames(stored);
    const auto arrivedNames = SoftwareNames(arrived);
    for (const TSoftware& software : stored.Software)
        if (!arrivedNames.contains(software.Name))
            group.AddNew(InvEventRemoved, InvSourceSoftware, software.Name, "", "");
    for (const TSoftware& software : arrived.Software)
        if (!storedNames.contains(software.Name))
            group.AddNew(InvEventAdded, InvSourceSoftware, "", software.Name, "");
}

void Notify(TInvEvents& group, const std::string& hostName, const TCompareContext& context) {
    const TNotificationSettings& notification = *context.Notification;
    if (!notification.Accept || !notification.SendEMail)
        return;
    // The filter decides only whether a mail goes out: one displayable event is enough, and the
    // mail then covers the whole group.
    if (context.Settings->Filters.ForEmailNotification &&
        !group.UpdateCanDisplay(*context.Settings, *context.Classes))
        return;
    group.SendEmail(hostName, notification, *context.Classes);
}

} // namespace

TInvEvents* CompareInventories(const TInventory& stored, const TInventory& arrived,
                               TInvHistory& history, const TCompareContext& context) {
    auto group = std::make_unique<TInvEvents>();
    // The user name is compared ignoring case; the texts after it must match exactly.
    if (!SameText(stored.UserName, arrived.UserName))
        group->AddNew(InvEventChanged, InvSourceUserName, stored.UserName, arrived.UserName, "");
    CompareTexts(stored.IPAddresses, arrived.IPAddresses, InvSourceIP, *group);
    CompareTexts(stored.MACAddresses, arrived.MACAddresses, InvSourceMAC, *group);
    CompareTexts(stored.WindowsName, arrived.WindowsName, InvSourceWindows, *group);
    CompareDiskTotals(stored, arrived, *group);
    CompareProcessors(stored, arrived, context.Settings->PossibleProcessorError, *group);
    // The processor was compared above with its tolerance; taking it again as a plain device list
    // could record it twice.
    for (const TDeviceClass& deviceClass : *context.Classes)
        if (deviceClass.Identifier != "Processor")
            CompareDevices(deviceClass.Identifier, DeviceNames(stored, deviceClass),
                           DeviceNames(arrived, deviceClass), *group);
    CompareSoftware(stored, arrived, *group);

    if (group->Count() == 0)
        return nullptr;
    group->Time = context.Now;
    TInvEvents& inserted = history.Insert(0, std::move(group));
    // Mailing must come before trimming, because a limit of 0 or less deletes the new group and
    // would leave this reference dangling.
    Notify(inserted, stored.HostName, context);
    // A record that stays in memory receives report after report; it keeps no more groups
    // than configured, as a record read from its file does.
    history.DeleteOld(context.Settings->NumberOfEventsToRemember);
    // Trimming removes groups from the back, so if any group is left, the new one at the front is
    // among them.
    return history.Count() > 0 ? &inserted : nullptr;
}

} // namespace quillery
