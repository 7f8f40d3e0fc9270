// The export menu's text file and tab-separated files: the dialogs they show, where they start,
// what they remember, and the boxes after the export.
#include "DesktopFixture.h"
#include "DialogAnswers.h"
#include "admin/core/AppState.h"
#include "options/InventoryOptions.h"
#include "support/Files.h"
#include "support/ScriptedInteraction.h"

#include <QFileDialog>
#include <QLineEdit>
#include <QtTest>

#include <filesystem>

namespace quillery {

using gui_test::WhenShown;
using test_support::ReadFile;
using test_support::SystemConfig;
using test_support::TDesktopFixture;
using test_support::TScriptedInteraction;

namespace {

// Drives the two export actions of an inventory form through Qt's file dialog and checks the
// options, the files and the message boxes that result. A test creates a fixture and a form, sets
// the stored export target, hands WhenShown the answer to give, and then triggers the action. The
// order matters: the dialog opens and closes inside the trigger, so its answer must be waiting by
// then. TScriptedInteraction gathers the boxes as strings that start with their kind, such as this
// one, and its list keeps growing through a test. The options and the application state are
// reached through functions and not through the fixture, so a test sets what it relies on.
const std::string Succeeded = "info: Export completed successfully";

// Finds the action by its object name, so renaming an action in the form breaks these tests at run
// time and not at compile time. QVERIFY returns from this helper alone; the calling test carries
// on with its next check.
void Trigger(TInventoryForm& form, const char* name) {
    auto* action = form.findChild<QAction*>(QString::fromLatin1(name));
    QVERIFY(action);
    action->trigger();
}

// The name field is a child that Qt's own file dialog calls "fileNameEdit"; a native system dialog
// has no such child. Accepting the dialog afterwards takes the text as if it had been typed.
void TypeName(QFileDialog& dialog, const QString& name) {
    auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    QVERIFY(edit);
    edit->setText(name);
}

} // namespace

class TextExportCommandsTest : public QObject {
    Q_OBJECT

private slots:
    void TextFileDialogStartsAtTheStoredFileAndRemembersTheChoice() {
        TDesktopFixture fixture(SystemConfig({}));
        TInventoryForm& form = fixture.CreateForm(true);
        const std::filesystem::path home = fixture.Home().Path();
        // One record on disk gives the export something to write; its host name is looked for in
        // the text file at the end.
        fixture.Home().WriteData("PC-7.ini", "[General]\r\n HostName=PC-7\r\n UserName=eve\r\n");
        std::filesystem::create_directories(home / "out");
        InventoryOptions().Export.TXTFile = "out\\Old.txt";
        TScriptedInteraction user;
        QString startFolder, startName;
        QStringList filters;
        bool overwriteQuestionOff = false;
        // The dialog can be inspected only while it is shown, so the callback copies its state
        // into locals and the comparisons follow after the trigger, where a failed check ends the
        // test and not just the callback.
        WhenShown<QFileDialog>([&](QFileDialog& dialog) {
            startFolder = dialog.directory().absolutePath();
            startName = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
            filters = dialog.nameFilters();
            // Three settings share one flag: opening mode, no overwrite question and "txt" as the
            // default suffix. The suffix is what turns the typed "New" into New.txt.
            overwriteQuestionOff = dialog.testOption(QFileDialog::DontConfirmOverwrite) &&
                                   dialog.acceptMode() == QFileDialog::AcceptOpen &&
                                   dialog.defaultSuffix() == QStringLiteral("txt");
            gui_test::SaveScreenshot(dialog, dialog.objectName());
            // Without an extension: the default one is added.
            TypeName(dialog, QString::fromStdString((home / "out" / "New").string()));
            // QFileDialog makes accept() protected while QDialog has it public. The call through
            // the base is virtual, so the file dialog's own handling of the typed name still runs.
            static_cast<QDialog&>(dialog).accept();
        });
        Trigger(form, "actExportTxt");
        // The stored "out\Old.txt" is relative and written with a backslash; it has to come apart
        // into the folder out below the home folder and the name Old.txt.
        QCOMPARE(startFolder, QString::fromStdString((home / "out").string()));
        QCOMPARE(startName, QStringLiteral("Old.txt"));
        QCOMPARE(filters, (QStringList{"Text files (*.txt)", "All files (*.*)"}));
        QVERIFY(overwriteQuestionOff);
        // Comparing the whole list also proves that no question and no error came before the
        // success message.
        QCOMPARE(user.Calls(), std::vector<std::string>{Succeeded});
        // Inside the program's folder it is kept relative.
        QCOMPARE(QString::fromStdString(InventoryOptions().Export.TXTFile),
                 QStringLiteral("out/New.txt"));
        const std::string text = ReadFile(home / "out" / "New.txt");
        // The value follows the padded label and the line ends in CR LF. The whole text is passed
        // as the message, so a failure prints what was written.
        QVERIFY2(text.find("Computer:              PC-7\r\n") != std::string::npos, text.c_str());
    }

