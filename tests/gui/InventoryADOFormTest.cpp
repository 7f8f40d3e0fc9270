// The database export's dialog offscreen: the empty-string rule, the automatic mode that closes
// itself, Stop and Close reaching a running export through its stop poll, and the progress it
// shows. The export itself stands in as a test exporter that drives the progress.
#include "admin/gui/InventoryADOForm.h"
#include "admin/core/AppState.h"
#include "admin/core/ExportRunning.h"
#include "admin/core/ScheduledExport.h"
#include "admin/gui/ConnectionStringForm.h"
#include "database/records/ReportProcessing.h"
#include "localization/Localization.h"
#include "options/InventoryOptions.h"
#include "support/Files.h"
#include "support/Fixtures.h"
#include "support/Process.h"
#include "support/ProgramHome.h"
#include "support/ScriptedInteraction.h"
#include "util/DateTimeText.h"

#include "DesktopFixture.h"
#include "DialogAnswers.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QtTest>

#include <functional>
#include <string>

namespace quillery {

using gui_test::SaveScreenshot;
using gui_test::WhenShown;

namespace {

const std::string SomeDatabase = "DRIVER=SQLite3;Database=/nonexistent/Inventory.db";

template <class T> T* Child(QWidget& window, const char* name) {
    T* child = window.findChild<T*>(QString::fromLatin1(name));
    if (!child)
        qFatal("no %s", name);
    return child;
}

QPushButton* Button(QWidget& window, const char* name) {
    return Child<QPushButton>(window, name);
}

// What the dialog showed while the test exporter ran.
struct TSeen {
    int Runs = 0;
    bool StopShown = false;
    bool ExportShown = true;
    bool ConfigureEnabled = true;
    bool HardwareBold = false;
    int BarMaximum = -1;
    int BarValue = -1;
    bool ExportRunning = false;
    bool StoppedByPoll = false;
};

// Writes HARDWARE for three computers, then polls until it is told to stop (or gives up, so a
// broken stop cannot hang the test) and reports the stop.
TInventoryADOForm::TExporter StoppableExporter(TInventoryADOForm& form, TSeen& seen) {
    return [&form, &seen](const std::string&, TDatabaseExportProgress& progress) {
        ++seen.Runs;
        seen.StopShown = Button(form, "btStop")->isVisible();
        seen.ExportShown = Button(form, "btNext")->isVisible();
        seen.ConfigureEnabled = Button(form, "btCfgADO")->isEnabled();
        seen.ExportRunning = IsExportRunning();
        progress.BeginTable(TSqlTable::Hardware, 3);
        for (int step = 0; step < 3; ++step)
            progress.Advance();
        seen.HardwareBold = Child<QLabel>(form, "lbHARDWARE")->font().bold();
        seen.BarMaximum = Child<QProgressBar>(form, "pbProgress")->maximum();
        seen.BarValue = Child<QProgressBar>(form, "pbProgress")->value();
        QDeadlineTimer guard(30000);
        while (!guard.hasExpired())
            if (progress.NeedExit()) {
                seen.StoppedByPoll = true;
                progress.EndTable(TSqlTable::Hardware);
                return TDatabaseExportResult::Stopped;
            }
        return TDatabaseExportResult::Failed;
    };
}

// A shown dialog with the stoppable exporter; Export runs it, and what is to happen meanwhile
// comes from a timer that fires while the run polls.
struct TStoppableRun {
    explicit TStoppableRun(bool modal) {
        Form.SetConnectionString(SomeDatabase);
        Form.SetExporter(StoppableExporter(Form, Seen));
        modal ? Form.open() : Form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&Form));
    }
    void Export(const std::function<void()>& during) {
        QTimer::singleShot(50, &Form, during);
        Button(Form, "btNext")->click();
    }

    test_support::TScriptedInteraction User;
    TInventoryADOForm Form;
    TSeen Seen;
};

} // namespace

class InventoryADOFormTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { InitLocalization(); }
    // A started program (the main window's test leaves it closed).
    void init() {
        AppState() = TAppState();
        AppState().AppCreated = true;
    }
    void cleanup() { InventoryOptions() = TInventoryOptions(); }

    void WithoutAConnectionExportIsDisabledUntilOneIsConfigured() {
        test_support::TProgramHome home;
        test_support::TScriptedInteraction user;
        TInventoryADOForm form;
        form.SetConnectionString("");
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QVERIFY(!Button(form, "btNext")->isEnabled());
        QVERIFY(Button(form, "btStop")->isHidden());
        QCOMPARE(form.focusWidget(), Button(form, "btCfgADO"));
        QCOMPARE(form.windowTitle(), QStringLiteral("Export to ADO Database"));
        SaveScreenshot(form, "InventoryADOForm");

        // The editor's SQLite builder gives the string; Export follows it.
        WhenShown<TConnectionStringForm>([](TConnectionStringForm& editor) {
            Child<QLineEdit>(editor, "edSqliteFile")->setText("/srv/quillery/Inventory.db");
            Button(editor, "btUseSqlite")->click();
            Button(editor, "btOK")->click();
        });
        Button(form, "btCfgADO")->click();
        QCOMPARE(form.ConnectionString(),
                 std::string("DRIVER=SQLite3;Database=/srv/quillery/Inventory.db"));
        QVERIFY(Button(form, "btNext")->isEnabled());

        // Emptied again in the editor: disabled again.
        WhenShown<TConnectionStringForm>([](TConnectionStringForm& editor) {
            Child<QLineEdit>(editor, "edConnectionString")->clear();
            Button(editor, "btOK")->click();
        });
        Button(form, "btCfgADO")->click();
        QVERIFY(!Button(form, "btNext")->isEnabled());
        QVERIFY(user.Calls().empty());
    }

    void TheAutomaticModeExportsByItselfAndClosesWhateverTheOutcome_data() {
        QTest::addColumn<int>("result");
        QTest::newRow("exported") << int(TDatabaseExportResult::Exported);
        QTest::newRow("failed") << int(TDatabaseExportResult::Failed);
    }
    void TheAutomaticModeExportsByItselfAndClosesWhateverTheOutcome() {
        QFETCH(int, result);
        test_support::TScriptedInteraction user;
        TInventoryADOForm form;
        form.SetAutomatic(true);
        form.SetConnectionString(SomeDatabase);
        int runs = 0;
        std::string given;
        form.SetExporter([&](const std::string& connection, TDatabaseExportProgress&) {
            ++runs;
            given = connection;
            return static_cast<TDatabaseExportResult>(result);
        });
        form.open();
        QTRY_VERIFY(!form.isVisible());
        QCOMPARE(runs, 1);
        QCOMPARE(given, SomeDatabase);
        // No success box in an automatic run.
        QVERIFY(user.Texts("info").empty());
        QVERIFY(!IsExportRunning());
    }

    void BeginADOExportStampsTheDayAndKeepsTheString() {
        test_support::TProgramHome home;
        test_support::TScriptedInteraction user;
        InventoryOptions().Export.ConnectionString = SomeDatabase;
        InventoryOptions().Scheduler.LastDate = "2001-01-01";
        // The program's own export into a database that cannot be opened: the failure is
        // shown and the automatic dialog goes all the same.
        BeginADOExport(true);
        QCOMPARE(InventoryOptions().Scheduler.LastDate, DateToText(NowDateTime()));
        QCOMPARE(InventoryOptions().Export.ConnectionString, SomeDatabase);
        QCOMPARE(user.Texts("error").size(), std::size_t(1));
        QVERIFY(user.Texts("info").empty());
    }

    void StopEndsTheRunAndTheDialogStaysWithoutABox() {
        TStoppableRun run(false);
        TInventoryADOForm& form = run.Form;
        run.Export([&] {
            SaveScreenshot(form, "InventoryADOForm-exporting");
            QTest::mouseClick(Button(form, "btStop"), Qt::LeftButton);
        });

        const TSeen& seen = run.Seen;
        QCOMPARE(seen.Runs, 1);
        QVERIFY(seen.StoppedByPoll);
        QVERIFY(seen.StopShown);
        QVERIFY(!seen.ExportShown);
        QVERIFY(!seen.ConfigureEnabled);
        QVERIFY(seen.ExportRunning);
        QVERIFY(seen.HardwareBold);
        QCOMPARE(seen.BarMaximum, 3);
        QCOMPARE(seen.BarValue, 3);
        // Idle again: Export back, Stop hidden, the table in its normal font, no box.
        QVERIFY(form.isVisible());
        QVERIFY(Button(form, "btNext")->isVisible());
        QVERIFY(Button(form, "btStop")->isHidden());
        QVERIFY(Button(form, "btCfgADO")->isEnabled());
        QVERIFY(!Child<QLabel>(form, "lbHARDWARE")->font().bold());
        QCOMPARE(Child<QProgressBar>(form, "pbProgress")->value(), 0);
        QVERIFY(!IsExportRunning());
        QVERIFY(run.User.Calls().empty());
    }

    // Close, and the program beginning to close, reach the run through the stop poll too.
    void CloseOrTheProgramClosingStopsTheRun() {
        {
            TStoppableRun run(true);
            run.Export([&] { Button(run.Form, "btClose")->click(); });
            QVERIFY(run.Seen.StoppedByPoll);
            QVERIFY(!run.Form.isVisible());
            QCOMPARE(run.Form.result(), int(QDialog::Rejected));
            QVERIFY(run.User.Calls().empty());
        }
        TStoppableRun run(false);
        run.Export([] { AppState().AppClosing = true; });
        AppState().AppClosing = false;
        QVERIFY(run.Seen.StoppedByPoll);
        QVERIFY(run.User.Calls().empty());
    }

    void TheMainWindowOpensItFromTheMenuAndForTheScheduler() {
        {
            test_support::TDesktopFixture fixture(test_support::SystemConfig({}));
            TInventoryForm& window = fixture.CreateForm(true);
            test_support::TScriptedInteraction user;
            InventoryOptions().Export.ConnectionString = SomeDatabase;
            bool shown = false;
            WhenShown<TInventoryADOForm>([&](TInventoryADOForm& form) {
                shown = true;
                QVERIFY(Button(form, "btNext")->isEnabled());
                Button(form, "btClose")->click();
            });
            window.findChild<QAction*>("actExportADO")->trigger();
            QVERIFY(shown);
            QVERIFY(user.Calls().empty());

            // The scheduler's run: automatic, so it closes itself after the failure it shows.
            InventoryOptions().Scheduler.LastDate = "2001-01-01";
            QVERIFY(StartScheduledExport());
            QCOMPARE(InventoryOptions().Scheduler.LastDate, DateToText(NowDateTime()));
            QCOMPARE(user.Texts("error").size(), std::size_t(1));
        }
        // Gone with the window.
        QVERIFY(!StartScheduledExport());
    }

    // The window's own export, through the SQLite driver into a file: the rows arrive, the bar
    // went through the tables, and the run says it succeeded.
    void TheWindowWritesTheRecordsIntoAnSqliteFile() {
        test_support::TDesktopFixture fixture(test_support::SystemConfig({}));
        const std::filesystem::path home = fixture.Home().Path();
        test_support::WriteFile(
            home / "Templates" / "SQL.sql",
            test_support::ReadFile(test_support::SourcePath("Templates/SQL.sql")));
        QVERIFY(ProcessInventoryStr("[General]\r\n HostName=PC-1\r\n UserName=ann\r\n"
                                    "[SW0]\r\n Name=Editor\r\n"));
        QVERIFY(ProcessInventoryStr("[General]\r\n HostName=PC-2\r\n UserName=bob\r\n"));
        // Started, as the window's own run finds the program.
        AppState().AppCreated = true;
        test_support::TScriptedInteraction user;
        TInventoryADOForm form;
        const std::string database = (home / "Inventory.db").string();
        form.SetConnectionString("DRIVER=SQLite3;Database=" + database);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        Button(form, "btNext")->click();
        QCOMPARE(user.Texts("error"), std::vector<std::string>{});
        QCOMPARE(user.Texts("info"), std::vector<std::string>{"Export completed successfully"});
        QVERIFY(!IsExportRunning());
        const auto query = [&database](const std::string& sql) {
            return test_support::RunProgram(test_support::FindProgramOnPath("sqlite3"),
                                            {database, sql}, {})
                .Output;
        };
        QCOMPARE(query("select COMPUTER_NAME, USER_NAME from COMPUTERS order by 1"),
                 std::string("PC-1|ann\nPC-2|bob\n"));
        QCOMPARE(query("select SOFTWARE_NAME from SOFTWARE"), std::string("Editor\n"));
    }

    void AnInteractiveRunThatSucceededSaysSo_data() {
        QTest::addColumn<int>("result");
        QTest::addColumn<bool>("told");
        QTest::newRow("exported") << int(TDatabaseExportResult::Exported) << true;
        QTest::newRow("failed") << int(TDatabaseExportResult::Failed) << false;
        QTest::newRow("stopped") << int(TDatabaseExportResult::Stopped) << false;
    }
    void AnInteractiveRunThatSucceededSaysSo() {
        QFETCH(int, result);
        QFETCH(bool, told);
        test_support::TScriptedInteraction user;
        TInventoryADOForm form;
        form.SetConnectionString(SomeDatabase);
        form.SetExporter([result](const std::string&, TDatabaseExportProgress&) {
            return static_cast<TDatabaseExportResult>(result);
        });
        form.show();
        Button(form, "btNext")->click();
        QCOMPARE(user.Texts("info"), told
                                         ? std::vector<std::string>{"Export completed successfully"}
                                         : std::vector<std::string>{});
        QVERIFY(form.isVisible());
    }
};

} // namespace quillery

QTEST_MAIN(quillery::InventoryADOFormTest)
#include "InventoryADOFormTest.moc"
