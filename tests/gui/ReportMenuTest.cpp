// The report menu offscreen: its items make their reports over the records of the menu they
// were chosen from (every record for the main menu, the selected department's for the copies),
// the class and computer items make theirs, and reports open in the browser or, with "Open
// Reports in Microsoft Word" and for forms, in the word processor.
#include "DesktopFixture.h"
#include "GuiTestKit.h"
#include "database/departments/Departments.h"
#include "database/records/ReportProcessing.h"
#include "engine/DeviceClasses.h"
#include "options/InventoryOptions.h"
#include "support/Environment.h"
#include "support/Files.h"
#include "support/Fixtures.h"
#include "support/Scratch.h"
#include "support/ScriptedInteraction.h"

#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>

#include <filesystem>

namespace quillery {

using test_support::SystemConfig;
using test_support::TDesktopFixture;
using test_support::TScriptedInteraction;

namespace {

// Builds the smallest inventory text these tests need: one section with the host and its user.
std::string Report(const std::string& hostName, const std::string& userName) {
    return "[General]\r\n HostName=" + hostName + "\r\n UserName=" + userName + "\r\n";
}

// The search is recursive because computers can sit below a department's node. Gives null if the
// host is not in the tree.
QTreeWidgetItem* Node(TInventoryForm& form, const QString& hostName) {
    const QList<QTreeWidgetItem*> found =
        form.ComputerTree().findItems(hostName, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.first();
}

// Looks at the menu's own items only, not deeper. The title is compared as stored, so the
// ampersand of the shortcut belongs to it. Gives null if nothing matches.
QMenu* SubMenu(const QMenu& menu, const QString& title) {
    for (const QAction* item : menu.actions())
        if (item->menu() && item->menu()->title() == title)
            return item->menu();
    return nullptr;
}

// The text of the one report the desktop was asked to open since the last call.
std::string TakeOpened(TRecordingOpener& opener) {
    // Any count but one comes back as a sentence, so the caller's comparison fails and shows the
    // number. The list is then left as it was.
    if (opener.Opened.size() != 1)
        return "opened " + std::to_string(opener.Opened.size()) + " files";
    // Taking the entry out is what lets one test check several reports in a row.
    const std::string path = opener.Opened.takeFirst().toLocalFile().toStdString();
    return test_support::ReadFile(path);
}

// A word processor that writes the arguments it was started with into a file beside it.
class TFakeWordProcessor {
public:
    // PATH points to the scratch folder, so a program started by the bare name "soffice" is this
    // script.
    TFakeWordProcessor() : Path("PATH", Folder.Path().string()) {
        const std::filesystem::path program = Folder / "soffice";
        // Each argument gets a line of its own in soffice.args, so "--writer" and a path are
        // stored as "--writer\n/tmp/a.fodt\n".
        test_support::WriteFile(program, "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$0.args\"\n");
        std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    }
    std::string Arguments() const { return test_support::ReadFile(Folder / "soffice.args"); }

private:
    // Must stay declared before Path: members are initialised in this order, and Path takes its
    // value from the folder.
    test_support::TScratchFolder Folder{"word-processor"};
    test_support::TScopedVariable Path;
};

} // namespace

// Prepare builds a form over a fixed set of records and one department, and the tests then choose
// report items and read back the file that was handed on. That file arrives either at the
// recording opener, which stands for the browser, or at a fake word processor found through PATH.
// The selected tree node decides which department or computer a report covers, so it is set before
// the item is chosen. Departments and options are global, which is why cleanup() clears them after
// each test.
class ReportMenuTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TDesktopFixture> Fixture;

    // Three computers, PC-1 and PC-2 in "Office", PC-3 in none, and this computer (ADMIN-PC,
    // collected by the first refresh, in none) after them in the list; the value list template.
    TInventoryForm& Prepare() {
        Fixture = std::make_unique<TDesktopFixture>(SystemConfig({}));
        TInventoryForm& form = Fixture->CreateForm(true);
        // The part between the item marks is repeated for each record, so two records give
        // "PC-1=ann;PC-2=bob;". The expected texts below rest on this template.
        test_support::WriteFile(Fixture->Home().Path() / "Templates" / "List.htm",
                                "<h1>%REPORT_NAME%</h1>\n<!--ITEM_BEGIN-->%NAME%=%VALUE%;"
                                "<!--ITEM_END--><!--INSERT_HERE-->\n");
        for (const auto& [host, user] :
             {std::pair{"PC-1", "ann"}, std::pair{"PC-2", "bob"}, std::pair{"PC-3", "cy"}})
            if (!ProcessInventoryStr(Report(host, user)))
                qFatal("no record");
        auto office = std::make_unique<TDepartment>();
        office->Name = "Office";
        office->Hosts.Add("PC-1");
        office->Hosts.Add("PC-2");
        // The list takes over ownership; the local pointer is empty from here on.
        Departments().Add(std::move(office));
        // The form was created before the records and the department, so the tree must be rebuilt
        // before Node() can find them.
        form.Resort();
        return form;
    }

