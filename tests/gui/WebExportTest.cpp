// "&Web Site..." offscreen: the folder browser starts in the configured folder, the site is
// written into the chosen one while the please-wait window shows, the folder is stored and its
// start page opened; a failure is told and nothing is opened; Cancel writes nothing.
#include "DesktopFixture.h"
#include "DialogAnswers.h"
#include "GuiTestKit.h"
#include "admin/gui/PleaseWaitForm.h"
#include "database/records/ReportProcessing.h"
#include "options/InventoryOptions.h"
#include "support/Fixtures.h"
#include "support/Scratch.h"
#include "support/ScriptedInteraction.h"

#include <QFileDialog>
#include <QLineEdit>
#include <QtTest>

#include <filesystem>

namespace quillery {

namespace {

namespace fs = std::filesystem;
using gui_test::WhenShown;
using test_support::TScriptedInteraction;

// Records what would be opened and whether the please-wait window was up then.
class TWaitingOpener : public TRecordingOpener {
public:
    bool Open(const QUrl& url) override {
        PleaseWaitShown.append(PleaseWaitForm() != nullptr);
        return TRecordingOpener::Open(url);
    }
    QList<bool> PleaseWaitShown;
};

} // namespace

class WebExportTest : public QObject {
    Q_OBJECT

    std::unique_ptr<test_support::TDesktopFixture> Fixture;
    std::unique_ptr<test_support::TScratchFolder> Sites;

    TInventoryForm& Prepare() {
        Fixture = std::make_unique<test_support::TDesktopFixture>(test_support::SystemConfig({}));
        TInventoryForm& form = Fixture->CreateForm(true);
        // The first show's refresh (which collects this computer behind a please-wait window of
        // its own) runs now, not from its timer while the export's window is drawn.
        form.findChild<QAction*>(QStringLiteral("actRefresh"))->trigger();
        fs::copy(test_support::SourcePath("Templates"), Fixture->Home().Path() / "Templates",
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        for (const char* host : {"PC-1", "PC-2"})
            if (!ProcessInventoryStr(std::string("[General]\r\n HostName=") + host + "\r\n"))
                qFatal("no record");
        Sites = std::make_unique<test_support::TScratchFolder>("sites");
        fs::create_directories(Sites->Path() / "configured");
        fs::create_directories(Sites->Path() / "chosen");
        InventoryOptions().Export.WebFolder = (Sites->Path() / "configured").string();
        return form;
    }

    // Answers the folder browser with the folder, or cancels it; the folder it opened in.
    static void ChooseFolder(QString* opened, const fs::path& folder) {
        WhenShown<QFileDialog>([opened, folder](QFileDialog& shown) {
            *opened = shown.windowTitle() + "|" + shown.directory().absolutePath();
            if (folder.empty()) {
                shown.reject();
                return;
            }
            shown.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))
                ->setText(QString::fromStdString(folder.string()));
            static_cast<QDialog&>(shown).accept();
        });
    }

private slots:
    void cleanup() {
        InventoryOptions() = TInventoryOptions();
        Fixture.reset();
        Sites.reset();
    }

    void TheSiteIsWrittenAndItsStartPageOpened() {
        TInventoryForm& form = Prepare();
        TWaitingOpener opener;
        TScriptedInteraction user;
        QString opened;
        const fs::path chosen = Sites->Path() / "chosen";
        ChooseFolder(&opened, chosen);
        form.findChild<QAction*>(QStringLiteral("actExportWeb"))->trigger();
        QCOMPARE(opened, "Select directory for export|" +
                             QString::fromStdString((Sites->Path() / "configured").string()));
        for (const char* page : {"Index.htm", "Computers.htm", "PC-1.htm", "PC-2.htm"})
            QVERIFY2(fs::is_regular_file(chosen / page), page);
        QCOMPARE(InventoryOptions().Export.WebFolder, chosen.string());
        QCOMPARE(opener.Opened.size(), 1);
        QCOMPARE(opener.Opened.first().toLocalFile().toStdString(),
                 (chosen / "Index.htm").string());
        QCOMPARE(opener.PleaseWaitShown, QList<bool>{true});
        QVERIFY(!PleaseWaitForm());
        QVERIFY(user.Calls().empty());
    }

    void AFailureIsToldAndNothingOpened() {
        TInventoryForm& form = Prepare();
        fs::remove(Fixture->Home().Path() / "Templates" / "Index.htm");
        TWaitingOpener opener;
        TScriptedInteraction user;
        QString opened;
        ChooseFolder(&opened, Sites->Path() / "chosen");
        form.findChild<QAction*>(QStringLiteral("actExportWeb"))->trigger();
        QCOMPARE(user.Texts("error"),
                 std::vector<std::string>{
                     "Unable to open template file: \r\n\"Templates\\Index.htm\"."});
        QVERIFY(opener.Opened.isEmpty());
        QVERIFY(!PleaseWaitForm());
        QVERIFY(fs::is_empty(Sites->Path() / "chosen"));
    }

    void CancelWritesNothing() {
        TInventoryForm& form = Prepare();
        TWaitingOpener opener;
        TScriptedInteraction user;
        QString opened;
        ChooseFolder(&opened, {});
        form.findChild<QAction*>(QStringLiteral("actExportWeb"))->trigger();
        QVERIFY(!opened.isEmpty());
        QVERIFY(fs::is_empty(Sites->Path() / "configured"));
        QCOMPARE(InventoryOptions().Export.WebFolder, (Sites->Path() / "configured").string());
        QVERIFY(opener.Opened.isEmpty());
        QVERIFY(user.Calls().empty());
    }
};

} // namespace quillery

QTEST_MAIN(quillery::WebExportTest)
#include "WebExportTest.moc"
