/*
 * Makes the text of the list page and the file names that link it to the computers' pages.
 * ComputersPageText sorts the computers into departments and strings the template's parts
 * together, calling ComputerSubitem for each computer. The links take their names from
 * ComputerPageName, so whoever saves a computer's page must use it too, or the links miss the
 * file.
 */
#include "reports/web/WebSitePages.h"

#include "reports/templates/HtmlQuote.h"
#include "reports/templates/TemplateTokens.h"
#include "util/StringUtils.h"

#include <cstddef>

namespace quillery {

namespace {

constexpr std::string_view ComputerToken = "%COMPUTER%";
constexpr std::string_view PageExtension = ".htm";

std::string DepartmentPart(std::string_view part, const std::string& department) {
    return FillTokens(part, {{"DEPARTMENT", HtmlQuote(department)}});
}

} // namespace

std::string ComputerPageName(std::string_view hostName) {
    std::string name = std::string(hostName) + std::string(PageExtension);
    // The comparison ignores ASCII letter case: "index" gives "index.htm", which matches
    // "Index.htm", so the page becomes "index (computer).htm".
    if (SameTextAscii(name, IndexPageName) || SameTextAscii(name, ComputersPageName))
        name = std::string(hostName) + " (computer)" + std::string(PageExtension);
    return name;
}

std::string ComputerSubitem(std::string_view subitem, std::string_view hostName) {
    const std::string link = PercentEncode(ComputerPageName(hostName));
    const std::string quoted = HtmlQuote(hostName);
    std::string text;
    text.reserve(subitem.size() + 2 * link.size());
    // Copies the text between the tokens and never rescans what it inserted, so a host name that
    // contains the token is not filled again. For PC1, "%COMPUTER%.htm|%COMPUTER%" becomes
    // "PC1.htm|PC1".
    for (std::size_t start = 0;;) {
        const std::size_t at = subitem.find(ComputerToken, start);
        text.append(subitem.substr(start, at == std::string_view::npos ? at : at - start));
        if (at == std::string_view::npos)
            return text;
        start = at + ComputerToken.size();
        if (subitem.substr(start, PageExtension.size()) == PageExtension) {
            text += link;
            start += PageExtension.size();
        } else {
            text += quoted;
        }
    }
}

std::string ComputersPageText(const TParsedTemplate& parts,
                              const std::vector<TInventoryData*>& computers,
                              const TDepartments& departments) {
    // Each computer's department (its 1-based place, 0 for none) is looked up once.
    std::vector<std::vector<const TInventoryData*>> byDepartment(departments.Count() + 1);
    for (const TInventoryData* computer : computers) {
        // Slot 0 holds the computers of no department and slot i + 1 those of departments.Get(i),
        // so the place must lie between 0 and Count(); the index is not checked here.
        const int place = departments.GetSQL_ID(computer->Inventory->HostName);
        byDepartment[static_cast<std::size_t>(place)].push_back(computer);
    }
    std::string text = parts.Header;
    const auto appendComputers = [&](const std::vector<const TInventoryData*>& list) {
        for (const TInventoryData* computer : list)
            text += ComputerSubitem(parts.Subitem, computer->Inventory->HostName);
    };
    appendComputers(byDepartment[0]);
    // A department without computers still gets its head and tail.
    for (std::size_t i = 0; i < departments.Count(); ++i) {
        const std::string& name = departments.Get(i).Name;
        text += DepartmentPart(parts.ItemHead, name);
        appendComputers(byDepartment[i + 1]);
        text += DepartmentPart(parts.ItemTail, name);
    }
    text += parts.Footer;
    return text;
}

} // namespace quillery