    // Chooses "&General" > "&User Name..." of a department copy with the keyboard, as a user
    // does.
    static void ChooseUserNameFrom(QMenu& copy) {
        // popup() returns at once where exec() would block, so the keys can be sent from here.
        copy.popup(QPoint(20, 20));
        QTRY_VERIFY(copy.isVisible());
        QMenu* general = SubMenu(copy, QStringLiteral("&General"));
        QVERIFY(general);
        copy.setActiveAction(general->menuAction());
        QTest::keyClick(&copy, Qt::Key_Right);
        QTRY_VERIFY(general->isVisible());
        // Opening the submenu with the keyboard makes its first item active, and Enter takes
        // whatever is active. This check makes sure that it is the item the test means.
        QCOMPARE(general->activeAction()->objectName(), QStringLiteral("menuRepUserName"));
        QTest::keyClick(general, Qt::Key_Return);
        QTRY_VERIFY(!copy.isVisible());
    }

private slots:
    void cleanup() {
        Departments().Clear();
        // The word processor test switches this on; left on, it would send later reports away from
        // the opener.
        InventoryOptions().Config.OpenInWord = false;
        Fixture.reset();
    }

    void MainMenuItemsCoverEveryComputer() {
        TInventoryForm& form = Prepare();
        TRecordingOpener opener;
        TScriptedInteraction user;
        // A computer inside a department is selected on purpose: the main menu's item must ignore
        // the selection and still list all four computers.
        form.ComputerTree().setCurrentItem(Node(form, QStringLiteral("PC-1")));
        form.findChild<QAction*>(QStringLiteral("menuRepUserName"))->trigger();
        QCOMPARE(TakeOpened(opener),
                 std::string("<h1>User Name</h1>\nPC-1=ann;PC-2=bob;PC-3=cy;ADMIN-PC=admin;\n"));
        QVERIFY(user.Calls().empty());
    }

    void DepartmentCopiesCoverTheSelectedDepartmentOnly() {
        TInventoryForm& form = Prepare();
        TRecordingOpener opener;
        auto* button = form.findChild<QMenu*>(QStringLiteral("pmDepartmentReport"));
        auto* tree = form.findChild<QMenu*>(QStringLiteral("menuDepartmentReport"));
        QVERIFY(button && tree);

        // PC-2 is selected but PC-1 is expected as well: the selection names the department, not
        // the single computer.
        form.ComputerTree().setCurrentItem(Node(form, QStringLiteral("PC-2")));
        ChooseUserNameFrom(*button);
        // The choice was made by key events, so the report is waited for. TakeOpened itself does
        // not wait.
        QTRY_COMPARE(opener.Opened.size(), 1);
        QCOMPARE(TakeOpened(opener), std::string("<h1>User Name</h1>\nPC-1=ann;PC-2=bob;\n"));

        // A computer outside every department: the computers outside every department.
        form.ComputerTree().setCurrentItem(Node(form, QStringLiteral("PC-3")));
        ChooseUserNameFrom(*tree);
        QTRY_COMPARE(opener.Opened.size(), 1);
        QCOMPARE(TakeOpened(opener), std::string("<h1>User Name</h1>\nPC-3=cy;ADMIN-PC=admin;\n"));

        // The shared item's key afterwards is the main menu's again.
        form.findChild<QAction*>(QStringLiteral("menuRepUserName"))->trigger();
        // PC-3 is still selected, yet all four computers are listed: the department scope of the
        // copy must not stick to the shared item.
        QCOMPARE(TakeOpened(opener),
                 std::string("<h1>User Name</h1>\nPC-1=ann;PC-2=bob;PC-3=cy;ADMIN-PC=admin;\n"));
    }

