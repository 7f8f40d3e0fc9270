// The main window's structure offscreen: the commands with their captions, keys and hints, the
// menu tree with the pop-ups, the tool bar, the menus made from the device classes and the
// templates, the creation order, the saved window state, and Import, Delete and Copy.
#include "DesktopFixture.h"
#include "DialogAnswers.h"
#include "GuiTestKit.h"
#include "admin/core/AppState.h"
#include "database/records/InventoryDatas.h"
#include "database/records/ReportProcessing.h"
#include "engine/DeviceClasses.h"
#include "options/InventoryOptions.h"
#include "support/ScriptedInteraction.h"
#include "util/Trace.h"

#include <QClipboard>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QSplitter>
#include <QTabWidget>
#include <QToolBar>
#include <QTreeWidget>
#include <QtTest>

#include <filesystem>
#include <fstream>

namespace quillery {

using gui_test::WhenShown;
using test_support::SystemConfig;
using test_support::TDesktopFixture;
using test_support::TScriptedInteraction;

namespace {

// The same sentence is compared in two forms: with the kind in front, as Calls() returns it
// ("info: This command..."), and bare, as Texts("info") returns it.
const std::string NotAvailable = "This command is not available yet.";

// The fixed items of a menu, one line each, sub-menus indented below their item; the items
// made at run time are left out.
void RenderMenu(const QMenu& menu, int depth, QStringList& lines) {
    // Items are walked in the order the menu shows them, so the lines prove the order as well as
    // the content.
    for (const QAction* item : menu.actions()) {
        // An action that never got the property returns an invalid QVariant, which reads as false.
        // Fixed items therefore need no mark of their own, and just the made ones are skipped.
        if (item->property("madeItem").toBool())
            continue;
        // Two spaces per level: an item at depth 2 gets four, as in "    menuRepUserName &User
        // Name..." of the department pop-up.
        const QString indent(depth * 2, QLatin1Char(' '));
        if (item->isSeparator())
            lines << indent + QStringLiteral("-");
        else if (const QMenu* sub = item->menu()) {
            // A copied sub-menu has no name of its own.
            lines << indent + (sub->objectName() + QStringLiteral(" ") + sub->title()).trimmed();
            // A sub-menu whose items are all made at run time adds no lines here, so it appears as
            // its own line with nothing indented below it, as menuReportComputer does.
            RenderMenu(*sub, depth + 1, lines);
        } else if (item->objectName().startsWith(QLatin1String("act")))
            lines << indent + item->objectName();
        else
            lines << indent + item->objectName() + QStringLiteral(" ") + item->text();
    }
}

// Depth 0 leaves the menu's own items without indentation. The menu's own name and title are not
// part of the list, since the caller already found it by name.
QStringList MenuLines(const QMenu& menu) {
    QStringList lines;
    RenderMenu(menu, 0, lines);
    return lines;
}

// PortableText gives the same spelling on each platform and in each language, so the expected keys
// can be plain literals such as "Ctrl+I". An action without a shortcut yields an empty text.
QString KeyText(const QAction& action) {
    return action.shortcut().toString(QKeySequence::PortableText);
}

// The counterpart of RenderMenu: it takes just the items that RenderMenu skips, in menu order, and
// does not go down into sub-menus. Captions keep their ampersands and dots, so expected values
// must contain them too.
QStringList MadeCaptions(const QMenu& menu) {
    QStringList captions;
    for (const QAction* item : menu.actions())
        if (item->property("madeItem").toBool())
            captions << item->text();
    // An empty list means the menu holds no made items, so callers that use first() rely on the
    // menu having been filled before.
    return captions;
}

// A report the core takes as one computer's.
std::string Report(const std::string& hostName) {
    // For "PC-1" this gives a [General] section with HostName=PC-1 and UserName=someone, with CRLF
    // line ends and a space before each key. The host name is what the tests later look for in the
    // tree, in the messages and in the file name.
    return "[General]\r\n HostName=" + hostName + "\r\n UserName=someone\r\n";
}

// The command or menu item the data row is named after.
const QAction* RowAction(const TInventoryForm& form) {
    // The search goes through the whole object tree below the form, so it finds commands owned by
    // the form as well as items owned by menus. The tag must be the exact object name. A misspelt
    // one gives null, which the callers check first.
    return form.findChild<QAction*>(QString::fromUtf8(QTest::currentDataTag()));
}

// The whole caption must match, and the search is recursive so that a computer inside a department
// is found too. Null means there is no such node, which the delete test uses as its proof of
// removal.
QTreeWidgetItem* Node(TInventoryForm& form, const QString& hostName) {
    const QList<QTreeWidgetItem*> found =
        form.ComputerTree().findItems(hostName, Qt::MatchExactly | Qt::MatchRecursive);
    // With several nodes of the same caption the first one found wins, so tests should give their
    // computers different names.
    return found.isEmpty() ? nullptr : found.first();
}

} // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data supplies the rows for the
// test it is named after. Each test builds its own fixture from configuration text and then
// creates the form, so settings must be in that text before CreateForm is called. Tests that
// expect boxes also make a TScriptedInteraction before they trigger the command, and read from it
// afterwards what was shown.
class InventoryStructureTest : public QObject {
    Q_OBJECT

private slots:
    // The row name is the object name of the command, which RowAction uses to find it. A renamed
    // command must therefore be renamed here as well, or its row fails at the null check.
    void Actions_data() {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("hint");
        // Lets the rows be written as plain literals; they are converted from UTF-8 to match the
        // QString columns. The types streamed in must be exactly those of the columns, or Qt Test
        // stops the run.
        const auto row = [](const char* name, const char* caption, const char* key,
                            const char* hint) {
            QTest::newRow(name) << QString::fromUtf8(caption) << QString::fromUtf8(key)
                                << QString::fromUtf8(hint);
        };
        row("actRefresh", "&Refresh", "F5", "Refresh inventory data from inventory folder");
        row("actImport", "&Import...", "Ctrl+I", "Import inventory data from folder");
        row("actExportTxt", "&Text File...", "Ctrl+T", "Export inventory data into the text file");
        row("actExportTab", "T&ext Files with Tabulators...", "Ctrl+E",
            "Export inventory data into the text files with tabulators");
        row("actExportSQL", "&SQL File...", "Ctrl+S", "Export inventory data into the SQL file");
        row("actExportADO", "&ADO Database...", "Ctrl+D",
            "Export inventory data into a database using ADO");
        row("actExportWeb", "&Web Site...", "Ctrl+W", "Export inventory data into your web site");
        row("actScheduler", "Sc&heduler...", "Ctrl+H",
            "Displays the Scheduler dialog box where you can specify automatic exporting");
        row("actOptions", "&Configure...", "F9",
            "Displays the Inventory Options dialog box where you can specify inventory "
            "preferences");
        row("actCollection", "Collection...", "F2", "");
        row("actDepartments", "&Departments...", "F6",
            "Displays the Departments dialog box where you can specify departments of your "
            "company");
        row("actBadSoftware", "&Undesirable Software...", "F7",
            "Displays the Undesirable Software dialog box where you can specify software, which "
            "is undesirable in your company");
        row("actHistoryFilters", "&History Filters...", "F8",
            "Displays the History Filters dialog box where you can specify history preferences");
        row("actCfgComputerReport", "Computer Report...", "",
            "Displays the Computer Report Options dialog box where you can specify preferences "
            "for creation of computer reports");
        row("actExit", "&Exit", "Alt+X", "Close Inventory window");
        row("actUndo", "&Undo", "Ctrl+Z", "Undoes your last changes of additional properties");
        row("actEditMode", "&Edit Mode", "F4", "Switches edit/view mode of additional properties");
        row("actAddComputer", "&Add New Computer Manually...", "Ctrl+N", "");
        row("actUnite", "&Unite Two Computers...", "",
            "Assign additional information of old computer to new computer");
        row("actDelete", "&Delete", "", "Delete computer information");
        row("actFind", "&Find...", "Ctrl+F", "");
        row("actSearchAgain", "Search Again", "F3", "");
        row("actCollectionControl", "Collection &Control...", "",
            "Displays the Inventory Collection Control dialog box where you can check the "
            "inventory collection");
        row("actSortByName", "By &Name (Quickly)", "", "");
        row("actSortByTime", "By &Time", "", "");
        row("actSortByProcessorSpeed", "By &Processor Speed", "", "");
        row("actOpenInWord", "Open Reports in Microsoft &Word", "", "");
        row("actCopy", "&Copy", "", "");
        row("actClear", "Cle&ar", "", "");
        row("actHelp", "Help", "F1", "Opens Help Topics dialog box");
        row("actFAQ", "Inventory FAQ...", "", "Opens Frequently Asked Questions dialog box");
        row("actWhatsNew", "What's New", "", "Displays what's new in last versions");
    }
    // Runs once per row with a fresh form, so one wrong caption or key fails its own row and the
    // others are still checked.
    void Actions() {
        QFETCH(QString, caption);
        QFETCH(QString, key);
        QFETCH(QString, hint);
        TDesktopFixture fixture(SystemConfig({}));
        TInventoryForm& form = fixture.CreateForm(true);
        const QAction* action = RowAction(form);
        QVERIFY(action);
        // The form must be the direct parent, because the count in the next test looks at direct
        // children alone and would miss a command owned by a menu or a tool bar.
        QCOMPARE(action->parent(), &form);
        QCOMPARE(action->text(), caption);
        QCOMPARE(KeyText(*action), key);
        QCOMPARE(action->statusTip(), hint);
    }

