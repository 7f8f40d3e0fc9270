/*
 * Prepares the software entries for display without changing them. SoftwareListOrder sorts
 * positions, so a list row leads back to its entry; SoftwareDetail copies one entry's fields and
 * derives the label and button from its home page.
 */
#include "admin/core/SoftwareDetail.h"

#include "util/StringUtils.h"

#include <algorithm>
#include <numeric>

namespace quillery {

std::vector<std::size_t> SoftwareListOrder(const std::vector<TSoftware>& software) {
    std::vector<std::size_t> order(software.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // The names "b", "A", "a" give the order 1, 2, 0.
    std::stable_sort(order.begin(), order.end(), [&software](std::size_t a, std::size_t b) {
        return CompareText(software[a].Name, software[b].Name) < 0;
    });
    return order;
}

bool OpensAsWebPage(const std::string& homePage) {
    const std::string lower = LowerCase(homePage);
    return lower.starts_with("http:") || lower.starts_with("https:") || lower.starts_with("www.");
}

namespace {

bool IsShortcutFile(const std::string& text) {
    // The extension begins at the last dot after the last folder separator.
    const std::size_t dot = text.find_last_of(".\\/:");
    // For "C:\a.lnk\b" the last match is the backslash, so the folder's ending does not count.
    return dot != std::string::npos && text[dot] == '.' && LowerCase(text.substr(dot)) == ".lnk";
}

} // namespace

TSoftwareDetail SoftwareDetail(const TSoftware* software) {
    TSoftwareDetail detail;
    // Without an entry the texts stay empty and "Go" is visible but disabled.
    if (software) {
        detail.Name = software->Name;
        detail.Version = software->Version;
        detail.Developer = software->Developer;
        detail.HomePage = software->HomePage;
        detail.GoEnabled = OpensAsWebPage(software->HomePage);
    }
    if (IsShortcutFile(detail.HomePage)) {
        detail.HomePageLabelKey = "ShortCut";
        detail.GoVisible = false;
    }
    return detail;
}

} // namespace quillery