    void ClassAndComputerItemsMakeTheirReports() {
        TInventoryForm& form = Prepare();
        TRecordingOpener opener;
        const std::filesystem::path templates = Fixture->Home().Path() / "Templates";
        test_support::WriteFile(templates / "Report.htm",
                                "%REPORT_NAME%:<!--ITEM_BEGIN-->%NAME%<!--SUBITEM_BEGIN-->"
                                "<!--SUBITEM_END--><!--ITEM_END-->%TOTAL%");
        // The file name becomes the menu text: "Host Sheet.HTM" turns into "&Host Sheet...", with
        // the extension dropped even in capitals.
        test_support::WriteFile(templates / "Host Sheet.HTM", "host %HOST_NAME% of %USER_NAME%");
        // The last menu item belongs to the last entry of the device class table. No items are
        // expected for that class, so only its caption and the total 0 remain.
        form.findChild<QMenu*>(QStringLiteral("menuReportHardware"))->actions().last()->trigger();
        QCOMPARE(TakeOpened(opener),
                 DeviceClassTable().At(DeviceClassTable().Count() - 1).Caption + ":0\r\n");

        form.ComputerTree().setCurrentItem(Node(form, QStringLiteral("PC-2")));
        auto* report = form.findChild<QMenu*>(QStringLiteral("menuReport"));
        auto* computer = form.findChild<QMenu*>(QStringLiteral("menuReportComputer"));
        // The menu is never opened here, so its signal is sent by hand. It brings in the computer
        // items, whose templates were written after the form was created.
        emit report->aboutToShow();
        QAction* sheet = nullptr;
        for (QAction* item : computer->actions())
            if (item->text() == QStringLiteral("&Host Sheet..."))
                sheet = item;
        QVERIFY(sheet);
        sheet->trigger();
        QCOMPARE(TakeOpened(opener), std::string("host PC-2 of bob"));
    }

    void WordProcessorOpensFormsAndReportsWithTheOption() {
        TInventoryForm& form = Prepare();
        TRecordingOpener opener;
        TScriptedInteraction user;
        std::filesystem::copy_file(test_support::SourcePath("Templates/Computer Sheet.fodt"),
                                   Fixture->Home().Path() / "Templates" / "Computer Sheet.fodt");
        form.ComputerTree().setCurrentItem(Node(form, QStringLiteral("PC-1")));
        auto* report = form.findChild<QMenu*>(QStringLiteral("menuReport"));
        auto* computer = form.findChild<QMenu*>(QStringLiteral("menuReportComputer"));
        emit report->aboutToShow();
        // value(0) gives null for an empty list, where an index would be out of range, so the next
        // line can report it.
        QAction* form_item = computer->actions().value(0);
        QVERIFY(form_item);
        QCOMPARE(form_item->text(), QStringLiteral("&Computer Sheet..."));
        {
            TFakeWordProcessor writer;
            form_item->trigger();
            // The script runs as a separate process, so its output file is waited for.
            QTRY_VERIFY(!writer.Arguments().empty());
            const std::string arguments = writer.Arguments();
            QCOMPARE(arguments.substr(0, 9), std::string("--writer\n"));
            // Cuts off the 9 characters of "--writer\n" and the final line break. For
            // "--writer\n/tmp/a.fodt\n", 21 characters long, that leaves 21 - 10 = 11, the path
            // itself.
            const std::string path = arguments.substr(9, arguments.size() - 10);
            QVERIFY(path.size() > 5 && path.substr(path.size() - 5) == ".fodt");
            QVERIFY(test_support::ReadFile(path).find(">PC-1<") != std::string::npos);

            // With the option the list reports go to the word processor too.
            form.findChild<QAction*>(QStringLiteral("actOpenInWord"))->trigger();
            std::filesystem::remove(path);
            form.findChild<QAction*>(QStringLiteral("menuRepWindows"))->trigger();
            // The shell empties the output file before it writes to it, so "different" alone could
            // be true too early. The text must be new and not empty.
            QTRY_VERIFY(writer.Arguments() != arguments && !writer.Arguments().empty());
            QVERIFY(writer.Arguments().find(".htm\n") != std::string::npos);
        }
        QVERIFY(opener.Opened.isEmpty());
        QVERIFY(user.Calls().empty());

        // Not installed: the system's reason in the error box.
        const test_support::TScratchFolder empty("no-programs");
        // PATH now names a folder without programs, so "soffice" cannot be found.
        const test_support::TScopedVariable path("PATH", empty.Path().string());
        form_item->trigger();
        // No waiting here: a failed start has to show its box before trigger() returns.
        QCOMPARE(user.Texts("error").size(), std::size_t(1));
        const std::string error = user.Texts("error").front();
        // The ending, a line break and the quoted name, is 2 + 9 = 11 characters. Asking for more
        // than 12 in all makes sure that a reason stands before it.
        QVERIFY2(error.size() > 12 && error.substr(error.size() - 11) == "\r\n\"soffice\"",
                 error.c_str());
    }
};

} // namespace quillery

QTEST_MAIN(quillery::ReportMenuTest)
#include "ReportMenuTest.moc"