    // Three attempts run on one form and one interaction. The stored name must come through the
    // first two unchanged, and the message list, still empty after the second, covers both of
    // them.
    void TextFileDialogCancelledClosingOrFailedShowsNoSuccess() {
        TDesktopFixture fixture(SystemConfig({}));
        TInventoryForm& form = fixture.CreateForm(true);
        const std::filesystem::path home = fixture.Home().Path();
        // A stored file whose folder is gone starts in the program's folder with its name.
        InventoryOptions().Export.TXTFile = "gone\\Export.txt";
        TScriptedInteraction user;
        QString startFolder;
        WhenShown<QFileDialog>([&](QFileDialog& dialog) {
            startFolder = dialog.directory().absolutePath();
            dialog.reject();
        });
        Trigger(form, "actExportTxt");
        QCOMPARE(startFolder, QString::fromStdString(home.string()));
        QVERIFY(user.Calls().empty());
        QCOMPARE(QString::fromStdString(InventoryOptions().Export.TXTFile),
                 QStringLiteral("gone\\Export.txt"));

        // The program began closing while the dialog was open: nothing is written or stored.
        WhenShown<QFileDialog>([&](QFileDialog& dialog) {
            TypeName(dialog, QString::fromStdString((home / "Closing.txt").string()));
            // Set before accept(), so the command already finds the flag on when the dialog
            // returns to it with a valid choice.
            AppState().AppClosing = true;
            static_cast<QDialog&>(dialog).accept();
        });
        Trigger(form, "actExportTxt");
        // Put back before the checks, because a failing QVERIFY leaves the test at once and the
        // flag would stay on for the tests that follow.
        AppState().AppClosing = false;
        QVERIFY(!std::filesystem::exists(home / "Closing.txt"));
        QVERIFY(user.Calls().empty());
        QCOMPARE(QString::fromStdString(InventoryOptions().Export.TXTFile),
                 QStringLiteral("gone\\Export.txt"));

        // A file in a folder that does not exist cannot be saved: the error, no success.
        WhenShown<QFileDialog>([&](QFileDialog& dialog) {
            TypeName(dialog, QString::fromStdString((home / "gone" / "Export.txt").string()));
            static_cast<QDialog&>(dialog).accept();
        });
        Trigger(form, "actExportTxt");
        // The error quotes the full path as chosen, not the relative form in which the option is
        // kept.
        QCOMPARE(user.Texts("error"),
                 std::vector<std::string>{"Unable to save '" +
                                          (home / "gone" / "Export.txt").string() + "'"});
        QCOMPARE(user.Texts("info").size(), std::size_t(0));
    }

    void TabFilesAskForTheFolderAndOnceBeforeReplacing() {
        TDesktopFixture fixture(SystemConfig({}));
        TInventoryForm& form = fixture.CreateForm(true);
        const std::filesystem::path home = fixture.Home().Path();
        const std::filesystem::path folder = home / "tab";
        std::filesystem::create_directories(folder);
        // This one existing file is enough to raise the question, and its content later shows
        // whether it was replaced.
        test_support::WriteFile(folder / "Users.txt", "old users");
        InventoryOptions().Export.Folder = folder.string();
        TScriptedInteraction user;
        user.AnswerYesNo(false);
        QString title, start;
        WhenShown<QFileDialog>([&](QFileDialog& dialog) {
            title = dialog.windowTitle();
            start = dialog.directory().absolutePath();
            gui_test::SaveScreenshot(dialog, QStringLiteral("BrowseForFolderForm-tab"));
            static_cast<QDialog&>(dialog).accept();
        });
        Trigger(form, "actExportTab");
        QCOMPARE(title, QStringLiteral("Select directory for export"));
        QCOMPARE(start, QString::fromStdString(folder.string()));
        // A list of exactly one entry: the question is asked once for the export as a whole, and a
        // refusal brings no success message.
        QCOMPARE(user.Calls(),
                 (std::vector<std::string>{
                     "yes/no: Files already exist.\r\nDo you want to replace them?"}));
        QCOMPARE(QString::fromStdString(ReadFile(folder / "Users.txt")),
                 QStringLiteral("old users"));

        // The second run needs no new folder, since the option still names the one from the first.
        user.AnswerYesNo(true);
        WhenShown<QFileDialog>(
            [&](QFileDialog& dialog) { static_cast<QDialog&>(dialog).accept(); });
        Trigger(form, "actExportTab");
        // Only the last entry is compared, because the list still holds the question of the
        // refused run.
        QCOMPARE(user.Calls().back(), Succeeded);
        // The default properties for users follow the two captions.
        QVERIFY(ReadFile(folder / "Users.txt").starts_with("Computer\tName\tJobTitle\t"));
        // The folder lies inside the home folder and is nevertheless kept as a full path, unlike
        // the text file's name, which became out/New.txt.
        QCOMPARE(QString::fromStdString(InventoryOptions().Export.Folder),
                 QString::fromStdString(folder.string()));

        // Cancel: nothing asked, nothing stored.
        InventoryOptions().Export.Folder = "elsewhere";
        WhenShown<QFileDialog>([&](QFileDialog& dialog) { dialog.reject(); });
        // The earlier runs have left entries in the list, so "nothing asked" is measured as an
        // unchanged count.
        const std::size_t calls = user.Calls().size();
        Trigger(form, "actExportTab");
        QCOMPARE(user.Calls().size(), calls);
        QCOMPARE(QString::fromStdString(InventoryOptions().Export.Folder),
                 QStringLiteral("elsewhere"));
    }
};

} // namespace quillery

// The test class is declared in this source file, so the moc output has to be included below it;
// without it the class lacks its meta-object code.
QTEST_MAIN(quillery::TextExportCommandsTest)
#include "TextExportCommandsTest.moc"
