// The SQL export's dialog offscreen: the example follows the date-time choice, the custom edits
// follow their radio buttons, OK stores and saves the options and Cancel leaves them, and the
// main window's "&SQL File..." writes the script through it.
#include "admin/gui/ExportToSQLForm.h"
#include "DesktopFixture.h"
#include "DialogAnswers.h"
#include "GuiTestKit.h"
#include "database/records/ReportProcessing.h"
#include "options/InventoryOptions.h"
#include "support/Files.h"
#include "support/Fixtures.h"
#include "support/InstalledFormats.h"
#include "support/ScriptedInteraction.h"

#include <QDate>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QtTest>

#include <filesystem>
#include <memory>

namespace quillery {

using test_support::SystemConfig;
using test_support::TDesktopFixture;
using test_support::TScriptedInteraction;

namespace {

// Ends the program when the name is missing, so callers can use the reference unchecked. QVERIFY
// cannot do this here, as it returns without a value.
template <typename T> T& Element(QWidget& form, const char* name) {
    T* found = form.findChild<T*>(QString::fromLatin1(name));
    if (!found)
        qFatal("no element %s", name);
    return *found;
}

QString Example(QWidget& form) {
    return Element<QLabel>(form, "lbDateTimeExample").text();
}

void Click(QWidget& form, const char* name) {
    QTest::mouseClick(&Element<QAbstractButton>(form, name), Qt::LeftButton);
}

// Typed keys replace the selected text and raise the edit signals that a user's keys raise; an
// empty text would leave the old one in place.
void Type(QWidget& form, const char* edit, const QString& text) {
    QLineEdit& line = Element<QLineEdit>(form, edit);
    line.selectAll();
    QTest::keyClicks(&line, text);
}

} // namespace

class ExportToSQLFormTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TDesktopFixture> Fixture;

    std::filesystem::path Home() const { return Fixture->Home().Path(); }

private slots:
    void init() {
        // A fresh program folder for each test, so files written by one cannot pass a check in the
        // next.
        Fixture = std::make_unique<TDesktopFixture>(SystemConfig({}));
        // The export needs this creation script: TheActionWritesTheChosenFileAndSaysSo removes it
        // and expects an error.
        test_support::WriteFile(
            Home() / "Templates" / "SQL.sql",
            test_support::ReadFile(test_support::SourcePath("Templates/SQL.sql")));
    }
    void cleanup() {
        // The options are global and outlive the fixture, so a test's choices could otherwise show
        // up in the next test's dialog.
        InventoryOptions().ExportToSQL = {};
        Fixture.reset();
    }

    void ExampleAndEditsFollowTheChoices() {
        // German formats make the system example predictable: 31 December 2024 at 23:59:58 must
        // read '31.12.24 23:59:58', quotes included, whatever the computer's own locale.
        const test_support::TInstalledFormats german(test_support::GermanFormats());
        TExportToSQLForm form;
        QCOMPARE(form.objectName(), QStringLiteral("ExportToSQLForm"));
        QCOMPARE(form.windowTitle(), QStringLiteral("Export to SQL File"));
        // The two zeros leave both custom choices off, so the edits start disabled although they
        // already hold 'yyyy' and a slash.
        form.Load({"C:\\Export.sql", 0, "'yyyy'", 0, "/"});
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        const QString year = QString::number(QDate::currentDate().year());
        // Like the system: the locale's date and time.
        QVERIFY2(
            QRegularExpression(QStringLiteral("^'\\d\\d\\.\\d\\d\\.\\d\\d \\d\\d:\\d\\d:\\d\\d'$"))
                .match(Example(form))
                .hasMatch(),
            qPrintable(Example(form)));
        QVERIFY(!Element<QLineEdit>(form, "edCustomDateTimeFormat").isEnabled());
        QVERIFY(!Element<QLineEdit>(form, "edSeparator").isEnabled());

        // The format loaded earlier takes effect as soon as its button is chosen: in 2025, 'yyyy'
        // gives '2025' with its quotes.
        Click(form, "rbCustomDateTime");
        QVERIFY(Element<QLineEdit>(form, "edCustomDateTimeFormat").isEnabled());
        QCOMPARE(Example(form), "'" + year + "'");
        // Quotes need not pair up: the double quote and the exclamation mark come through as
        // typed, on either side of the year.
        Type(form, "edCustomDateTimeFormat", QStringLiteral("\"yyyy!"));
        QCOMPARE(Example(form), "\"" + year + "!");
        Type(form, "edCustomDateTimeFormat", QStringLiteral("'yyyy-mm-dd hh:mm:ss'"));
        // The pattern checks the shape and the year but not the exact time, which moves on between
        // typing and reading.
        QVERIFY2(QRegularExpression(QStringLiteral("^'") + year +
                                    QStringLiteral("-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d'$"))
                     .match(Example(form))
                     .hasMatch(),
                 qPrintable(Example(form)));
        test_support::TDesktopFixture::Screenshot(form, "ExportToSQLForm");

        // Choosing a separator must not undo the date-time choice, as it would if the radio
        // buttons of both questions formed one group.
        Click(form, "rbCustomSeparator");
        QVERIFY(Element<QLineEdit>(form, "edSeparator").isEnabled());
        QVERIFY(Element<QLineEdit>(form, "edCustomDateTimeFormat").isEnabled());
        Click(form, "rbWindows");
        QVERIFY(!Element<QLineEdit>(form, "edCustomDateTimeFormat").isEnabled());
        QVERIFY(Example(form).startsWith(QLatin1Char('\'')));
        Click(form, "rbSemicolon");
        QVERIFY(!Element<QLineEdit>(form, "edSeparator").isEnabled());

        // Nothing is cut: every caption gets the room it asks for.
        for (const QAbstractButton* button : form.findChildren<QAbstractButton*>())
            if (!button->objectName().isEmpty())
                QVERIFY2(button->width() >= button->sizeHint().width(),
                         qPrintable(button->objectName()));
    }