    // Closes the list of Actions_data: its 32 rows prove that each command exists, and this count
    // proves that there is no further one. A new command needs both a row there and a higher
    // number here.
    void TheWindowHasExactlyThe32Commands() {
        TDesktopFixture fixture(SystemConfig({}));
        TInventoryForm& form = fixture.CreateForm(true);
        int commands = 0;
        // startsWith returns a bool that is added as 0 or 1. Actions of the form with other names,
        // such as those beginning with "menu", add nothing.
        for (const QAction* action : form.findChildren<QAction*>(Qt::FindDirectChildrenOnly))
            commands += action->objectName().startsWith(QLatin1String("act"));
        QCOMPARE(commands, 32);
    }

    // The row name is the object name of the menu, and the lines are in the form RenderMenu
    // writes. Commands appear by name alone, because their captions are checked in Actions. Other
    // items appear with name and caption, since this is where their captions are checked.
    void MenuTree_data() {
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("menuFile") << QStringList{"actRefresh",     "menuExportTo &Export to",
                                                 "  actExportTxt", "  actExportTab",
                                                 "  actExportSQL", "  actExportADO",
                                                 "  actExportWeb", "  -",
                                                 "  actScheduler", "actImport",
                                                 "actOptions",     "-",
                                                 "actExit"};
        QTest::newRow("menuEdit") << QStringList{"actUndo",        "-",        "actFind",
                                                 "actSearchAgain", "-",        "actAddComputer",
                                                 "actUnite",       "actDelete"};
        QTest::newRow("menuView") << QStringList{
            "actEditMode",          "-",
            "actCollectionControl", "-",
            "menuSort &Sort",       "  actSortByName",
            "  actSortByTime",      "  actSortByProcessorSpeed"};
        // The items for computer templates and device classes are made at run time and left out.
        // That is why menuReportComputer has nothing below it, and why the Hardware sub-menu ends
        // in a bare separator, which carries no such mark.
        QTest::newRow("menuReport") << QStringList{"menuReportComputer &Computer",
                                                   "menuReportGeneral &General",
                                                   "  menuRepUserName &User Name...",
                                                   "  menuRepWindows &Windows...",
                                                   "  menuRepWindowsTotal Wi&ndows Total...",
                                                   "  menuRepCollectionTime &Collection Time...",
                                                   "menuReportMisc &Misc",
                                                   "  menuRepIPAddresses I&P Addresses...",
                                                   "  menuRepMACAddresses &MAC Addresses...",
                                                   "  menuRepDisplaySettings &Display Settings...",
                                                   "  menuRepTotalSpace &Total Space...",
                                                   "  menuRepFreeSpace &Free Space...",
                                                   "menuReportHardware &Hardware",
                                                   "  menuRepPerformance &Performance...",
                                                   "  menuRepHardwareGeneral &General...",
                                                   "  -",
                                                   "menuReportSoftware &Software",
                                                   "  menuRepLicensesTotal &Licenses total...",
                                                   "  menuRepOwners Owners...",
                                                   "  menuRepUndesirable &Undesirable...",
                                                   "-",
                                                   "actOpenInWord"};
        QTest::newRow("menuOptions") << QStringList{
            "actCollection",        "-", "actDepartments", "actBadSoftware", "actHistoryFilters",
            "actCfgComputerReport", "-", "actOptions"};
        QTest::newRow("menuHelp") << QStringList{"actHelp",     "actFAQ", "-",
                                                 "actWhatsNew", "-",      "menuAbout &About..."};
        // The department report repeats the general, misc, hardware and software parts of the
        // Report menu, but not its Computer part. The copied sub-menus have no object name, so
        // trimming leaves just the title, as in "  &General". The report items inside keep their
        // names. A change to the Report menu's fixed items therefore has to be made in both rows.
        QTest::newRow("pmList") << QStringList{"menuExpandDepartment &Expand/Collapse Department",
                                               "menuMoveToDepartment &Move to Department",
                                               "actDelete",
                                               "actUnite",
                                               "menuDepartmentReport Department &Report",
                                               "  &General",
                                               "    menuRepUserName &User Name...",
                                               "    menuRepWindows &Windows...",
                                               "    menuRepWindowsTotal Wi&ndows Total...",
                                               "    menuRepCollectionTime &Collection Time...",
                                               "  &Misc",
                                               "    menuRepIPAddresses I&P Addresses...",
                                               "    menuRepMACAddresses &MAC Addresses...",
                                               "    menuRepDisplaySettings &Display Settings...",
                                               "    menuRepTotalSpace &Total Space...",
                                               "    menuRepFreeSpace &Free Space...",
                                               "  &Hardware",
                                               "    menuRepPerformance &Performance...",
                                               "    menuRepHardwareGeneral &General...",
                                               "    -",
                                               "  &Software",
                                               "    menuRepLicensesTotal &Licenses total...",
                                               "    menuRepOwners Owners...",
                                               "    menuRepUndesirable &Undesirable...",
                                               "  -",
                                               "  actOpenInWord",
                                               "actDepartments",
                                               "menuSort &Sort",
                                               "  actSortByName",
                                               "  actSortByTime",
                                               "  actSortByProcessorSpeed"};
        // menuAddHardware is a sub-menu, but its entries are the device classes made at run time,
        // so just its own line is expected here.
        QTest::newRow("pmHardware")
            << QStringList{"menuAddHardware &Add",
                           "menuDeleteHardware &Delete",
                           "menuAddToHistoryFilters &Add to history filters",
                           "menuRemoveFromHistoryFilters &Remove from history filters",
                           "actHistoryFilters",
                           "actCopy",
                           "actClear"};
        QTest::newRow("pmSoftware") << QStringList{
            "menuAddSoftware &Add...", "menuDeleteSoftware &Delete",
            "menuAddToBadSoftware &Add to the List of Undesirable Software",
            "menuRemoveFromBadSoftware &Remove from the List of Undesirable Software",
            "actBadSoftware"};
    }
    void MenuTree() {
        QFETCH(QStringList, expected);
        TDesktopFixture fixture(SystemConfig({}));
        TInventoryForm& form = fixture.CreateForm(true);
        // Pop-ups such as pmList are found the same way as the menus of the bar, because they too
        // are descendants of the form.
        auto* menu = form.findChild<QMenu*>(QString::fromUtf8(QTest::currentDataTag()));
        QVERIFY(menu);
        // Compared before the menu is opened, so the lines show what creation of the form left
        // behind, not what opening the menu may add.
        QCOMPARE(MenuLines(*menu), expected);
        // popup() returns at once, unlike exec(), which would block the test until someone closed
        // the menu. The wait below gives the window time to appear before the picture is taken.
        menu->popup(form.mapToGlobal(QPoint(40, 40)));
        QTRY_VERIFY(menu->isVisible());
        TDesktopFixture::Screenshot(*menu, "InventoryForm-" + std::string(QTest::currentDataTag()));
        menu->hide();
        // The main menu in its order.
        QStringList bar;
        // Each entry of the bar must carry a menu, since its name is read through it. Comparing
        // the whole list also catches an additional or a missing main menu.
        for (const QAction* item : form.menuBar()->actions())
            bar << item->menu()->objectName();
        QCOMPARE(bar, (QStringList{"menuFile", "menuEdit", "menuView", "menuReport", "menuOptions",
                                   "menuHelp"}));
    }

