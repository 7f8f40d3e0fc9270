// The main window's start state, minimise, ESC, close button against Exit, shut-down order and
// status bar, offscreen.
#include "DesktopFixture.h"
#include "admin/core/AppState.h"
#include "database/records/InventoryDatas.h"
#include "database/records/ReportProcessing.h"
#include "support/Files.h"
#include "support/ScriptedInteraction.h"
#include "util/Trace.h"

#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QStatusTipEvent>
#include <QSystemTrayIcon>
#include <QTreeWidget>
#include <QtTest>

namespace quillery {

using test_support::SystemConfig;
using test_support::TDesktopFixture;
using test_support::TScriptedInteraction;

namespace {

// The three outcomes the tests tell apart. StartState's table carries them as int, because its
// "expected" column is declared with that type.
enum class TShown { Shown, Minimized, Hidden };

TShown ShownState(const QWidget& window) {
    // Visibility has to be asked first. Qt counts a minimised window as visible, and a hidden one
    // can still carry the minimised state, so with the tests swapped a window gone to the tray
    // could be reported as Minimized.
    if (!window.isVisible())
        return TShown::Hidden;
    return window.isMinimized() ? TShown::Minimized : TShown::Shown;
}

// Where the labels stand in the trail; -1 for one missing.
std::vector<int> Positions(const std::vector<std::string>& labels) {
    const std::vector<std::string>& trail = TraceList().Labels();
    std::vector<int> positions;
    for (const std::string& label : labels) {
        // Finds the first occurrence only, so a label traced again later keeps its earliest place.
        // With a trail of A, B, A the labels B, A give 1, 0.
        const auto at = std::find(trail.begin(), trail.end(), label);
        positions.push_back(at == trail.end() ? -1 : static_cast<int>(at - trail.begin()));
    }
    return positions;
}

} // namespace

// Qt Test runs the private slots as tests, feeding a slot from the one with the same name plus
// "_data" where there is one. Each test builds its own TDesktopFixture before its form, and reads
// the results through the form, the fixture and the global AppState().
class MainFormTest : public QObject {
    Q_OBJECT

private slots:
    void StartState_data() {
        QTest::addColumn<QByteArray>("config");
        QTest::addColumn<bool>("tray");
        QTest::addColumn<bool>("show");
        QTest::addColumn<int>("expected");
        // The size goes to SystemConfig next to the keys. Rows that don't test the size boundary
        // take 80, well above the 39 and 40 used at the end of the table.
        const auto config = [](std::vector<std::pair<std::string, std::string>> keys,
                               std::size_t size = 80) {
            return QByteArray::fromStdString(SystemConfig(keys, size));
        };
        const int shown = int(TShown::Shown), minimized = int(TShown::Minimized),
                  hidden = int(TShown::Hidden);
        QTest::newRow("defaults") << config({}) << true << false << shown;
        QTest::newRow("minimised, tray")
            << config({{"LaunchAsMinimized", "1"}}) << true << false << hidden;
        // Without a tray a hidden window could not be reached again, so the same key must give a
        // minimised window instead.
        QTest::newRow("minimised, no tray")
            << config({{"LaunchAsMinimized", "1"}}) << false << false << minimized;
        QTest::newRow("minimised, -show")
            << config({{"LaunchAsMinimized", "1"}}) << true << true << shown;
        // A tray is available here, but MinimizeInTray=0 keeps the window on the taskbar, so
        // Minimized is expected and not Hidden.
        QTest::newRow("minimised, taskbar")
            << config({{"LaunchAsMinimized", "1"}, {"MinimizeInTray", "0"}}) << true << false
            << minimized;
        // This row and the next pin the boundary. Key and tray are the same and only the size
        // differs: at 39 LaunchAsMinimized has no effect and the window shows, at 40 it counts and
        // the window is hidden.
        QTest::newRow("first run, 39 bytes")
            << config({{"LaunchAsMinimized", "1"}}, 39) << true << false << shown;
        QTest::newRow("40 bytes") << config({{"LaunchAsMinimized", "1"}}, 40) << true << false
                                  << hidden;
    }
    void StartState() {
        QFETCH(QByteArray, config);
        QFETCH(bool, tray);
        QFETCH(bool, show);
        QFETCH(int, expected);
        TDesktopFixture fixture(config.toStdString());
        TInventoryForm& form = fixture.CreateForm(tray, show);
        QCOMPARE(int(ShownState(form)), expected);
        // The flag covers both ways of being away. The "minimised, no tray" row expects Minimized,
        // not Hidden, and still needs MainFormHidden to be true.
        QCOMPARE(AppState().MainFormHidden, expected != int(TShown::Shown));
        QVERIFY(AppState().AppCreated);
        QCOMPARE(form.windowTitle(), QStringLiteral("Quillery 1.0.1"));
    }

