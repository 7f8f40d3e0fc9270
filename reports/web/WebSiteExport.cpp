/*
 * Writes the inventory as static web pages: templates are read and filled in memory, then the
 * finished texts are saved for publishing. WriteWebSite loads the records, reads the templates it
 * needs and only then writes, first the start and list pages when asked, then one computer's page
 * or all of them in batches. Failures travel back as a Result holding the text; only
 * ExportToWebSite shows it, so callers of the other two entry points decide what to do with it.
 * ReadListTemplates and WriteListPages serve both the full export and the list-only update.
 */
#include "reports/web/WebSiteExport.h"

#include "database/departments/Departments.h"
#include "database/records/InventoryDatas.h"
#include "database/records/InventoryLoading.h"
#include "engine/files/HostFileName.h"
#include "engine/files/MyFile.h"
#include "localization/MessageFormat.h"
#include "reports/html/ComputerReport.h"
#include "reports/templates/InventoryError.h"
#include "reports/templates/TemplateFile.h"
#include "reports/web/WebSitePages.h"
#include "util/MessageLookup.h"

#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace quillery {

namespace {

constexpr std::string_view IndexTemplate = "Templates\\Index.htm";
constexpr std::string_view ComputersTemplate = "Templates\\Computers.htm";
constexpr std::string_view ComputerTemplate = "Templates\\Computer.htm";
// Pages held in memory at once while every computer's is written: one flush of the disk each.
constexpr std::size_t PagesPerFlush = 256;

TError Failure(std::string text) {
    return TError{0, std::move(text)};
}

std::string UnableToCreateText(std::string_view path) {
    return FormatText(MessageOr("UnableToCreateFile", "Unable to create file\r\n%s"), {path});
}

// Both "site" and "site/" give "site/Index.htm". An empty folder gets no slash, which would turn
// the name into a path from the root.
std::string InFolder(const std::string& folder, std::string_view name) {
    std::string path = folder;
    if (!path.empty() && path.back() != '/' && path.back() != '\\')
        path += '/';
    return path + std::string(name);
}

Result<std::string> ReadTemplate(std::string_view name) {
    std::optional<std::string> text = ReadTemplateBytes(name);
    if (!text)
        return Failure(UnableToOpenTemplateText(name));
    return ReplaceEncoding(*text);
}

Result<TParsedTemplate> ReadListTemplate(std::string_view name) {
    std::optional<std::string> text = ReadTemplateLines(name);
    if (!text)
        return Failure(UnableToOpenTemplateText(name));
    return CutTemplate(ReplaceEncoding(*text), name);
}

// Saves the pages together, readable by the web server that serves them; the first one that could
// not be saved names the failure.
Result<void> SavePages(std::vector<TGroupedFile>& pages) {
    // The outcome of each page is read from its own Result. An empty batch counts as success.
    SaveFilesSafely(pages);
    for (const TGroupedFile& page : pages)
        if (page.Result != TSaveResult::Saved)
            return Failure(UnableToCreateText(page.Path));
    return {};
}

// A computer's page in the batch, or the failure of one whose host name names no file (the
// batch before it is saved first, so failures come in list order).
Result<void> AddComputerPage(std::vector<TGroupedFile>& pages, const std::string& folder,
                             const std::string& pageTemplate, const std::string& date,
                             const TInventoryData& record) {
    const std::string& hostName = record.Inventory->HostName;
    if (!IsUsableHostFileName(hostName)) {
        // The pages waiting in the batch come earlier in the list, so they are saved first, and a
        // failure among them is returned instead of this one. They are then cleared, as the caller
        // would otherwise save them again.
        const Result<void> saved = SavePages(pages);
        pages.clear();
        return saved ? Failure(UnableToCreateText(InFolder(folder, hostName + ".htm"))) : saved;
    }
    pages.push_back({InFolder(folder, ComputerPageName(hostName)),
                     RenderComputerReport(pageTemplate, ComputerReportFields(record, date),
                                          ComputerReportSoftware(record)),
                     TFileAccess::Published});
    return {};
}

Result<void> WriteComputerPage(const std::string& folder, const TInventoryData& record,
                               const std::string& pageTemplate) {
    const std::string& hostName = record.Inventory->HostName;
    // For an unusable host name the path only serves the failure text: the test below stops before
    // anything is rendered or saved.
    const std::string path = InFolder(
        folder, IsUsableHostFileName(hostName) ? ComputerPageName(hostName) : hostName + ".htm");
    if (!IsUsableHostFileName(hostName) ||
        SaveFileSafely(path,
                       RenderComputerReport(pageTemplate,
                                            ComputerReportFields(record, ComputerReportDate()),
                                            ComputerReportSoftware(record)),
                       TFileAccess::Published) != TSaveResult::Saved)
        return Failure(UnableToCreateText(path));
    return {};
}

// Every computer's page in list order, a batch of them to each flush of the disk; every page
// is tried and the first failure kept.
Result<void> WriteEveryComputerPage(const std::string& folder, const std::string& pageTemplate) {
    // Taken once, so that every page of the run bears the same date.
    const std::string date = ComputerReportDate();
    std::vector<TGroupedFile> pages;
    Result<void> first;
    // A success never replaces anything, and once first holds a failure, later ones are dropped.
    const auto keepFirst = [&first](Result<void> result) {
        if (first && !result)
            first = std::move(result);
    };
    for (const auto& record : InventoryDatas()) {
        keepFirst(AddComputerPage(pages, folder, pageTemplate, date, *record));
        // A call adds at most one page, so the size cannot jump past the limit. With 600 computers
        // of usable names, two batches of 256 are saved here and the last 88 after the loop.
        if (pages.size() == PagesPerFlush) {
            keepFirst(SavePages(pages));
            pages.clear();
        }
    }
    keepFirst(SavePages(pages));
    return first;
}

// Both list templates together, read before either page is written, so a missing second template
// leaves the start page as it was.
struct TListTemplates {
    std::string Index;
    TParsedTemplate Computers;
};

Result<TListTemplates> ReadListTemplates() {
    Result<std::string> index = ReadTemplate(IndexTemplate);
    if (!index)
        return index.Error();
    Result<TParsedTemplate> computers = ReadListTemplate(ComputersTemplate);
    if (!computers)
        return computers.Error();
    return TListTemplates{std::move(index.Value()), std::move(computers.Value())};
}

// The start page is the text of its template as ReadTemplate returned it, with no fields filled
// from the records. The list page is tried only once the start page is saved.
Result<void> WriteListPages(const std::string& folder, const TListTemplates& lists) {
    const std::string indexPath = InFolder(folder, IndexPageName);
    if (SaveFileSafely(indexPath, lists.Index, TFileAccess::Published) != TSaveResult::Saved)
        return Failure(UnableToCreateText(indexPath));
    const std::string listPath = InFolder(folder, ComputersPageName);
    const std::string listText =
        ComputersPageText(lists.Computers, InventoryDatas().SortedByName(), Departments());
    if (SaveFileSafely(listPath, listText, TFileAccess::Published) != TSaveResult::Saved)
        return Failure(UnableToCreateText(listPath));
    return {};
}

} // namespace