    // A tag of -1 stands for an item without the property. ownWidgetOnly says whether the key
    // works just while the widget it belongs to has the focus.
    void MenuItemKeysAndTags_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("tag");
        QTest::addColumn<bool>("ownWidgetOnly");
        const auto row = [](const char* name, const char* key, int tag, bool own = false) {
            QTest::newRow(name) << QString::fromUtf8(key) << tag << own;
        };
        // The tags run from 0 to 10 in menu order, straight through the General, Misc and Hardware
        // sub-menus. An item inserted between them shifts the expected numbers of those after it
        // if that numbering is kept.
        row("menuRepUserName", "Ctrl+Alt+U", 0);
        row("menuRepWindows", "Ctrl+Alt+W", 1);
        row("menuRepWindowsTotal", "Ctrl+Alt+N", 2);
        row("menuRepCollectionTime", "Ctrl+Alt+C", 3);
        row("menuRepIPAddresses", "Ctrl+Alt+I", 4);
        row("menuRepMACAddresses", "Ctrl+Alt+M", 5);
        row("menuRepDisplaySettings", "Ctrl+Alt+D", 6);
        row("menuRepTotalSpace", "Ctrl+Alt+T", 7);
        row("menuRepFreeSpace", "Ctrl+Alt+F", 8);
        row("menuRepPerformance", "Ctrl+Alt+P", 9);
        row("menuRepHardwareGeneral", "Ctrl+Alt+G", 10);
        // These three software reports carry no tag, so the -1 here is the test's own mark and not
        // a value stored in the item.
        row("menuRepLicensesTotal", "Ctrl+Alt+L", -1);
        row("menuRepOwners", "Ctrl+Alt+O", -1);
        row("menuRepUndesirable", "Ctrl+Alt+S", -1);
        // Del is used by both the hardware and the software pop-up. With a key valid in the whole
        // window, Qt would find two matches, report the shortcut as ambiguous and trigger neither.
        // Limiting each to its own widget keeps them apart.
        row("menuDeleteHardware", "Del", -1, true);
        row("menuAddSoftware", "Ins", -1, true);
        row("menuDeleteSoftware", "Del", -1, true);
    }
    void MenuItemKeysAndTags() {
        QFETCH(QString, key);
        QFETCH(int, tag);
        QFETCH(bool, ownWidgetOnly);
        TDesktopFixture fixture(SystemConfig({}));
        const QAction* item = RowAction(fixture.CreateForm(true));
        QVERIFY(item);
        QCOMPARE(KeyText(*item), key);
        const QVariant itemTag = item->property("tag");
        // An absent property would turn into 0 with toInt(), and 0 is the tag of menuRepUserName.
        // The test for a valid value keeps "no tag" and "first report" distinct.
        QCOMPARE(itemTag.isValid() ? itemTag.toInt() : -1, tag);
        // Both directions are checked: a report item that was wrongly limited to one widget fails
        // just as a Del item that works in the whole window does.
        QCOMPARE(item->shortcutContext() == Qt::WidgetShortcut, ownWidgetOnly);
    }