    void FirstRunTellsWhereTheWindowWentOnce() {
        // Size 39 makes the window start visible in spite of LaunchAsMinimized, so the first
        // minimise is the one made below.
        TDesktopFixture fixture(SystemConfig({{"LaunchAsMinimized", "1"}}, 39));
        TInventoryForm& form = fixture.CreateForm(true);
        // Connected after the form exists, so the spy counts only balloons raised from here on.
        QSignalSpy balloons(&form, &TMainForm::balloonShown);
        QVERIFY(form.isVisible());
        form.MinimizeMainForm();
        QCOMPARE(ShownState(form), TShown::Hidden);
        form.RestoreRequest();
        QCOMPARE(ShownState(form), TShown::Shown);
        form.MinimizeMainForm();
        // Two minimises with a restore between them must leave the count at 1.
        QCOMPARE(balloons.size(), 1);
        QCOMPARE(balloons.front().at(0).toString(), QStringLiteral("I'm here"));
        QCOMPARE(balloons.front().at(1).toString(),
                 QStringLiteral("Click the icon to open Quillbox"));
    }

    void WithoutATrayMinimisingKeepsATaskbarButton() {
        TDesktopFixture fixture(SystemConfig({}));
        TInventoryForm& form = fixture.CreateForm(false);
        form.showMinimized();
        // The state change may reach the form through the event loop, so this polls instead of
        // checking once. The same goes for the way back after showNormal.
        QTRY_VERIFY(AppState().MainFormHidden);
        QCOMPARE(ShownState(form), TShown::Minimized);
        form.showNormal();
        QTRY_VERIFY(!AppState().MainFormHidden);
    }

    void Escape_data() {
        QTest::addColumn<QByteArray>("byEsc");
        QTest::addColumn<bool>("inEditor");
        QTest::addColumn<bool>("minimises");
        QTest::newRow("on the window") << QByteArray("1") << false << true;
        QTest::newRow("in an editor") << QByteArray("1") << true << false;
        QTest::newRow("switched off") << QByteArray("0") << false << false;
    }
    void Escape() {
        QFETCH(QByteArray, byEsc);
        QFETCH(bool, inEditor);
        QFETCH(bool, minimises);
        TDesktopFixture fixture(SystemConfig({{"MinimizeByESC", byEsc.toStdString()}}));
        TInventoryForm& form = fixture.CreateForm(true);
        auto* list = form.findChild<QTreeWidget*>("edList");
        QVERIFY(list);
        auto* item = new QTreeWidgetItem(list, {QStringLiteral("PC-01")});
        // Tree items are not editable by default, and without this flag editItem would open no
        // editor.
        item->setFlags(item->flags() | Qt::ItemIsEditable);
        QWidget* target = list;
        if (inEditor) {
            list->editItem(item);
            QTRY_VERIFY(list->findChild<QLineEdit*>());
            // The line edit is created by the tree when editing starts, so it can be looked up
            // only after the wait above has seen it.
            target = list->findChild<QLineEdit*>();
        }
        QTest::keyClick(target, Qt::Key_Escape);
        QCOMPARE(ShownState(form), minimises ? TShown::Hidden : TShown::Shown);
        // Only the editor row gets here. The second key goes to the list and not to target, since
        // the line edit may be gone once its editing has ended.
        if (inEditor) {
            // The editor took the key and closed; the next ESC reaches the window.
            QTest::keyClick(list, Qt::Key_Escape);
            QCOMPARE(ShownState(form), TShown::Hidden);
        }
    }

    void CloseButtonAgainstExit_data() {
        QTest::addColumn<QByteArray>("minimizeOnClose");
        QTest::newRow("close button minimises") << QByteArray("1");
        QTest::newRow("close button closes") << QByteArray("0");
    }
    void CloseButtonAgainstExit() {
        QFETCH(QByteArray, minimizeOnClose);
        const bool minimises = minimizeOnClose == "1";
        TDesktopFixture fixture(SystemConfig({{"MinimizeOnClose", minimizeOnClose.toStdString()}}));
        TInventoryForm& form = fixture.CreateForm(true);
        // The spy must be connected before close(), because with MinimizeOnClose=0 the signal
        // comes during that call.
        QSignalSpy ended(&form, &TInventoryForm::closedForGood);
        form.close();
        QCOMPARE(ended.size(), minimises ? 0 : 1);
        // Holds in both rows, so visibility alone cannot tell minimising from closing; the signal
        // count does. With "1" it is 0 here and becomes 1 after Exit, with "0" it is 1 at once.
        QVERIFY(!form.isVisible());
        if (minimises) {
            auto* exit = form.findChild<QAction*>("actExit");
            QVERIFY(exit);
            exit->trigger();
            QCOMPARE(ended.size(), 1);
        }
        QVERIFY(AppState().AppClosing);
        // The configuration was written back whole.
        const std::string saved = fixture.Home().ReadConfig();
        // Passes the saved text as the message, so a failure prints what was really written.
        QVERIFY2(saved.find("[Window]") != std::string::npos, saved.c_str());
        // The leading space belongs to the search: it keeps the key from matching the tail of a
        // longer name.
        QVERIFY(saved.find(" MinimizeOnClose=" + minimizeOnClose.toStdString()) !=
                std::string::npos);
    }

