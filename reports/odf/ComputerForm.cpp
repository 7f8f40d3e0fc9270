/*
 * Fills a flat ODF template with one computer's fields and can save the result as a report file
 * and open it. ComputerFormFill sorts the field list into named fields, hardware lines and
 * software, FillFlatOdf merges them into the template text, and GenerateComputerForm adds the
 * saving and opening. Each failure is shown to the user where it happens, so an empty result means
 * that a message has already appeared.
 */
#include "reports/odf/ComputerForm.h"

#include "reports/html/ComputerReport.h"
#include "reports/html/ReportFile.h"
#include "reports/templates/InventoryError.h"
#include "reports/templates/TemplateFile.h"

#include <utility>

namespace quillery {

namespace {

// Separate from the opener of HTML reports, so forms can go to a different program.
TFormOpener& Opener() {
    static TFormOpener opener;
    return opener;
}

} // namespace

TFormFill ComputerFormFill(const std::vector<TComputerField>& fields) {
    TFormFill fill;
    for (const TComputerField& field : fields) {
        switch (field.Kind) {
        case TFieldKind::BuiltIn:
        case TFieldKind::Property:
            // An empty value gets no entry at all, here and for device classes below.
            if (!field.Text.empty())
                fill.Fields.push_back({BookmarkName(field.Name), field.Text});
            break;
        case TFieldKind::DeviceClass:
            if (!field.Text.empty())
                fill.Hardware.push_back({field.Caption, field.Text});
            break;
        case TFieldKind::Software:
            // Assigned rather than appended: if several software fields came, the last would win.
            fill.Software = field.Text;
            break;
        }
    }
    return fill;
}

void SetFormOpener(TFormOpener opener) {
    Opener() = std::move(opener);
}

std::string WordTemplateReason() {
    return "Word templates (*.dot) are filled by Microsoft Word, which does not run on this "
           "system. Save the form as a flat ODF text document (*.fodt) in the Templates folder "
           "instead; its bookmarks are filled the same way.";
}

std::optional<std::string> ComputerFormText(const TInventoryData& record,
                                            std::string_view templatePath) {
    const std::optional<std::string> form = ReadTemplateBytes(templatePath);
    if (!form) {
        ShowInventoryError(UnableToOpenTemplateText(templatePath));
        return std::nullopt;
    }
    Result<std::string> filled =
        FillFlatOdf(*form, ComputerFormFill(ComputerReportFields(record, ComputerReportDate())));
    if (!filled) {
        // Same message as for an unreadable template, with the reason from the filling step on a
        // second line.
        ShowInventoryError(UnableToOpenTemplateText(templatePath) + "\r\n" + filled.Error().Text);
        return std::nullopt;
    }
    return std::move(filled.Value());
}

std::optional<std::string> GenerateComputerForm(const TInventoryData& record,
                                                std::string_view templatePath, bool open) {
    // No message here, since ComputerFormText has already shown one.
    const std::optional<std::string> text = ComputerFormText(record, templatePath);
    if (!text)
        return std::nullopt;
    const Result<std::string> path = WriteReportFile(*text, "Computer", ".fodt");
    if (!path) {
        ShowInventoryError(UnableToSaveText(ReportFolderPath() + "/Computer.fodt") + "\r\n" +
                           path.Error().Text);
        return std::nullopt;
    }
    // Opening needs both the caller's wish and an installed opener; the path is returned either
    // way.
    if (open && Opener())
        Opener()(path.Value());
    return path.Value();
}

} // namespace quillery