Result<void> WriteWebSite(const std::string& folder, bool full, TInventoryData* computer) {
    LoadInventoryDatas();
    // Read ahead of the list pages, so a missing computer template stops the run with nothing
    // written.
    const Result<std::string> pageTemplate = ReadTemplate(ComputerTemplate);
    if (!pageTemplate)
        return pageTemplate.Error();
    if (full) {
        const Result<TListTemplates> lists = ReadListTemplates();
        if (!lists)
            return lists.Error();
        // A failure here ends the run before a computer's page is tried.
        if (const Result<void> written = WriteListPages(folder, lists.Value()); !written)
            return written;
    }
    return computer ? WriteComputerPage(folder, *computer, pageTemplate.Value())
                    : WriteEveryComputerPage(folder, pageTemplate.Value());
}

Result<void> WriteWebListPages(const std::string& folder) {
    LoadInventoryDatas();
    const Result<TListTemplates> lists = ReadListTemplates();
    if (!lists)
        return lists.Error();
    return WriteListPages(folder, lists.Value());
}

bool ExportToWebSite(const std::string& folder, bool full, TInventoryData* computer) {
    const Result<void> written = WriteWebSite(folder, full, computer);
    if (!written)
        ShowInventoryError(written.Error().Text);
    return static_cast<bool>(written);
}

} // namespace quillery