    void ToolBarShowsTheCommandsWithTheirImages() {
        TDesktopFixture fixture(SystemConfig({}));
        TInventoryForm& form = fixture.CreateForm(true);
        const auto* bar = form.findChild<QToolBar*>(QStringLiteral("ToolBar1"));
        QVERIFY(bar);
        QStringList buttons;
        // Separators are written as "|" so that the grouping of the buttons is compared along with
        // their order.
        for (const QAction* action : bar->actions()) {
            buttons << (action->isSeparator() ? QStringLiteral("|") : action->objectName());
            // Separators have no image and are passed over. For the commands the image matters,
            // because the bar is set to show icons without text.
            if (!action->isSeparator())
                QVERIFY2(!action->icon().isNull(), qPrintable(action->objectName()));
        }
        QCOMPARE(buttons, (QStringList{"actRefresh",
                                       "actImport",
                                       "|",
                                       "actExportTxt",
                                       "actExportTab",
                                       "actExportSQL",
                                       "actExportADO",
                                       "actExportWeb",
                                       "actScheduler",
                                       "|",
                                       "actUndo",
                                       "|",
                                       "actEditMode",
                                       "actCollectionControl",
                                       "actFind",
                                       "|",
                                       "actCollection",
                                       "actDepartments",
                                       "actBadSoftware",
                                       "actHistoryFilters",
                                       "actCfgComputerReport",
                                       "actOptions",
                                       "|",
                                       "actFAQ",
                                       "actHelp"}));
        QCOMPARE(bar->toolButtonStyle(), Qt::ToolButtonIconOnly);
        // Each page shows its image.
        const auto* pages = form.findChild<QTabWidget*>(QStringLiteral("PageControl1"));
        for (int i = 0; i < pages->count(); ++i)
            QVERIFY(!pages->tabIcon(i).isNull());
        // A fixed size keeps the layout in the picture independent of the size the window happens
        // to start with.
        form.resize(900, 600);
        TDesktopFixture::Screenshot(form, "InventoryForm-structure");
    }

