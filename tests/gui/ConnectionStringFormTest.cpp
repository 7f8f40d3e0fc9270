// The connection editor offscreen: the strings its builders make, the password that is never
// shown yet kept through an edit, data sources taken as written, and the trial connection's
// message.
#include "admin/gui/ConnectionStringForm.h"
#include "admin/gui/InventoryADOForm.h"
#include "admin/gui/QtText.h"
#include "engine/files/ProgramPaths.h"
#include "localization/Localization.h"
#include "support/ProgramHome.h"
#include "support/ScriptedInteraction.h"

#include "GuiTestKit.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

#include <filesystem>
#include <fstream>
#include <string>

namespace quillery {

namespace {

// The password is se;cr}et. Its semicolon would end the value, so ODBC syntax puts it in braces
// and doubles the closing brace inside, giving {se;cr}}et}. One test builds this string from the
// fields, another takes it apart again.
const std::string Postgres = "DRIVER={PostgreSQL Unicode};Server=db.office;Port=5433;"
                             "Database=inventory;Uid=admin;Pwd={se;cr}}et};";

QLineEdit* Edit(QWidget& window, const char* name) {
    return window.findChild<QLineEdit*>(QString::fromLatin1(name));
}

void Click(QWidget& window, const char* name) {
    // click() works on a window that was never shown, so most tests here skip show(). It does
    // nothing on a disabled button.
    window.findChild<QPushButton*>(QString::fromLatin1(name))->click();
}

} // namespace

class ConnectionStringFormTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { InitLocalization(); }

    void TheSqliteBuilderStartsBesideTheProgram() {
        // The temporary program folder must exist before the form, whose default database file is
        // placed in the program's folder.
        const test_support::TProgramHome home;
        TConnectionStringForm form;
        form.show();
        // The window has to be exposed before the screenshot at the end of the test is taken.
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        const std::string defaultFile = ProgramFilePath("Inventory.db");
        QCOMPARE(Edit(form, "edSqliteFile")->text().toStdString(), defaultFile);
        Click(form, "btUseSqlite");
        QCOMPARE(form.ConnectionString(), "DRIVER=SQLite3;Database=" + defaultFile);
        SaveScreenshot(form);
    }

    void ThePostgresBuilderMakesTheWholeStringAndThePasswordStaysHidden() {
        TConnectionStringForm form;
        Edit(form, "edServer")->setText("db.office");
        Edit(form, "edPort")->setText("5433");
        Edit(form, "edDatabase")->setText("inventory");
        Edit(form, "edUser")->setText("admin");
        Edit(form, "edPassword")->setText("se;cr}et");
        Click(form, "btUsePostgres");
        QCOMPARE(form.ConnectionString(), Postgres);
        // Looks for the part before the brace: in the string the brace is doubled, so a search for
        // the whole password would miss it even if it were shown.
        QVERIFY(!Edit(form, "edConnectionString")->text().contains("se;cr"));
        QCOMPARE(Edit(form, "edPassword")->echoMode(), QLineEdit::Password);
    }

    void AnEditedStringKeepsItsPasswordUnlessANewOneIsTyped() {
        TConnectionStringForm form;
        form.SetConnectionString(Postgres);
        QLineEdit* shown = Edit(form, "edConnectionString");
        QVERIFY(!shown->text().contains("se;cr"));
        QVERIFY(shown->text().contains("********"));
        // The builder's fields come from the string.
        QCOMPARE(Edit(form, "edServer")->text(), QStringLiteral("db.office"));
        QCOMPARE(Edit(form, "edPassword")->text(), QStringLiteral("se;cr}et"));
        QCOMPARE(form.ConnectionString(), Postgres);

        // The mask is still in the edited text, so the form must put the stored password back in
        // its place, braces and doubled brace included.
        shown->setText(shown->text().replace("db.office", "db2.office"));
        QVERIFY(form.ConnectionString().find("Server=db2.office;") != std::string::npos);
        QVERIFY(form.ConnectionString().find("Pwd={se;cr}}et};") != std::string::npos);

        // The mask stands for the whole value, with its braces. "fresh" therefore follows Pwd=
        // directly, and needs no braces as it has no special character.
        shown->setText(shown->text().replace("********", "fresh"));
        QVERIFY(form.ConnectionString().find("Pwd=fresh;") != std::string::npos);
    }

    void DataSourceStringsAreTakenAsWritten_data() {
        QTest::addColumn<QString>("typed");
        QTest::newRow("dsn") << "DSN=Inventory";
        QTest::newRow("file dsn") << "FILEDSN=/etc/quillery/inventory.dsn";
        QTest::newRow("dsn with login") << "DSN=Inventory;UID=admin";
    }
    void DataSourceStringsAreTakenAsWritten() {
        QFETCH(QString, typed);
        TConnectionStringForm form;
        // Starting from a string with a login shows that nothing of it is carried over:
        // "DSN=Inventory" must come back without the old Uid or Pwd.
        form.SetConnectionString(Postgres);
        Edit(form, "edConnectionString")->setText(typed);
        QCOMPARE(QString::fromStdString(form.ConnectionString()), typed);
    }

    // Both dialogs' Help open the database export's page, the editor at its connection part.
    void HelpOpensTheExportsPage() {
        const test_support::TProgramHome home({"Help"});
        // The canonical path has symbolic links resolved, so the expected URL can equal the opened
        // one even where the temporary folder is reached through a link.
        const std::filesystem::path folder = std::filesystem::canonical(home.Path());
        std::ofstream(folder / "Help/InventoryADO.htm") << "<html></html>";
        // The opener must exist before the clicks, since it records the pages that they open.
        TRecordingOpener opener;
        test_support::TScriptedInteraction user;
        TInventoryADOForm exportForm;
        TConnectionStringForm editor;
        Click(exportForm, "btHelp");
        Click(editor, "btHelp");
        const QUrl page =
            QUrl::fromLocalFile(ToQString((folder / "Help/InventoryADO.htm").string()));
        QUrl anchored = page;
        anchored.setFragment("connection");
        QCOMPARE(opener.Opened, (QList<QUrl>{page, anchored}));
        QVERIFY(user.Calls().empty());
    }

    void TheTrialConnectionTellsTheOutcomeWithoutThePassword() {
        test_support::TScriptedInteraction user;
        TConnectionStringForm form;
        // The driver doesn't exist, so the attempt fails whatever is installed. The password is in
        // the string to show that the error text doesn't repeat it.
        form.SetConnectionString(
            "DRIVER=NoSuchDriver;Database=/nonexistent/Inventory.db;Pwd=hidden-word");
        Click(form, "btTest");
        // The installed layer may be missing still: a failure in any case, and it says why.
        QCOMPARE(user.Texts("error").size(), std::size_t(1));
        QVERIFY(user.Texts("info").empty());
        QVERIFY(user.Texts("error").front().find("hidden-word") == std::string::npos);
    }
};

} // namespace quillery

QTEST_MAIN(quillery::ConnectionStringFormTest)
#include "ConnectionStringFormTest.moc"
