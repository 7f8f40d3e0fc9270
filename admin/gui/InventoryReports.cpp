// The main window's report commands: the list reports and value lists of the report menu and
// its department copies, the class reports, the computer reports, and the report set each one
// covers.
#include "admin/core/AppState.h"
#include "admin/core/ReportCommands.h"
#include "admin/gui/InventoryForm.h"
#include "admin/gui/QtText.h"
#include "database/departments/Departments.h"
#include "database/records/InventoryDatas.h"
#include "database/records/InventoryLoading.h"
#include "engine/DeviceClasses.h"
#include "reports/html/ComputerReport.h"
#include "reports/html/ListReport.h"
#include "reports/html/ReportFile.h"
#include "ui_InventoryForm.h"
#include "util/Trace.h"

#include <QTimer>
#include <QTreeWidget>

namespace quillery {

// Data 0 marks a department's node, whose text must equal the department's name exactly; with
// other data the text is taken as a host name. Null means that nothing is selected or no
// department matches.
const TDepartment* TInventoryForm::GetSelectedDepartment() const {
    const QTreeWidgetItem* node = Form->edList->currentItem();
    if (!node)
        return nullptr;
    const std::string text = FromQString(node->text(0));
    // A department's node, or a computer's.
    if (node->data(0, Qt::UserRole).toInt() == 0) {
        for (const auto& department : Departments())
            if (department->Name == text)
                return department.get();
        return nullptr;
    }
    return Departments().FindByHostName(text);
}

// Loads the records and marks those the report covers. It must run before SelectedRecords is
// called, and it uses up DepartmentReportChosen, so the next report starts from the full set
// unless a department menu sets the flag again.
void TInventoryForm::PrepareToReport() {
    Trace("IU.TIF.PrepareToReport");
    LoadInventoryDatas();
    if (DepartmentReportChosen)
        MarkDepartmentReportSet(InventoryDatas(), Departments(), GetSelectedDepartment());
    else
        MarkReportSet(InventoryDatas(), Departments(), nullptr);
    DepartmentReportChosen = false;
}

// The search for submenus is recursive but runs once, so submenus added to the copy afterwards are
// not tracked.
void TInventoryForm::TrackDepartmentReportMenu(QMenu& copy) {
    connect(&copy, &QMenu::aboutToShow, this, [this] { DepartmentReportChosen = true; });
    for (QMenu* sub : copy.findChildren<QMenu*>())
        connect(sub, &QMenu::aboutToShow, this, [this] { DepartmentReportChosen = true; });
}

void TInventoryForm::ConnectReportCommands() {
    // PrepareToReport tells the report menu from its department copies by this flag alone, so
    // opening the report menu must clear it.
    connect(Form->menuReport, &QMenu::aboutToShow, this,
            [this] { DepartmentReportChosen = false; });
    // The menus close before their item runs: the choice is forgotten only after it.
    for (QMenu* copy : {Form->menuDepartmentReport, Form->pmDepartmentReport})
        connect(copy, &QMenu::aboutToHide, this, [this] {
            // A zero timer fires only when control is back in the event loop, after the triggered
            // handler has read the flag. It also clears the flag when the menu is closed without a
            // choice.
            QTimer::singleShot(0, this, [this] { DepartmentReportChosen = false; });
        });
    for (const TListReportItem& item : ListReportItems()) {
        auto* action = findChild<QAction*>(QString::fromLatin1(item.ItemName));
        if (!action)
            continue;
        // The item is captured by reference, so the table behind ListReportItems() must live as
        // long as these connections.
        connect(action, &QAction::triggered, this, [this, &item, action] {
            Trace("IU.TIF.menuRepClick");
            if (IsAppInactive())
                return;
            PrepareToReport();
            // The caption is read at the click, so the report's name follows the text the action
            // has then.
            const std::string name = ReportNameOfCaption(FromQString(action->text()));
            if (const std::optional<std::string> text =
                    MakeListReport(item, SelectedRecords(InventoryDatas()), name))
                ShowReport(*text);
        });
    }
}

void TInventoryForm::RunHardwareReport(std::size_t classPosition) {
    Trace("IU.TIF.menuRepHardwareClick");
    if (IsAppInactive() || classPosition >= DeviceClassTable().Count())
        return;
    PrepareToReport();
    if (const std::optional<std::string> text = GenerateHardwareReport(
            SelectedRecords(InventoryDatas()), DeviceClassTable().At(classPosition)))
        ShowReport(*text);
}

// Covers just the current record, so it neither calls PrepareToReport nor depends on the marked
// set.
void TInventoryForm::RunComputerReport(const std::string& templatePath) {
    Trace("IU.TIF.menuRepComputerClick");
    if (IsAppInactive())
        return;
    if (const TInventoryData* record = CurrentData())
        GenerateComputerReport(*record, templatePath, true);
}

} // namespace quillery
