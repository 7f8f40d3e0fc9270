/*
 * Builds the list reports from a report set in two steps. The records are first flattened into
 * entries, one per name found on a computer; these are then grouped by name ignoring case and
 * written through the parts of the parsed template: header, one item per group with optional host
 * lines, footer. Entries hold views and not copies, so the records must outlive them. All parts
 * are filled from one vector of values, whose positions have to match the token lists.
 */
#include "reports/html/ListReport.h"

#include "database/history/HistorySettings.h"
#include "reports/templates/HtmlQuote.h"
#include "reports/templates/TemplateTokens.h"
#include "util/DateTimeText.h"
#include "util/LocaleDateTime.h"
#include "util/MessageLookup.h"
#include "util/UnicodeCase.h"

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <unordered_map>

namespace quillery {

namespace {

// Slots of the tokens each part of the template may carry.
enum TSlot { slReportName, slDate, slTotal, slName, slCount, slHostName };
// The three lists follow the order of TSlot and each longer one only adds at the end, so a slot
// means the same token in every part. A new token needs its slot and its place in the lists
// changed together.
const std::vector<std::string_view> HeaderTokens = {"REPORT_NAME", "DATE", "TOTAL"};
const std::vector<std::string_view> ItemTokens = {"REPORT_NAME", "DATE", "TOTAL", "NAME", "COUNT"};
const std::vector<std::string_view> SubitemTokens = {"REPORT_NAME", "DATE",  "TOTAL",
                                                     "NAME",        "COUNT", "HOST_NAME"};

std::string ClassCaption(const TDeviceClass& deviceClass) {
    return deviceClass.Caption.empty() ? deviceClass.Identifier : deviceClass.Caption;
}

// The entries in the order a stable sort by name ignoring case gives, as groups of equal names:
// each distinct name is folded once, the distinct names are ranked, and the entries are bucketed
// by rank in their own order.
std::vector<std::vector<std::uint32_t>> GroupEntries(const std::vector<TListEntry>& entries) {
    // For "Word", "excel", "WORD", "Word" the distinct names are numbered 0, 1, 2 and nameOf is 0,
    // 1, 2, 0. Sorting the folded keys ranks "excel" 0 and both spellings of "Word" 1, so the
    // groups are {1} and {0, 2, 3}. The map's keys are views into the entries, which stay
    // unchanged here.
    std::unordered_map<std::string_view, std::uint32_t> distinct;
    std::vector<std::string> keys;
    std::vector<std::uint32_t> nameOf(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // The number offered is the index the folded key gets in keys if the name is new; a name
        // seen before keeps its first number.
        auto [at, added] =
            distinct.try_emplace(entries[i].Name, static_cast<std::uint32_t>(keys.size()));
        if (added)
            keys.push_back(FoldUtf8(entries[i].Name));
        nameOf[i] = at->second;
    }
    std::vector<std::uint32_t> byKey(keys.size());
    std::iota(byKey.begin(), byKey.end(), 0u);
    // The sort need not be stable: equal keys get the same rank below, and the order within a
    // group comes from the last loop over the entries.
    std::sort(byKey.begin(), byKey.end(),
              [&keys](std::uint32_t a, std::uint32_t b) { return keys[a] < keys[b]; });
    std::vector<std::uint32_t> rank(keys.size());
    std::uint32_t groups = 0;
    for (std::size_t i = 0; i < byKey.size(); ++i) {
        if (i > 0 && keys[byKey[i]] != keys[byKey[i - 1]])
            ++groups;
        rank[byKey[i]] = groups;
    }
    // After the loop groups is the highest rank, hence one more group than that. Without entries
    // it is still 0, so the empty case is told apart by keys.
    std::vector<std::vector<std::uint32_t>> grouped(keys.empty() ? 0 : groups + 1);
    for (std::size_t i = 0; i < entries.size(); ++i)
        grouped[rank[nameOf[i]]].push_back(static_cast<std::uint32_t>(i));
    return grouped;
}

// The group's entries by host name ignoring case, stable.
void SortByHost(std::vector<std::uint32_t>& group, const std::vector<TListEntry>& entries) {
    // Each host name is folded once here instead of in every comparison. Entries of the same host
    // keep their order.
    std::vector<std::pair<std::string, std::uint32_t>> keyed;
    keyed.reserve(group.size());
    for (const std::uint32_t i : group)
        keyed.emplace_back(FoldUtf8(entries[i].HostName), i);
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 0; i < keyed.size(); ++i)
        group[i] = keyed[i].second;
}

} // namespace

std::vector<TListEntry> HardwareEntries(const TReportSet& records,
                                        const TDeviceClass& deviceClass) {
    std::vector<TListEntry> entries;
    for (const TInventoryData* record : records) {
        const TInventory& inventory = *record->Inventory;
        // A group matches by the class object itself or by an equal identifier, so a record tied
        // to another object for the same class is still counted. Groups without a class are passed
        // over.
        for (const auto& group : inventory.DeviceClasses)
            if (group->DeviceClass == &deviceClass ||
                (group->DeviceClass && group->DeviceClass->Identifier == deviceClass.Identifier))
                for (std::size_t i = 0; i < group->Devices.Count(); ++i)
                    entries.push_back({group->Devices.Get(i), inventory.HostName});
    }
    return entries;
}