    void OkStoresAndSavesAndCancelLeavesAll() {
        TScriptedInteraction user;
        const auto config = Home() / "Inventory.ini";
        // The whole file is kept, since Cancel must leave every byte of it as it was.
        const std::string before = test_support::ReadFile(config);
        // ChangeData returns after its dialog has closed, so the answer has to be arranged before
        // the call.
        WhenModalShown<TExportToSQLForm>([](TExportToSQLForm& form) {
            QCOMPARE(Element<QLineEdit>(form, "edSQLFile").text(),
                     QStringLiteral("C:\\Export.sql"));
            Type(form, "edSQLFile", QStringLiteral("/tmp/elsewhere.sql"));
            Click(form, "rbCustomSeparator");
            Click(form, "btCancel");
        });
        QVERIFY(!TExportToSQLForm::ChangeData(nullptr));
        QCOMPARE(InventoryOptions().ExportToSQL.FileName, std::string("C:\\Export.sql"));
        QCOMPARE(test_support::ReadFile(config), before);

        WhenModalShown<TExportToSQLForm>([](TExportToSQLForm& form) {
            Type(form, "edSQLFile", QStringLiteral("D:\\dump.sql"));
            Click(form, "rbCustomDateTime");
            Type(form, "edCustomDateTimeFormat", QStringLiteral("\"dd.mm.yyyy\""));
            Click(form, "rbCustomSeparator");
            Type(form, "edSeparator", QStringLiteral("GO"));
            Click(form, "btOK");
        });
        QVERIFY(TExportToSQLForm::ChangeData(nullptr));
        const TExportToSQLOptions& stored = InventoryOptions().ExportToSQL;
        QCOMPARE(stored.FileName, std::string("D:\\dump.sql"));
        // 1 is the custom choice, here and for the separator below.
        QCOMPARE(stored.DateTimeFormat, 1);
        QCOMPARE(stored.CustomDateTimeFormat, std::string("\"dd.mm.yyyy\""));
        QCOMPARE(stored.CommandsSeparator, 1);
        QCOMPARE(stored.CustomCommandsSeparator, std::string("GO"));
        const std::string saved = test_support::ReadFile(config);
        // The leading space keeps DateTimeFormat from matching inside CustomDateTimeFormat, and
        // the line end keeps 1 from matching 10.
        for (const char* line : {" FileName=D:\\dump.sql\r\n", " DateTimeFormat=1\r\n",
                                 " CustomDateTimeFormat=\"dd.mm.yyyy\"\r\n",
                                 " CommandsSeparator=1\r\n", " CustomCommandsSeparator=GO\r\n"})
            QVERIFY2(saved.find(line) != std::string::npos, line);
        QVERIFY(user.Calls().empty());
    }