    void ShutDownRunsOnceInItsOrder() {
        TDesktopFixture fixture(SystemConfig({}));
        TInventoryForm& form = fixture.CreateForm(true);
        QSignalSpy ended(&form, &TInventoryForm::closedForGood);
        // The first request returns true and runs the whole shut-down before it returns, so the
        // signal and the steps can be checked right after it.
        QVERIFY(form.CloseRequest());
        QCOMPARE(ended.size(), 1);
        QCOMPARE(fixture.OutsideSteps(),
                 (std::vector<std::string>{"records", "config", "hot key", "lists", "help"}));
        // The labels are listed in the order they must appear in the trail, so correct positions
        // come out ascending. To add a step to the shut-down here, put its label at its place in
        // this list.
        const std::vector<int> order =
            Positions({"IU.TIF.actExitExecute", "IU.TIF.FormCloseQuery", "IU.TIF.ShutDown",
                       "IU.TIF.StorePlacement", "IU.TIF.SaveChanges", "AS.SARSaveAdminRecords",
                       "IU.TIF.SaveInventoryConfig", "AS.SACSaveAdminConfig", "IU.TIF.DoneHotKey",
                       "IU.TIF.DoneHostNames", "IU.TIF.ReleaseLists", "AS.RASReleaseAdminSession",
                       "IU.TIF.CloseHelp"});
        // Needed besides the sort check: a missing first label gives -1, and a sequence such as
        // -1, 3, 5 would still count as sorted.
        QVERIFY(std::find(order.begin(), order.end(), -1) == order.end());
        QVERIFY(std::is_sorted(order.begin(), order.end()));
        // Once closing, nothing runs it again.
        QVERIFY(!form.CloseRequest());
        // The window's close and the Exit action are tried as well as CloseRequest. The signal
        // count must stay at 1 and the outside steps at 5.
        form.close();
        form.findChild<QAction*>("actExit")->trigger();
        QCOMPARE(ended.size(), 1);
        QCOMPARE(fixture.OutsideSteps().size(), std::size_t(5));
        // Closing is one-way: a second copy now starts on its own.
        QCOMPARE(form.RestoreRequest(), 0);
    }

    // A save that fails at Exit names every file in one question; staying keeps the window
    // working and a later Exit tries again. At the session's end nobody is asked.
    void AFailedSaveAtExitMayKeepTheWindow() {
        TDesktopFixture fixture(SystemConfig({}));
        TInventoryForm& form = fixture.CreateForm(true, true);
        // The paths the fixture reports as unsaved. The question below must quote them in this
        // same order.
        fixture.Unsaved = {"/data/Inventory/PC-01.ini", "/data/Inventory.ini"};
        TScriptedInteraction user;
        // The answer is scripted before Exit is triggered, as the question comes up during that
        // call.
        user.AnswerYesNo(false);
        QSignalSpy ended(&form, &TInventoryForm::closedForGood);
        form.findChild<QAction*>("actExit")->trigger();
        QCOMPARE(ended.size(), 0);
        QVERIFY(form.isVisible());
        // Saying no has to take back both flags, otherwise the window would stay open while the
        // program counted as closing.
        QVERIFY(!AppState().AppClosing && !AppState().ExitRequested);
        QVERIFY(form.GetTrayIcon()->contextMenu() != nullptr);
        QCOMPARE(user.Texts("yes/no"),
                 std::vector<std::string>{
                     "Unable to save '/data/Inventory/PC-01.ini', '/data/Inventory.ini'\r\n\r\n"
                     "Close anyway? What could not be saved is lost."});
        // The test leaves Unsaved as it was, so what changes for the second Exit is the answer.
        user.AnswerYesNo(true);
        form.findChild<QAction*>("actExit")->trigger();
        QCOMPARE(ended.size(), 1);
        QVERIFY(AppState().AppClosing);
    }