    void ClassMenusFollowTheTableAndALanguageChange() {
        TDesktopFixture fixture(SystemConfig({}));
        TInventoryForm& form = fixture.CreateForm(true);
        auto* hardware = form.findChild<QMenu*>(QStringLiteral("menuReportHardware"));
        auto* add = form.findChild<QMenu*>(QStringLiteral("menuAddHardware"));
        QStringList reports, adds;
        // The expected captions are built from the table itself, so the test follows changes of
        // wording. A class "X" is expected as "&X..." in the report menu and as plain "X" in the
        // add menu.
        for (const TDeviceClass& deviceClass : DeviceClassTable()) {
            reports << QString::fromStdString("&" + deviceClass.Caption + "...");
            adds << QString::fromStdString(deviceClass.Caption);
        }
        // Without a fixed number, an empty table would agree with two empty menus and the test
        // would prove nothing.
        QCOMPARE(reports.size(), 29);
        QCOMPARE(MadeCaptions(*hardware), reports);
        QCOMPARE(MadeCaptions(*add), adds);
        // The item at position 13 must carry 13 as its data, so an item's data is the position of
        // its class in the table. A fixed item or separator put in front of the classes would
        // shift the positions and break this check.
        const QAction* sound = add->actions().at(13);
        QCOMPARE(sound->data().toInt(), 13);
        QVERIFY(!sound->icon().isNull());

        // The language switch gave the classes new captions.
        DeviceClassTable().At(0).Caption = "Prozessoren";
        // The caption was changed by hand in the table, so this call must read the table again. It
        // loads nothing that would overwrite the new caption.
        form.LanguageChanged();
        QCOMPARE(MadeCaptions(*hardware).first(), QStringLiteral("&Prozessoren..."));
        QCOMPARE(MadeCaptions(*add).first(), QStringLiteral("Prozessoren"));
        // Still 29 and not 58: the old items must be taken out before the new ones are added.
        QCOMPARE(MadeCaptions(*hardware).size(), 29);
        // The department copy shows the new items too.
        auto* copy = form.findChild<QMenu*>(QStringLiteral("menuDepartmentReport"));
        // Copied sub-menus have no object name, so findChild cannot pick out the right one. The
        // copy is recognised by having the same title as the original Hardware menu.
        const QMenu* copiedHardware = nullptr;
        for (const QAction* item : copy->actions())
            if (item->menu() && item->menu()->title() == hardware->title())
                copiedHardware = item->menu();
        QVERIFY(copiedHardware);
        // Fixed items and separators count here too, so the copy must be complete and not just
        // contain the renamed class. The text of the last item is compared as well, which shows
        // that the end of the list was copied.
        QCOMPARE(copiedHardware->actions().size(), hardware->actions().size());
        QCOMPARE(copiedHardware->actions().last()->text(), hardware->actions().last()->text());
    }

    void ComputerReportsAreTheTemplatesOfTheFolder() {
        TDesktopFixture fixture(SystemConfig({}));
        TInventoryForm& form = fixture.CreateForm(true);
        auto* report = form.findChild<QMenu*>(QStringLiteral("menuReport"));
        auto* computer = form.findChild<QMenu*>(QStringLiteral("menuReportComputer"));
        // The signal is sent by hand, which runs the code that fills the menu without opening a
        // window. No Templates folder has been made at this point, and the Computer sub-menu must
        // then be hidden.
        emit report->aboutToShow();
        QVERIFY(!computer->menuAction()->isVisible());

        // The folder is made after the form, so the templates can just be found if the folder is
        // read when the menu opens, not once at the start.
        const std::filesystem::path templates = fixture.Home().Path() / "Templates";
        std::filesystem::create_directories(templates);
        for (const char* name :
             {"Computer.htm", "REPORT.HTM", "Asset.DOT", "index.htm", "Sheet.Fodt"})
            std::ofstream(templates / name) << "x";
        emit report->aboutToShow();
        QVERIFY(computer->menuAction()->isVisible());
        // Three of the five files become reports; REPORT.HTM and index.htm do not. The captions
        // drop the extension, whose letter case makes no difference, and gain an ampersand and
        // dots, so "Sheet.Fodt" becomes "&Sheet...". The order is .htm, .fodt, .dot and not
        // alphabetical, since Sheet stands before Asset.
        QCOMPARE(MadeCaptions(*computer), (QStringList{"&Computer...", "&Sheet...", "&Asset..."}));
        // The last item is the .DOT template. Its data must hold the full path with the file's own
        // upper and lower case, because on a case-sensitive file system "Asset.dot" would be
        // another file.
        const QAction* word = computer->actions().last();
        QCOMPARE(std::filesystem::path(word->data().toString().toStdString()),
                 templates / "Asset.DOT");
        // Opening the menu again lists the folder again, not twice.
        emit report->aboutToShow();
        QCOMPARE(MadeCaptions(*computer).size(), 3);
    }

