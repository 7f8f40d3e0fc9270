/*
 * Turns one computer's record into its report, choosing the way by the template's extension: flat
 * ODF forms go to the form code, Word templates are refused with a message, and everything else is
 * loaded as text and filled as HTML. The HTML path takes the software region out and leaves a
 * placeholder, fills the fields in the rest, and puts the repeated items back last, so software
 * names never pass through the field filling.
 */
#include "reports/html/ComputerReport.h"

#include "reports/html/ReportFile.h"
#include "reports/odf/ComputerForm.h"
#include "reports/templates/HtmlQuote.h"
#include "reports/templates/InventoryError.h"
#include "reports/templates/TemplateFields.h"
#include "reports/templates/TemplateFile.h"
#include "util/DateTimeText.h"
#include "util/LocaleDateTime.h"
#include "util/StringUtils.h"

namespace quillery {

namespace {

constexpr std::string_view SoftwareItemToken = "%SOFTWARE_ITEM%";

// Property fields hand over their ready HTML with the flag set, the other kinds their plain text
// with it off. The order is kept, as the fields are filled in it.
std::vector<TTemplateField> TemplateFields(const std::vector<TComputerField>& fields) {
    std::vector<TTemplateField> result;
    result.reserve(fields.size());
    for (const TComputerField& field : fields) {
        const bool property = field.Kind == TFieldKind::Property;
        result.push_back({field.Name, property ? field.Html : field.Text, property});
    }
    return result;
}

// A comment the template does not hold, standing for the software region while the fields
// are filled: values are quoted and never bring in a comment.
std::string RegionPlaceholder(std::string_view text) {
    std::string placeholder = "<!--SOFTWARE_ITEMS-->";
    // While the template already holds the candidate, the next one carries a number, starting at
    // 0.
    for (int n = 0; text.find(placeholder) != std::string_view::npos; ++n)
        placeholder = "<!--SOFTWARE_ITEMS " + std::to_string(n) + "-->";
    return placeholder;
}

// The software item's copies: the item's pieces around its "%SOFTWARE_ITEM%" tokens get the
// fields, then each name joins them, so that neither fills the other's text.
std::string SoftwareItems(std::string_view item, const std::vector<TTemplateField>& fields,
                          const std::vector<std::string>& software) {
    // An item with n tokens gives n + 1 pieces. "- %SOFTWARE_ITEM%;" is cut into "- " and ";", so
    // the names A and B give "- A;" and "- B;" with CR LF between them. No names give an empty
    // text.
    std::vector<std::string> pieces;
    for (std::size_t start = 0;;) {
        const std::size_t at = item.find(SoftwareItemToken, start);
        // For the last piece the length is npos, which makes substr take the rest of the item.
        std::string piece(item.substr(start, at == std::string_view::npos ? at : at - start));
        FillTemplateFields(piece, fields);
        pieces.push_back(std::move(piece));
        if (at == std::string_view::npos)
            break;
        start = at + SoftwareItemToken.size();
    }
    std::string copies;
    for (const std::string& name : software) {
        if (!copies.empty())
            copies += "\r\n";
        const std::string quoted = HtmlQuote(name);
        for (std::size_t i = 0; i < pieces.size(); ++i)
            copies += (i == 0 ? "" : quoted) + pieces[i];
    }
    return copies;
}

std::string ExtensionOf(std::string_view path) {
    const std::size_t dot = path.rfind('.');
    // A dot before the last slash belongs to a folder: "Templates.old/Computer" has no extension,
    // while "Form.FODT" gives ".fodt".
    const std::size_t slash = path.find_last_of("/\\");
    if (dot == std::string_view::npos || (slash != std::string_view::npos && slash > dot))
        return {};
    return LowerCase(path.substr(dot));
}

} // namespace

std::string RenderComputerReport(std::string text, const std::vector<TComputerField>& fields,
                                 const std::vector<std::string>& software) {
    const std::vector<TTemplateField> templateFields = TemplateFields(fields);
    const std::size_t begin = text.find(SoftwareItemBegin);
    const std::size_t end = text.find(SoftwareItemEnd);
    if (begin == std::string::npos || end == std::string::npos || end < begin) {
        FillTemplateFields(text, templateFields);
        return text;
    }
    const std::size_t itemStart = begin + SoftwareItemBegin.size();
    const std::string item = text.substr(itemStart, end > itemStart ? end - itemStart : 0);
    // Chosen while the text still holds the item, and before any field is filled, so the later
    // search can only find the placeholder put in here.
    const std::string placeholder = RegionPlaceholder(text);
    // The length runs from the start of the first marker to the end of the second, so both markers
    // go too.
    text.replace(begin, end + SoftwareItemEnd.size() - begin, placeholder);
    FillTemplateFields(text, templateFields);
    // A block of an empty field may have taken the region with it.
    if (const std::size_t at = text.find(placeholder); at != std::string::npos)
        text.replace(at, placeholder.size(), SoftwareItems(item, templateFields, software));
    return text;
}

TComputerTemplateKind ComputerTemplateKind(std::string_view templatePath) {
    const std::string extension = ExtensionOf(templatePath);
    if (extension == ".htm" || extension == ".html")
        return TComputerTemplateKind::Html;
    if (extension == ".fodt")
        return TComputerTemplateKind::FlatOdf;
    if (extension == ".dot")
        return TComputerTemplateKind::WordTemplate;
    return TComputerTemplateKind::Unknown;
}

std::string ComputerReportDate() {
    return FormatLocaleDate(NowDateTime());
}

std::optional<std::string> GenerateComputerReport(const TInventoryData& record,
                                                  std::string_view templatePath, bool show) {
    switch (ComputerTemplateKind(templatePath)) {
    case TComputerTemplateKind::WordTemplate:
        // Shown even when show is false, which only governs whether a finished report is opened.
        ShowInventoryError(UnableToOpenTemplateText(templatePath) + "\r\n" + WordTemplateReason());
        return std::nullopt;
    case TComputerTemplateKind::FlatOdf:
        return show ? GenerateComputerForm(record, templatePath, true)
                    : ComputerFormText(record, templatePath);
    case TComputerTemplateKind::Html:
    // An unknown extension is not an error: the file is tried as HTML.
    case TComputerTemplateKind::Unknown:
        break;
    }
    std::optional<std::string> text = LoadTemplate(templatePath);
    if (!text)
        return std::nullopt;
    std::string html =
        RenderComputerReport(std::move(*text), ComputerReportFields(record, ComputerReportDate()),
                             ComputerReportSoftware(record));
    if (!show)
        return html;
    // A page that was rendered but could not be shown counts as a failure, and its text is
    // dropped.
    if (!ShowReport(html))
        return std::nullopt;
    return html;
}

} // namespace quillery