    void AFailedSaveAtTheSessionsEndAsksNothing() {
        TDesktopFixture fixture(SystemConfig({}));
        TInventoryForm& form = fixture.CreateForm(true, true);
        fixture.Unsaved = {"/data/Inventory.ini"};
        TScriptedInteraction user;
        QSignalSpy ended(&form, &TInventoryForm::closedForGood);
        form.EndOfSession();
        QCOMPARE(ended.size(), 1);
        // No answer was scripted, and the empty call list shows that the form closed without any
        // question.
        QVERIFY(user.Calls().empty());
    }

    // Exit saves a record changed in the window, as the shut-down's records step.
    void ExitSavesAChangedRecord() {
        TDesktopFixture fixture(SystemConfig({}));
        TInventoryForm& form = fixture.CreateForm(true, true);
        QVERIFY(ProcessInventoryStr("[General]\r\n HostName=PC-EDIT\r\n UserName=ann\r\n"));
        TInventoryData* record = InventoryDatas().FindByHostName("PC-EDIT");
        QVERIFY(record);
        record->Inventory->UserName = "bob";
        // The edit is made directly on the inventory's field, and the record is then marked as
        // modified explicitly.
        record->MarkModified();
        form.findChild<QAction*>("actExit")->trigger();
        QVERIFY(AppState().AppClosing);
        // Reads the record's file back from disk. The imported text said "ann", so finding "bob"
        // proves that the edit was written.
        QVERIFY(test_support::ReadFile(fixture.Home().DataFile("PC-EDIT")).find("UserName=bob") !=
                std::string::npos);
    }

    void MenusTrayAndStatusBar() {
        TDesktopFixture fixture(SystemConfig({}));
        TInventoryForm& form = fixture.CreateForm(true);
        QCOMPARE(form.objectName(), QStringLiteral("InventoryForm"));
        auto* exit = form.findChild<QAction*>("actExit");
        auto* file = form.findChild<QMenu*>("menuFile");
        QVERIFY(exit && file && form.findChild<QAction*>("actRefresh") &&
                form.findChild<QAction*>("actHelp"));
        QVERIFY(file->actions().contains(exit));
        QCOMPARE(exit->shortcut(), QKeySequence(QStringLiteral("Alt+X")));

        const QList<QAction*> tray = form.GetTrayIcon()->contextMenu()->actions();
        QCOMPARE(tray.size(), 2);
        QCOMPARE(tray[0]->text(), QStringLiteral("Quillery"));
        QVERIFY(tray[0]->font().bold());
        // Compares pointers: the tray menu shares the File menu's action, so both entries run the
        // same Exit.
        QCOMPARE(tray[1], exit);

        const QString inventoryHint =
            QStringLiteral("Choose \"Options\\Collection\" and make step-by-step instructions");
        QCOMPARE(form.StatusBarText(), inventoryHint);
        QVERIFY(!form.StatusBarBold());
        QStatusTipEvent hint(QStringLiteral("Refresh inventory data from inventory folder"));
        // Qt sends this event when the pointer rests on an action. sendEvent delivers it before
        // returning, so the bar can be checked on the next line.
        QApplication::sendEvent(&form, &hint);
        QCOMPARE(form.StatusBarText(), hint.tip());
        QVERIFY(form.StatusBarBold());
        // This hint is not displayed; the bar drops the previous tip and goes back to its resting
        // text.
        form.DoOnHint(QStringLiteral("~<b>rich</b>"));
        QCOMPARE(form.StatusBarText(), inventoryHint);
        form.Status(QStringLiteral("2 computers"));
        // An empty hint ends the hint display. The bar then shows the text last given to Status,
        // no longer in bold.
        form.DoOnHint(QString());
        QCOMPARE(form.StatusBarText(), QStringLiteral("2 computers"));
        QVERIFY(!form.StatusBarBold());

        // The tip is put together from the action's name in bold, its shortcut in brackets and,
        // after a line break, its status tip.
        QCOMPARE(form.DoShowHint(*form.findChild<QAction*>("actRefresh")),
                 QStringLiteral("<b>Refresh</b> (F5)<br>Refresh inventory data from inventory "
                                "folder"));
        form.resize(1000, 600);
        form.Status({});
        TDesktopFixture::Screenshot(form, "InventoryForm");
        // popup returns at once, where exec would block the test until the menu closed.
        file->popup(form.mapToGlobal(QPoint(0, 0)));
        QTRY_VERIFY(file->isVisible());
        TDesktopFixture::Screenshot(*file, "InventoryForm-menuFile");
        file->hide();
    }
};

} // namespace quillery

// Supplies main with a QApplication, which the widgets need. The .moc include after it is required
// because a Q_OBJECT class is defined in a source file.
QTEST_MAIN(quillery::MainFormTest)
#include "MainFormTest.moc"
