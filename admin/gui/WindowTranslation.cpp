/*
 * Each call builds a short-lived TWindowElements for the window. Process lets the overload for
 * descriptions change the texts and then writes them back; FillFromForm only reads, leaving the
 * window as it was.
 */
#include "admin/gui/WindowTranslation.h"

#include "admin/gui/WindowElements.h"
#include "localization/Localization.h"
#include "localization/WindowTexts.h"

#include <QDialogButtonBox>
#include <QPushButton>

namespace quillery {

void Process(QWidget& window) {
    Process(window, StrHolder());
}

void Process(QWidget& window, const TStrHolder& texts) {
    TWindowElements elements(window);
    Process(elements.Description(), texts);
    elements.WriteBack();
}

void FillFromForm(std::vector<std::string>& lines, QWidget& window, bool includeHelpActions) {
    TWindowElements elements(window);
    FillFromForm(lines, elements.Description(), includeHelpActions);
}

void NameDialogButtons(QDialogButtonBox& box) {
    const std::pair<QDialogButtonBox::StandardButton, const char*> names[] = {
        {QDialogButtonBox::Ok, "btOK"},
        {QDialogButtonBox::Cancel, "btCancel"},
        {QDialogButtonBox::Help, "btHelp"}};
    // A standard button the box does not have comes back as null and is passed over.
    for (const auto& [which, name] : names)
        if (QPushButton* button = box.button(which); button && button->objectName().isEmpty())
            button->setObjectName(QLatin1String(name));
}

} // namespace quillery
