// The save dialog asks the program's own replace question and gives nothing to a closing
// program; the folder browser starts in an existing folder and clears a missing one.
#include "admin/gui/FileDialogs.h"
#include "admin/gui/QtInteraction.h"
#include "localization/Localization.h"
#include "util/UserInteraction.h"

#include "DialogAnswers.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <string>

namespace quillery {

using gui_test::WhenShown;

class FileDialogsTest : public QObject {
    Q_OBJECT

private:
    TQtInteraction Interaction;

    // A failed QVERIFY in a helper returns from the helper alone; the test goes on, already marked
    // as failed.
    static void Touch(const QString& path) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("old");
    }

    // Typed, as a user does: selectFile leaves a focused name edit alone and races the folder
    // listing that the dialog reads in the background.
    static void TypeName(QFileDialog& dialog, const QString& path) {
        auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        QVERIFY(name);
        name->setText(path);
    }

private slots:
    // The questions compared below are localized texts, so the localization must be ready first.
    void initTestCase() { InitLocalization(); }

    void SaveDialogAsksBeforeReplacing_data() {
        QTest::addColumn<bool>("exists");
        QTest::addColumn<bool>("promptOn");
        QTest::addColumn<bool>("closing");
        QTest::addColumn<int>("answer"); // 0 no question expected, 1 yes, 2 no
        QTest::addColumn<bool>("accepted");
        QTest::newRow("missing file") << false << true << false << 0 << true;
        QTest::newRow("existing, yes") << true << true << false << 1 << true;
        QTest::newRow("existing, no") << true << true << false << 2 << false;
        QTest::newRow("existing, prompt off") << true << false << false << 0 << true;
        // A closing program is asked nothing and gets no file, even though the file exists and the
        // prompt is on.
        QTest::newRow("closing") << true << true << true << 0 << false;
    }
    void SaveDialogAsksBeforeReplacing() {
        QFETCH(bool, exists);
        QFETCH(bool, promptOn);
        QFETCH(bool, closing);
        QFETCH(int, answer);
        QFETCH(bool, accepted);
        // From here to the end of the test the program's questions go to Interaction, whose
        // message box the second WhenShown answers.
        const TUserInteractionScope installed(Interaction);
        QTemporaryDir folder;
        const QString file = folder.filePath(QStringLiteral("Export.sql"));
        if (exists)
            Touch(file);

        QFileDialog dialog(nullptr, QStringLiteral("Save"), folder.path());
        // A native dialog is no set of Qt widgets: there would be no name edit to type into.
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        // The caller's own setting of this option decides whether the question is asked at all,
        // and it must be back in place afterwards.
        dialog.setOption(QFileDialog::DontConfirmOverwrite, !promptOn);
        QString asked;
        WhenShown<QFileDialog>([&](QFileDialog& shown) {
            // Qt's own prompt is off while the dialog runs.
            QVERIFY(shown.testOption(QFileDialog::DontConfirmOverwrite));
            TypeName(shown, file);
            // accept() is protected in QFileDialog and public in QDialog, hence the cast; the call
            // is virtual and still reaches the file dialog.
            static_cast<QDialog&>(shown).accept();
        });
        // Watched for only when a question is due; otherwise this watcher would go on polling and
        // after ten seconds close whatever modal window was open.
        if (answer != 0)
            WhenShown<QMessageBox>([&](QMessageBox& box) {
                asked = box.text();
                // No is the default, so a hasty Enter keeps the old file. The cast gives both
                // sides of the comparison one type.
                QCOMPARE(static_cast<QAbstractButton*>(box.defaultButton()),
                         box.button(QMessageBox::No));
                box.button(answer == 1 ? QMessageBox::Yes : QMessageBox::No)->click();
            });
        int closeRequests = 0;
        // The first function tells whether the program is closing; the second counts requests to
        // close, of which a closing run must make exactly one.
        const TClosingState state{[&] { return closing; }, [&] { ++closeRequests; }};
        QCOMPARE(ExecuteSaveDialog(dialog, state), accepted);
        QCOMPARE(dialog.testOption(QFileDialog::DontConfirmOverwrite), !promptOn);
        QCOMPARE(closeRequests, closing ? 1 : 0);
        if (answer != 0)
            QCOMPARE(asked, QStringLiteral("File \"%1\" already exist.\nDo you want to replace it?")
                                .arg(QDir::toNativeSeparators(file)));
        else
            QVERIFY(asked.isEmpty());
        // No question was left open.
        QVERIFY(!QApplication::activeModalWidget());
    }

    void FolderBrowserStartsInAnExistingFolderAndClearsAMissingOne() {
        QTemporaryDir root;
        QVERIFY(QDir(root.path()).mkpath(QStringLiteral("Export/Web")));
        const QString start = root.filePath(QStringLiteral("Export"));
        const QString chosen = root.filePath(QStringLiteral("Export/Web"));

        // folder goes in as the start and comes out as the choice.
        std::string folder = start.toStdString();
        QString opened;
        WhenShown<QFileDialog>([&](QFileDialog& shown) {
            // Taken inside the dialog before typing, so it shows the folder the dialog started in.
            opened = shown.directory().absolutePath();
            QCOMPARE(shown.windowTitle(), QStringLiteral("Select directory for export"));
            QCOMPARE(shown.windowModality(), Qt::ApplicationModal);
            TypeName(shown, chosen);
            static_cast<QDialog&>(shown).accept();
        });
        QVERIFY(BrowseForFolder(QStringLiteral("Select directory for export"), folder,
                                QFileDialog::DontUseNativeDialog));
        QCOMPARE(opened, start);
        QCOMPARE(QString::fromStdString(folder), chosen);

        // Cancel keeps an existing folder.
        WhenShown<QFileDialog>([](QFileDialog& shown) { shown.reject(); });
        // folder still holds Export/Web from the accepted run, and must hold it after Cancel.
        QVERIFY(
            !BrowseForFolder(QStringLiteral("Select"), folder, QFileDialog::DontUseNativeDialog));
        QCOMPARE(QString::fromStdString(folder), chosen);

        // A folder that does not exist is cleared, even when the user cancels.
        folder = root.filePath(QStringLiteral("Gone")).toStdString();
        WhenShown<QFileDialog>([](QFileDialog& shown) { shown.reject(); });
        QVERIFY(
            !BrowseForFolder(QStringLiteral("Select"), folder, QFileDialog::DontUseNativeDialog));
        QVERIFY(folder.empty());
    }
};

} // namespace quillery

QTEST_MAIN(quillery::FileDialogsTest)
#include "FileDialogsTest.moc"