    // The row names are free descriptions here, so the object name travels in a column, unlike in
    // the tests that use RowAction. The rows mix commands, a pop-up item and a menu item. The edit
    // mode row is there for the check mark.
    void CommandsStillToComeShowOneBox_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("options") << "actOptions";
        QTest::newRow("find") << "actFind";
        QTest::newRow("pop-up item") << "menuAddToBadSoftware";
        QTest::newRow("about") << "menuAbout";
        QTest::newRow("edit mode") << "actEditMode";
    }
    void CommandsStillToComeShowOneBox() {
        QFETCH(QString, name);
        TDesktopFixture fixture(SystemConfig({}));
        TInventoryForm& form = fixture.CreateForm(true);
        TScriptedInteraction user;
        auto* command = form.findChild<QAction*>(name);
        QVERIFY(command);
        // Qt flips a checkable action before it emits triggered(), so the handler has to set the
        // mark back. The state is therefore noted before the trigger and compared after it.
        const bool checked = command->isChecked();
        command->trigger();
        // The whole record is compared, so a second box or one of another kind fails the test as
        // well.
        QCOMPARE(user.Calls(), (std::vector<std::string>{"info: " + NotAvailable}));
        // A check mark does not pretend that something was switched.
        QCOMPARE(command->isChecked(), checked);
    }

    void ClassItemsOfTheAddMenuShowOneBoxToo() {
        TDesktopFixture fixture(SystemConfig({}));
        TInventoryForm& form = fixture.CreateForm(true);
        TScriptedInteraction user;
        // The first entry is a device class, made at run time, and so is reached through its menu
        // and not through the list of names in the test before.
        form.findChild<QMenu*>(QStringLiteral("menuAddHardware"))->actions().first()->trigger();
        QCOMPARE(user.Texts("info"), (std::vector<std::string>{NotAvailable}));
    }

    void ExpandCollapseTogglesTheDepartmentOfTheSelection() {
        TDesktopFixture fixture(SystemConfig({}));
        TInventoryForm& form = fixture.CreateForm(true);
        // Nodes as the computer tree makes them: 0 for a department, 1 for a computer.
        QTreeWidget& tree = form.ComputerTree();
        // The nodes are made by hand, so the test depends neither on stored computers nor on how
        // they are grouped.
        tree.clear();
        auto* alone = new QTreeWidgetItem(&tree, {QStringLiteral("PC-0")});
        alone->setData(0, Qt::UserRole, 1);
        auto* department = new QTreeWidgetItem(&tree, {QStringLiteral("Sales (1)")});
        department->setData(0, Qt::UserRole, 0);
        auto* member = new QTreeWidgetItem(department, {QStringLiteral("PC-1")});
        member->setData(0, Qt::UserRole, 1);
        // Starting expanded makes the first toggle a collapse, which a handler that just expands
        // would fail.
        department->setExpanded(true);
        auto* toggle = form.findChild<QAction*>(QStringLiteral("menuExpandDepartment"));
        TScriptedInteraction user;

        // With a computer selected, the toggle acts on the department above it. The next step
        // selects the department itself, which must then be the one toggled.
        tree.setCurrentItem(member);
        toggle->trigger();
        QVERIFY(!department->isExpanded());
        tree.setCurrentItem(department);
        toggle->trigger();
        QVERIFY(department->isExpanded());
        // A computer outside every department has nothing to toggle.
        tree.setCurrentItem(alone);
        toggle->trigger();
        QVERIFY(department->isExpanded());
        // Covers all three triggers: none may show a box, not even the one with nothing to toggle.
        QVERIFY(user.Calls().empty());
    }

    void TheTreesPopUpFirstSelectsTheNodeUnderThePointer() {
        TDesktopFixture fixture(SystemConfig({}));
        TInventoryForm& form = fixture.CreateForm(true);
        QTreeWidget& tree = form.ComputerTree();
        tree.clear();
        QTreeWidgetItem* nodes[2];
        for (int i = 0; i < 2; ++i) {
            nodes[i] = new QTreeWidgetItem(&tree, {QStringLiteral("PC-%1").arg(i)});
            nodes[i]->setData(0, Qt::UserRole, 1);
        }
        // The first node is made current so that the request over the second one has a selection
        // to change.
        tree.setCurrentItem(nodes[0]);
        auto* popup = form.findChild<QMenu*>(QStringLiteral("pmList"));
        // The signal carries a position in viewport coordinates, and visualItemRect() returns its
        // rectangle in the same ones, so the centre of the node can be passed on as it is.
        emit tree.customContextMenuRequested(tree.visualItemRect(nodes[1]).center());
        QCOMPARE(tree.currentItem(), nodes[1]);
        QTRY_VERIFY(popup->isVisible());
        // Closed before the next request, so that the first pop-up is not still open when the
        // second one is asked for.
        popup->hide();
        // Below the last node the selection stays.
        emit tree.customContextMenuRequested(QPoint(5, tree.viewport()->height() - 2));
        // Two short rows do not reach down to two pixels above the bottom edge, so there is no
        // node at that point. The selection must then stay on the second node and not be cleared.
        QCOMPARE(tree.currentItem(), nodes[1]);
        popup->hide();
    }

    void OpenInWordFollowsItsCheckMark() {
        TDesktopFixture fixture(SystemConfig({}));
        TInventoryForm& form = fixture.CreateForm(true);
        auto* word = form.findChild<QAction*>(QStringLiteral("actOpenInWord"));
        QVERIFY(!word->isChecked());
        // One trigger flips the mark and must carry the new state into the options. The second
        // trigger shows that the option follows the mark back and is not just switched on.
        word->trigger();
        QVERIFY(InventoryOptions().Config.OpenInWord);
        word->trigger();
        QVERIFY(!InventoryOptions().Config.OpenInWord);
    }

    // The file column is relative to the fixture's home folder. The rows show that the language
    // name is matched without regard to case, and that German, which is not given a history of its
    // own here, ends at History.txt.
    void WhatsNewOpensTheHistoryOfTheLanguage_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("file");
        QTest::newRow("internal English") << ""
                                          << "History.txt";
        QTest::newRow("russian in capitals") << "RUSSIAN"
                                             << "Languages/History.rus";
        QTest::newRow("german") << "German"
                                << "History.txt";
    }
    void WhatsNewOpensTheHistoryOfTheLanguage() {
        QFETCH(QString, language);
        QFETCH(QString, file);
        // The language goes in as a further section of the configuration text, because the form
        // reads its settings while it is created.
        TDesktopFixture fixture(SystemConfig({}) +
                                "[Config]\r\n Language=" + language.toStdString() + "\r\n");
        TInventoryForm& form = fixture.CreateForm(true);
        const std::filesystem::path history = fixture.Home().Path() / file.toStdString();
        // For a plain History.txt the parent is the home folder itself. create_directories does
        // nothing when the folder already exists, so the same line serves all rows.
        std::filesystem::create_directories(history.parent_path());
        std::ofstream(history) << "1.0.1\r\n";
        // It has to exist before the command is triggered, since it takes down the addresses the
        // command opens for the checks below.
        TRecordingOpener opener;
        form.findChild<QAction*>(QStringLiteral("actWhatsNew"))->trigger();
        QCOMPARE(opener.Opened.size(), 1);
        // Compared as paths and not as text, so repeated separators or, on Windows, the direction
        // of the slashes make no difference.
        QCOMPARE(std::filesystem::path(opener.Opened.first().toLocalFile().toStdString()), history);
    }

    void CreationRunsItsStepsInTheWrittenOrder() {
        TDesktopFixture fixture(SystemConfig({}));
        // The returned form is not needed; creating it writes the labels that are examined here.
        fixture.CreateForm(true);
        const std::vector<std::string>& trail = TraceList().Labels();
        std::vector<std::ptrdiff_t> positions;
        for (const char* label :
             {"IU.TIF.FormCreate", "IU.TIF.SetCaption", "IU.TIF.InitApplication",
              "IU.TIF.CreateTrayIcon", "IU.TIF.InitHostNames", "IU.TIF.Init",
              "IU.TIF.UpdateInventoryAccess", "IU.TIF.InitHotKey", "IU.TIF.ApplyLanguage",
              "IU.TIF.ApplyOptions", "IU.TIF.InitMinimizedState", "IU.TIF.GeneralInit",
              "MFU.TMF.Status", "IU.TIF.AppCreated"}) {
            // Looks for the first occurrence of each label, so later repetitions do no harm. Other
            // labels may stand between the listed ones, because just the relative order is tested.
            const auto at = std::find(trail.begin(), trail.end(), label);
            QVERIFY2(at != trail.end(), label);
            // The distances from the start of the trail are collected in the order of the list
            // above. If the steps ran in that order, the numbers rise.
            positions.push_back(at - trail.begin());
        }
        // For example, positions 0, 2, 5 pass, while 0, 5, 2 would mean that the third step ran
        // before the second.
        QVERIFY(std::is_sorted(positions.begin(), positions.end()));
        QVERIFY(AppState().AppCreated);
    }

    void SavedWindowState_data() {
        QTest::addColumn<int>("splitter");
        QTest::addColumn<int>("tab");
        QTest::addColumn<bool>("placed");
        QTest::addColumn<int>("expectedWidth");
        QTest::addColumn<int>("expectedTab");
        // The first two columns are what the configuration holds, the last two what the window
        // must show. A panel of 30 falls back to 250, yet its page 1 is still applied. Page 9
        // becomes 5, the last page, and -3 becomes 0. In the last row the four placement values
        // are missing, and then neither 180 nor page 4 is used.
        QTest::newRow("as saved") << 180 << 4 << true << 180 << 4;
        QTest::newRow("narrow panel kept at its default") << 30 << 1 << true << 250 << 1;
        QTest::newRow("a page that does not exist") << 200 << 9 << true << 200 << 5;
        QTest::newRow("a negative page") << 200 << -3 << true << 200 << 0;
        QTest::newRow("no placement, nothing applied") << 180 << 4 << false << 250 << 0;
    }
    void SavedWindowState() {
        QFETCH(int, splitter);
        QFETCH(int, tab);
        QFETCH(bool, placed);
        QFETCH(int, expectedWidth);
        QFETCH(int, expectedTab);
        // The four values go in together or not at all, since the rows test whether a saved
        // placement exists, not parts of one.
        const std::string placement =
            placed ? " FormLeft=10\r\n FormTop=10\r\n FormWidth=900\r\n FormHeight=600\r\n" : "";
        TDesktopFixture fixture(SystemConfig({}) + "[Window]\r\n" + placement +
                                " SplitterPos=" + std::to_string(splitter) +
                                "\r\n TabIndex=" + std::to_string(tab) + "\r\n");
        TInventoryForm& form = fixture.CreateForm(true);
        auto* panels = form.findChild<QSplitter*>(QStringLiteral("Splitter1"));
        auto* pages = form.findChild<QTabWidget*>(QStringLiteral("PageControl1"));
        // A splitter gets its real sizes when the window is laid out for display, so they are read
        // after the window has become visible.
        QTRY_VERIFY(form.isVisible());
        QCOMPARE(panels->sizes().value(0), expectedWidth);
        QCOMPARE(pages->currentIndex(), expectedTab);

        // The user's changes are kept for the next start.
        pages->setCurrentIndex(2);
        // Page 2 differs from the expected page of every row. The tab widget therefore reports a
        // change each time, which it would not do if page 2 were already current.
        QCOMPARE(InventoryOptions().Window.TabIndex, 2);
        // Handle 1 lies between the first and the second panel. Qt also counts a handle 0 at the
        // left edge, but it is hidden and cannot be dragged.
        QSplitterHandle* handle = panels->handle(1);
        const QPoint middle = handle->rect().center();
        // The handle is dragged with mouse events because QSplitter emits splitterMoved for a
        // moved handle but not for setSizes(), which would bypass the code that stores the
        // position.
        QTest::mousePress(handle, Qt::LeftButton, {}, middle);
        QTest::mouseMove(handle, middle + QPoint(40, 0));
        QTest::mouseRelease(handle, Qt::LeftButton, {}, middle + QPoint(40, 0));
        // Compared with the width the panel really has, not with the old width plus 40, because
        // the layout may limit the move.
        QTRY_COMPARE(InventoryOptions().Window.SplitterPos, panels->sizes().value(0));
        // Without this check a drag that moved nothing could pass, since the stored position and
        // the panel would still agree on the old width.
        QVERIFY(panels->sizes().value(0) != expectedWidth);
    }

    void ImportTakesTheReportsOfAFolder() {
        TDesktopFixture fixture(SystemConfig({}));
        TInventoryForm& form = fixture.CreateForm(true);
        const test_support::TScratchFolder reports("import");
        // The three files cover a normal report, one with its extension in capitals, and one with
        // the right extension but no report inside. The last must not appear among the imported
        // computers.
        reports.Write("PC-1.ini", Report("PC-1"));
        reports.Write("PC-2.INI", Report("PC-2"));
        reports.Write("notes.ini", "no report");
        TScriptedInteraction user;
        // Prepares the answer for the next folder dialog. It must be called before the command is
        // triggered, because the trigger does not return until the dialog is closed. The folder is
        // captured by value, as the inner function runs after choose has returned.
        const auto choose = [](const std::filesystem::path& folder) {
            WhenShown<QFileDialog>([folder](QFileDialog& dialog) {
                QCOMPARE(dialog.windowTitle(), QStringLiteral("Choose folder for import"));
                dialog.setDirectory(QString::fromStdString(folder.string()));
                // QFileDialog makes accept() protected, while it is public in QDialog. The call
                // goes through the base class but is virtual, so the file dialog's own version
                // still runs.
                static_cast<QDialog&>(dialog).accept();
            });
        };
        choose(reports.Path());
        form.findChild<QAction*>(QStringLiteral("actImport"))->trigger();
        QCOMPARE(user.Texts("info"),
                 (std::vector<std::string>{"Import complete successfully.\r\nInformation about "
                                           "the following computers has beed updated:\r\n"
                                           "PC-1, PC-2."}));
        // The report must be stored in the inventory folder of this home, not just read into
        // memory.
        QVERIFY(std::filesystem::exists(fixture.Home().Inventory() / "PC-1.ini"));
        // The tree shows the new computers.
        QVERIFY(Node(form, QStringLiteral("PC-2")));

        // A folder without reports.
        const test_support::TScratchFolder empty("import-empty");
        choose(empty.Path());
        form.findChild<QAction*>(QStringLiteral("actImport"))->trigger();
        // Texts("error") leaves out the earlier success message, so just the answer to the empty
        // folder is compared.
        QCOMPARE(user.Texts("error"),
                 (std::vector<std::string>{"Inventory data files (*.ini) not found."}));

        // Cancel imports nothing and says nothing.
        WhenShown<QFileDialog>([](QFileDialog& dialog) { dialog.reject(); });
        form.findChild<QAction*>(QStringLiteral("actImport"))->trigger();
        // The two entries are the success message and the error from before. A third would mean
        // that Cancel had shown something.
        QCOMPARE(user.Calls().size(), std::size_t(2));
    }

    void DeleteAsksThenRemovesTheRecordAndItsFile() {
        TDesktopFixture fixture(SystemConfig({}));
        TInventoryForm& form = fixture.CreateForm(true);
        for (const char* host : {"PC-1", "PC-2"})
            QVERIFY(ProcessInventoryStr(Report(host)));
        // The records were added behind the form's back, so the tree has to be built again.
        // Without this, Node would return null and nothing would be selected for deletion.
        form.Resort();
        auto* remove = form.findChild<QAction*>(QStringLiteral("actDelete"));
        const std::filesystem::path file = fixture.Home().Inventory() / "PC-1.ini";
        TScriptedInteraction user;

        // No: nothing changes.
        form.ComputerTree().setCurrentItem(Node(form, QStringLiteral("PC-1")));
        // The answer must be set before the trigger, because the question is asked and answered
        // inside it.
        user.AnswerYesNo(false);
        remove->trigger();
        QCOMPARE(user.Texts("yes/no"),
                 (std::vector<std::string>{"Delete information about computer 'PC-1' ?"}));
        QVERIFY(std::filesystem::exists(file));

        // Yes: the file, the record and the node go.
        user.AnswerYesNo(true);
        // The node is not selected again: after the first answer nothing may have changed, so PC-1
        // must still be current.
        remove->trigger();
        QVERIFY(!std::filesystem::exists(file));
        QVERIFY(!Node(form, QStringLiteral("PC-1")));
        // The record is looked up apart from the tree, so a node that vanished while its record
        // stayed behind would be noticed.
        QVERIFY(!InventoryDatas().FindByHostName("PC-1"));
        QVERIFY(user.Texts("error").empty());
    }

    void AFileThatCannotBeDeletedKeepsTheRecord() {
        TDesktopFixture fixture(SystemConfig({}));
        TInventoryForm& form = fixture.CreateForm(true);
        // The pointer is kept to prove at the end that this very record survived, and not a new
        // one with the same host name.
        TInventoryData* record = ProcessInventoryStr(Report("PC-3"));
        QVERIFY(record);
        form.Resort();
        form.ComputerTree().setCurrentItem(Node(form, QStringLiteral("PC-3")));
        // Something else came to stand where the data file was.
        const std::filesystem::path file = fixture.Home().Inventory() / "PC-3.ini";
        std::filesystem::remove(file);
        // The folder gets another folder inside because an empty one could be removed by
        // std::filesystem::remove like a file. With content, that call fails.
        std::filesystem::create_directories(file / "inside");
        TScriptedInteraction user;
        user.AnswerYesNo(true);
        form.findChild<QAction*>(QStringLiteral("actDelete"))->trigger();
        // The message names the file by the path stored in the record, which must therefore still
        // be alive after the failed attempt.
        QCOMPARE(user.Texts("error"),
                 (std::vector<std::string>{"Unable to delete file\r\n" + record->FileName()}));
        // When the file cannot be removed, record and node must both stay, so that the tree does
        // not lose a computer whose data is still in place.
        QCOMPARE(InventoryDatas().FindByHostName("PC-3"), record);
        QVERIFY(Node(form, QStringLiteral("PC-3")));
    }

    void CopyTakesTheTextOfThePopUpsTree() {
        TDesktopFixture fixture(SystemConfig({}));
        TInventoryForm& form = fixture.CreateForm(true);
        auto* hardware = form.findChild<QTreeWidget*>(QStringLiteral("edHardWare"));
        if (!hardware)
            QSKIP("the Hardware page is not built yet");
        hardware->clear();
        auto* node = new QTreeWidgetItem(hardware, {QStringLiteral("Intel(R) Ethernet")});
        hardware->setCurrentItem(node);
        // actCopy is one command for the whole form, so it needs to know which tree is meant. The
        // focus and the pop-up request both point to this one.
        hardware->setFocus();
        emit hardware->customContextMenuRequested(QPoint(5, 5));
        // The pop-up is closed before the command runs, so the tree it was opened for must still
        // be known at that moment.
        form.findChild<QMenu*>(QStringLiteral("pmHardware"))->hide();
        form.findChild<QAction*>(QStringLiteral("actCopy"))->trigger();
        // The clipboard is shared by the whole application and may hold text from elsewhere, so
        // the node has a caption that no other test here uses.
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("Intel(R) Ethernet"));
    }
};

} // namespace quillery

// Creates the application object, without which no widget could be made, and runs all the slots
// above. The included moc file is needed because the Q_OBJECT class is declared in a .cpp and not
// in a header.
QTEST_MAIN(quillery::InventoryStructureTest)
#include "InventoryStructureTest.moc"