    void BrowseHelpAndTemplateButtons() {
        TRecordingOpener opener;
        TScriptedInteraction user;
        test_support::WriteFile(
            Home() / "Help" / "InventorySQL.htm",
            test_support::ReadFile(test_support::SourcePath("Help/InventorySQL.htm")));
        TExportToSQLForm form;
        form.Load({(Home() / "Export.sql").string(), 0, "", 0, "/"});
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // The name has no extension, so the dialog's default suffix must turn dump into dump.sql.
        const QString chosen = QString::fromStdString((Home() / "dump").string());
        gui_test::WhenShown<QFileDialog>([chosen](QFileDialog& dialog) {
            QCOMPARE(dialog.defaultSuffix(), QStringLiteral("sql"));
            QCOMPARE(dialog.nameFilters(), QStringList({QStringLiteral("SQL files (*.sql)"),
                                                        QStringLiteral("All files (*.*)")}));
            // Typed, as a user does: selectFile races the folder listing.
            auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            QVERIFY(name);
            name->setText(chosen);
            // QFileDialog makes accept() protected while QDialog has it public; the cast gets past
            // that, and the virtual call still runs the file dialog's version.
            static_cast<QDialog&>(dialog).accept();
        });
        QLineEdit& file = Element<QLineEdit>(form, "edSQLFile");
        // The browse button is an action inside the edit, and being the sole one it can be taken
        // as the first.
        QCOMPARE(file.actions().size(), 1);
        file.actions().first()->trigger();
        QCOMPARE(file.text(), chosen + ".sql");

        Click(form, "btHelp");
        Click(form, "btEditTemplateFile");
        QCOMPARE(opener.Opened.size(), 2);
        QCOMPARE(opener.Opened[0].toLocalFile(),
                 QString::fromStdString((Home() / "Help" / "InventorySQL.htm").string()));
        QCOMPARE(opener.Opened[1].toLocalFile(),
                 QString::fromStdString((Home() / "Templates" / "SQL.sql").string()));
        QVERIFY(user.Calls().empty());
    }

    void TheActionWritesTheChosenFileAndSaysSo() {
        TInventoryForm& form = Fixture->CreateForm(true);
        // One computer's report gives the script a row to insert, found below by its 'PC-1'.
        QVERIFY(ProcessInventoryStr("[General]\r\n HostName=PC-1\r\n UserName=ann\r\n"));
        TScriptedInteraction user;
        const QString target = QString::fromStdString((Home() / "out.sql").string());
        // Arranges the dialog's answer before triggering the action, because trigger() comes back
        // after the dialog has closed.
        const auto run = [&form, &target](const char* button) {
            WhenModalShown<TExportToSQLForm>([target, button](TExportToSQLForm& dialog) {
                Type(dialog, "edSQLFile", target);
                Click(dialog, button);
            });
            form.findChild<QAction*>(QStringLiteral("actExportSQL"))->trigger();
        };
        // Cancel goes first, while out.sql does not exist yet, so that finding it would prove a
        // wrong write.
        run("btCancel");
        QVERIFY(!std::filesystem::exists(Home() / "out.sql"));
        QVERIFY(user.Calls().empty());

        run("btOK");
        const std::string script = test_support::ReadFile(Home() / "out.sql");
        // Searching backwards from position 0 can match at the very start alone, so this means
        // that the script begins with the text.
        QVERIFY(script.rfind("drop table if exists DEPARTMENTS;\r\n", 0) == 0);
        QVERIFY(script.find("VALUES (\r\n  'PC-1',\r\n") != std::string::npos);
        QCOMPARE(user.Texts("info"), std::vector<std::string>{"Export completed successfully"});

        // Without the creation script: the error, nothing written, no success.
        std::filesystem::remove(Home() / "Templates" / "SQL.sql");
        // The script of the earlier run has to go, or its presence would look like a new write.
        std::filesystem::remove(Home() / "out.sql");
        run("btOK");
        QVERIFY(!std::filesystem::exists(Home() / "out.sql"));
        // user has recorded since before the first run, so one info is the earlier success and the
        // failed run added none.
        QCOMPARE(user.Texts("error").size(), std::size_t{1});
        QCOMPARE(user.Texts("info").size(), std::size_t{1});
    }
};

} // namespace quillery

QTEST_MAIN(quillery::ExportToSQLFormTest)
#include "ExportToSQLFormTest.moc"
