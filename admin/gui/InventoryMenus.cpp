// The main window's menus made at run time and what the options decide of the window: the
// icons of the commands and pages, the report menu's class and template items, the department
// copies of the report menu, the add-hardware items, the pop-up menus of the trees and the
// software list, and the saved splitters and pages.
#include "admin/core/ImageCatalogue.h"
#include "admin/core/TemplateMenu.h"
#include "admin/gui/ImageIcons.h"
#include "admin/gui/InventoryForm.h"
#include "admin/gui/MenuCopy.h"
#include "admin/gui/QtText.h"
#include "admin/gui/WindowElements.h"
#include "admin/gui/WindowPlacement.h"
#include "engine/DeviceClasses.h"
#include "engine/files/ProgramPaths.h"
#include "options/InventoryOptions.h"
#include "options/SearchCfg.h"
#include "ui_InventoryForm.h"
#include "util/Trace.h"

#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTreeWidget>

#include <algorithm>
#include <utility>

namespace quillery {

namespace {

// The image of each command that has one.
constexpr std::pair<const char*, TImageIndex> ActionImages[] = {
    {"actRefresh", imgRefresh},
    {"actImport", imgImport},
    {"actExportTxt", imgExportText},
    {"actExportTab", imgExportTabs},
    {"actExportSQL", imgExportSql},
    {"actExportADO", imgExportDatabase},
    {"actExportWeb", imgExportWeb},
    {"actScheduler", imgScheduler},
    {"actOptions", imgConfigure},
    {"actCollection", imgCollection},
    {"actDepartments", imgDepartments},
    {"actBadSoftware", imgUndesirableSoftware},
    {"actHistoryFilters", imgHistoryFilters},
    {"actCfgComputerReport", imgComputerReport},
    {"actExit", imgExit},
    {"actUndo", imgUndo},
    {"actEditMode", imgEditMode},
    {"actAddComputer", imgAddComputer},
    {"actUnite", imgUnite},
    {"actDelete", imgDelete},
    {"actFind", imgFind},
    {"actSearchAgain", imgFind},
    {"actCollectionControl", imgCollectionControl},
    {"actCopy", imgCopy},
    {"actHelp", imgHelp},
    {"actFAQ", imgFaq},
};

// The pages' images, in page order.
constexpr TImageIndex PageImages[] = {imgGeneral,  imgMisc,         imgComputer,
                                      imgSoftware, imgHistoryGroup, imgAdditional};
// Matched by position to the tabs of PageControl2, so the order has to follow the pages.
constexpr TImageIndex AdditionalPageImages[] = {imgComputer, imgUser, imgJournals};

// Stops at the shorter of the two: with six images and four tabs the last two images go unused,
// and a tab beyond the images keeps the icon it had.
void SetTabIcons(QTabWidget& tabs, const TImageIndex* images, int count) {
    for (int i = 0; i < std::min(count, tabs.count()); ++i)
        tabs.setTabIcon(i, ImageIcon(images[i]));
}

// The items a rebuilt menu made for itself go; the fixed items of the .ui before them stay.
void RemoveMadeItems(QMenu& menu) {
    // actions() returns a list of its own, so taking items off the menu does not disturb the loop.
    for (QAction* item : menu.actions())
        if (item->property("madeItem").toBool()) {
            menu.removeAction(item);
            // removeAction only detaches the item. Deleting it also ends its triggered connection,
            // so a menu rebuilt many times does not gather old items.
            delete item;
        }
}

// The menu is the item's parent and deletes it at the latest with itself. The madeItem mark is
// what RemoveMadeItems looks for; without it each rebuild would add the items once more.
QAction& AddMadeItem(QMenu& menu, const QString& caption, int image, const QVariant& data) {
    auto* item = new QAction(caption, &menu);
    item->setIcon(ImageIcon(image));
    item->setData(data);
    item->setProperty("madeItem", true);
    // Captions of device classes and file names come from the program, not from a translator.
    item->setProperty(NotTranslatedProperty, true);
    menu.addAction(item);
    return *item;
}

// The stored position within the pages that exist.
int ClampedPage(int index, const QTabWidget& tabs) {
    // With six pages, 9 becomes 5 and -1 becomes 0. The inner max keeps the upper bound at 0 when
    // there are no pages, since std::clamp needs it not to be below the lower one.
    return std::clamp(index, 0, std::max(tabs.count() - 1, 0));
}

// The splitter is found as the direct parent of edJournals. The result is null when that view is
// missing or sits in something else, so callers have to test it.
QSplitter* JournalSplitter(QWidget& window) {
    auto* journals = window.findChild<QWidget*>(QStringLiteral("edJournals"));
    return journals ? qobject_cast<QSplitter*>(journals->parentWidget()) : nullptr;
}

} // namespace

void TInventoryForm::SetActionIcons() {
    for (const auto& [name, image] : ActionImages)
        if (auto* action = findChild<QAction*>(QString::fromLatin1(name)))
            action->setIcon(ImageIcon(image));
    SetTabIcons(*Form->PageControl1, PageImages, std::size(PageImages));
    if (auto* additional = findChild<QTabWidget*>(QStringLiteral("PageControl2")))
        SetTabIcons(*additional, AdditionalPageImages, std::size(AdditionalPageImages));
    Form->menuReportComputer->setIcon(ImageIcon(imgComputerReport));
}

// Without a valid stored placement the splitters and pages stay as they are; the menus and check
// marks are set in either case.
void TInventoryForm::ApplyOptions() {
    Trace("IU.TIF.ApplyOptions");
    const TMainWindowState& state = InventoryOptions().Window;
    ApplyPlacement(*this, state.Placement);
    if (state.Placement.IsPlacementValid()) {
        // Smaller widths are no choice of the user's: a panel dragged shut or never set.
        if (state.SplitterPos > 30) {
            // The other side gets at least 100: a stored 300 in a width of 900 gives 300 and 600;
            // in a width of 200 the total is raised to 400, giving 300 and 100, which the splitter
            // scales to its real width.
            const int total = std::max(Form->Splitter1->width(), state.SplitterPos + 100);
            Form->Splitter1->setSizes({state.SplitterPos, total - state.SplitterPos});
        }
        QSplitter* journals = JournalSplitter(*this);
        if (journals && state.ICPSplitterPos > 30) {
            const int total = std::max(journals->width(), state.ICPSplitterPos + 100);
            journals->setSizes({state.ICPSplitterPos, total - state.ICPSplitterPos});
        }
        // Both numbers are copied first because setCurrentIndex sends currentChanged, and the
        // handlers of ConnectWindowState write into this same state.
        const int tab = state.TabIndex, additionalTab = state.ICPTabIndex;
        Form->PageControl1->setCurrentIndex(ClampedPage(tab, *Form->PageControl1));
        if (auto* additional = findChild<QTabWidget*>(QStringLiteral("PageControl2")))
            additional->setCurrentIndex(ClampedPage(additionalTab, *additional));
    }
    UpdateHardwareMenu();
    CopyDepartmentReportMenus();
    const TConfigOptions& config = InventoryOptions().Config;
    Form->actEditMode->setChecked(config.EditMode);
    Form->actOpenInWord->setChecked(config.OpenInWord);
    Form->actSearchAgain->setEnabled(!SearchCfg().TextToFind.empty());
    UpdateAddHardwareMenu();
}

// The handlers write straight into InventoryOptions(), where ApplyOptions reads. They refer to
// that object, not to a copy, so it has to outlive the connections.
void TInventoryForm::ConnectWindowState() {
    TMainWindowState& state = InventoryOptions().Window;
    connect(Form->Splitter1, &QSplitter::splitterMoved, this,
            [this, &state] { state.SplitterPos = Form->Splitter1->sizes().value(0); });
    if (QSplitter* journals = JournalSplitter(*this))
        connect(journals, &QSplitter::splitterMoved, this,
                [journals, &state] { state.ICPSplitterPos = journals->sizes().value(0); });
    connect(Form->PageControl1, &QTabWidget::currentChanged, this,
            [&state](int index) { state.TabIndex = index; });
    if (auto* additional = findChild<QTabWidget*>(QStringLiteral("PageControl2")))
        connect(additional, &QTabWidget::currentChanged, this,
                [&state](int index) { state.ICPTabIndex = index; });
}

void TInventoryForm::UpdateHardwareMenu() {
    Trace("IU.TIF.UpdateHardwareMenu");
    QMenu& menu = *Form->menuReportHardware;
    RemoveMadeItems(menu);
    // A class captioned Monitors becomes "&Monitors...". Its position, not its caption, tells
    // RunHardwareReport which class is meant, so the command does not depend on the language.
    for (const TDeviceClass& deviceClass : DeviceClassTable()) {
        QAction& item = AddMadeItem(menu, ToQString("&" + deviceClass.Caption + "..."),
                                    deviceClass.ImageIndex, deviceClass.Position);
        const auto position = static_cast<std::size_t>(deviceClass.Position);
        connect(&item, &QAction::triggered, this,
                [this, position] { RunHardwareReport(position); });
    }
}

void TInventoryForm::UpdateAddHardwareMenu() {
    Trace("IU.TIF.UpdateAddHardwareMenu");
    QMenu& menu = *Form->menuAddHardware;
    RemoveMadeItems(menu);
    for (const TDeviceClass& deviceClass : DeviceClassTable()) {
        QAction& item = AddMadeItem(menu, ToQString(deviceClass.Caption), deviceClass.ImageIndex,
                                    deviceClass.Position);
        connect(&item, &QAction::triggered, this, [this] { NotAvailableYet(); });
    }
}

void TInventoryForm::LanguageChanged() {
    Trace("IU.TIF.LanguageChanged");
    UpdateHardwareMenu();
    UpdateAddHardwareMenu();
    // The copies come last: they share the report menu's items, and UpdateHardwareMenu has just
    // deleted the old ones and made new ones.
    CopyDepartmentReportMenus();
}

// Runs each time the report menu is about to open, so a template added while the program runs
// shows up the next time.
void TInventoryForm::UpdateComputerReportMenu() {
    Trace("IU.TIF.UpdateComputerReportMenu");
    QMenu& menu = *Form->menuReportComputer;
    RemoveMadeItems(menu);
    const std::vector<TTemplateItem> templates =
        ListComputerReportTemplates(ProgramFolderPath("Templates"));
    for (const TTemplateItem& entry : templates) {
        // No separator is put in, so ProgramFolderPath has to end in one.
        const std::string path = ProgramFolderPath("Templates") + entry.FileName;
        QAction& item =
            AddMadeItem(menu, ToQString(entry.Caption), entry.ImageIndex, ToQString(path));
        // The item keeps its file: the caption cannot name it back on a case-sensitive system.
        connect(&item, &QAction::triggered, this, [this, path] { RunComputerReport(path); });
    }
    // menuAction() is the entry in the report menu. Without templates it is hidden; with templates
    // but no record shown it is visible and greyed.
    menu.menuAction()->setVisible(!templates.empty());
    menu.menuAction()->setEnabled(CurrentData() != nullptr);
}

// The computer report is found by its place alone, so it has to stay the first item of menuReport.
// An empty copy is passed over, since value(0) gives null.
void TInventoryForm::CopyDepartmentReportMenus() {
    auto* button = findChild<QPushButton*>(QStringLiteral("btDepartmentReport"));
    for (QMenu* copy : {Form->menuDepartmentReport, Form->pmDepartmentReport}) {
        CopyMenu(*Form->menuReport, *copy);
        // A department's reports are lists: the computer report is left out.
        if (QAction* first = copy->actions().value(0)) {
            copy->removeAction(first);
            // Deleting a sub-menu deletes its action too, which is first itself, so first must not
            // be used after this line. If it has no sub-menu, nothing is deleted.
            delete first->menu();
        }
        TrackDepartmentReportMenu(*copy);
    }
    if (button)
        button->setMenu(Form->pmDepartmentReport);
}

void TInventoryForm::ConnectPopupMenus() {
    connect(Form->menuReport, &QMenu::aboutToShow, this, [this] { UpdateComputerReportMenu(); });
    QTreeWidget& list = *Form->edList;
    list.setContextMenuPolicy(Qt::CustomContextMenu);
    connect(&list, &QWidget::customContextMenuRequested, this, [this, &list](const QPoint& at) {
        // A right click selects the node under it first, so the pop-up opens for that node; on
        // empty space the selection stays.
        if (QTreeWidgetItem* item = list.itemAt(at))
            list.setCurrentItem(item);
        Form->pmList->popup(list.viewport()->mapToGlobal(at));
    });
    // The pop-up items' keys act in their own list or tree only.
    const auto attach = [this](const char* name, QMenu& popup, QList<QAction*> keys) {
        auto* view = findChild<QAbstractItemView*>(QString::fromLatin1(name));
        if (!view)
            return;
        view->addActions(keys);
        view->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(view, &QWidget::customContextMenuRequested, this,
                [this, view, &popup](const QPoint& at) {
                    // Set before the menu opens: pmHardware serves both edHardWare and edHistory,
                    // and PopupTree records which of them it was opened for. The cast gives null
                    // for a view that is no QTreeWidget.
                    PopupTree = qobject_cast<QTreeWidget*>(view);
                    popup.popup(view->viewport()->mapToGlobal(at));
                });
    };
    attach("edHardWare", *Form->pmHardware, {Form->menuDeleteHardware});
    attach("edHistory", *Form->pmHardware, {Form->menuDeleteHardware});
    attach("edSoftware", *Form->pmSoftware, {Form->menuAddSoftware, Form->menuDeleteSoftware});
}

} // namespace quillery