std::vector<TListEntry> SoftwareEntries(const TReportSet& records, bool undesirableOnly) {
    std::vector<TListEntry> entries;
    // The filter covers the Windows name as well: with undesirableOnly it is listed only if
    // IsSoftwareBad accepts it.
    auto add = [&](const std::string& name, const std::string& host) {
        if (!undesirableOnly || IsSoftwareBad(name))
            entries.push_back({name, host});
    };
    for (const TInventoryData* record : records) {
        const TInventory& inventory = *record->Inventory;
        if (!inventory.WindowsName.empty())
            add(inventory.WindowsName, inventory.HostName);
        for (const TSoftware& software : inventory.Software)
            add(software.Name, inventory.HostName);
    }
    return entries;
}

std::string RenderListReport(const TParsedTemplate& parts, const std::vector<TListEntry>& entries,
                             bool withOwners, std::string_view reportName, std::string_view date) {
    const std::string quotedName = HtmlQuote(reportName);
    const std::string quotedDate = HtmlQuote(date);
    const std::string total = std::to_string(entries.size());
    // Holds views, so the strings behind a slot must live as long as a part that uses it is being
    // written. The last three slots are set per group or per host.
    std::vector<std::string_view> values = {quotedName, quotedDate, total, {}, {}, {}};

    // The patterns are made once, before the loops, as the item and subitem parts are written many
    // times with changing values.
    const TTokenPattern header(parts.Header, HeaderTokens);
    const TTokenPattern footer(parts.Footer, HeaderTokens);
    const TTokenPattern itemHead(parts.ItemHead, ItemTokens);
    const TTokenPattern itemTail(parts.ItemTail, ItemTokens);
    const TTokenPattern subitem(parts.Subitem, SubitemTokens);

    std::string text;
    header.AppendTo(text, values);
    // Quotes each host name once, however many groups it appears in. Growing an unordered_map does
    // not move its elements, so the view put into the host slot stays valid.
    std::unordered_map<std::string_view, std::string> quotedHosts;
    for (std::vector<std::uint32_t>& group : GroupEntries(entries)) {
        // Must be read before SortByHost reorders the group: the item is named after the first
        // entry in list order, not after the first host. A group has at least one entry, so
        // front() is valid.
        const std::string name = HtmlQuote(entries[group.front()].Name);
        const std::string count = std::to_string(group.size());
        values[slName] = name;
        values[slCount] = count;
        itemHead.AppendTo(text, values);
        if (withOwners) {
            SortByHost(group, entries);
            // One line per entry, not per host: a computer with two identical devices is listed
            // twice, in step with the count.
            for (const std::uint32_t i : group) {
                auto [at, added] = quotedHosts.try_emplace(entries[i].HostName);
                if (added)
                    at->second = HtmlQuote(entries[i].HostName);
                values[slHostName] = at->second;
                subitem.AppendTo(text, values);
            }
        }
        itemTail.AppendTo(text, values);
    }
    // The footer knows only the header's tokens. The name and count slots still point at the last
    // group's strings, which are gone by now, so those tokens must not be added to its list.
    footer.AppendTo(text, values);
    return text;
}

std::string ReportDateText() {
    return FormatLocaleDateTime(NowDateTime());
}

std::optional<std::string> GenerateReport(const TReportSet& records, bool byHardware,
                                          const TDeviceClass* deviceClass, bool withOwners,
                                          bool undesirableOnly) {
    const std::optional<TParsedTemplate> parts = ParseTemplate(ListReportTemplate);
    if (!parts)
        return std::nullopt;
    std::string reportName;
    std::vector<TListEntry> entries;
    // Asking for hardware without a class matches neither branch and gives a report with an empty
    // name, no items and a total of 0.
    if (byHardware && deviceClass) {
        reportName = ClassCaption(*deviceClass);
        entries = HardwareEntries(records, *deviceClass);
    } else if (!byHardware) {
        // The owners choice is looked at first: without owners the title is the total's, whatever
        // undesirableOnly says, though the entries are still filtered by it.
        reportName = !withOwners       ? MessageOr("SoftwareReportTotal", "Software Licenses Total")
                     : undesirableOnly ? MessageOr("BadSoftwareReport", "Undesirable Software")
                                       : MessageOr("SoftwareReportOwners", "Software Owners");
        entries = SoftwareEntries(records, undesirableOnly);
    }
    return RenderListReport(*parts, entries, withOwners, reportName, ReportDateText());
}

std::optional<std::string> GenerateHardwareReport(const TReportSet& records,
                                                  const TDeviceClass& deviceClass) {
    // The last argument has no effect here, as it is read only for software.
    return GenerateReport(records, true, &deviceClass, true, false);
}

std::optional<std::string> GenerateSoftwareReport(const TReportSet& records, bool withOwners,
                                                  bool undesirableOnly) {
    return GenerateReport(records, false, nullptr, withOwners, undesirableOnly);
}

} // namespace quillery
