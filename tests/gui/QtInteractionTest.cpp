// The desktop's boxes, input box and progress window: titled with the product name, owned by the
// active window, plain text whatever the data hold, and never blocking the core's loop.
#include "admin/gui/QtInteraction.h"
#include "admin/gui/InputQueryForm.h"
#include "localization/Localization.h"

#include "DialogAnswers.h"

#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QtTest>

#include <optional>
#include <string>

namespace quillery {

using gui_test::SaveScreenshot;
using gui_test::WhenShown;

namespace {

// A text a host name or a software name could carry.
const std::string Markup = "Host <b>PC-01</b> & \"C:\\Temp\"\r\nsecond line";
// Only the line break differs from Markup: CR LF becomes a single LF. Tags, ampersand, quotes and
// backslash must arrive unchanged.
const QString MarkupShown = QStringLiteral("Host <b>PC-01</b> & \"C:\\Temp\"\nsecond line");

} // namespace

// The tests drive TQtInteraction as the core does and look at the real dialogs it puts up. The
// boxes and the input box return only when they are answered, so each test first registers a
// handler with WhenShown, which inspects the dialog and closes it, and then makes the call. The
// progress window returns at once and is examined directly. All tests share one owner window,
// which must be active before each of them, because the dialogs take the active window as their
// parent.
class QtInteractionTest : public QObject {
    Q_OBJECT

private:
    QWidget Owner;
    TQtInteraction Interaction;

private slots:
    void initTestCase() {
        InitLocalization();
        Owner.setObjectName(QStringLiteral("OwnerForm"));
        Owner.resize(400, 300);
        Owner.show();
        // The window has to be on screen before init() can activate it for the first test.
        QVERIFY(QTest::qWaitForWindowExposed(&Owner));
    }
    // Each box takes the activation and gives it back to nobody offscreen: the owner gets it again.
    void init() {
        Owner.activateWindow();
        // Activation arrives through the event loop, so it is waited for. A test started too early
        // would find its dialog with another parent or with none.
        QTRY_COMPARE(QApplication::activeWindow(), &Owner);
    }

    // The kind selects the call made at the end of the test: 0 for the info box, 1 for the error
    // box, 2 for the question.
    void BoxesArePlainTextTitledAndOwned_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("icon");
        QTest::newRow("info") << 0 << int(QMessageBox::Information);
        QTest::newRow("error") << 1 << int(QMessageBox::Critical);
        QTest::newRow("question") << 2 << int(QMessageBox::Question);
    }
    void BoxesArePlainTextTitledAndOwned() {
        QFETCH(int, kind);
        QFETCH(int, icon);
        // Set by the handler and checked last. Without it, an info or error call that showed no
        // box at all would pass.
        bool seen = false;
        WhenShown<QMessageBox>([&](QMessageBox& box) {
            seen = true;
            QCOMPARE(box.windowTitle(), QStringLiteral("Quillery"));
            QCOMPARE(box.text(), MarkupShown);
            QCOMPARE(box.textFormat(), Qt::PlainText);
            QCOMPARE(int(box.icon()), icon);
            QCOMPARE(box.parentWidget(), &Owner);
            // The label shows the characters as they are, markup included.
            const QList<QLabel*> labels = box.findChildren<QLabel*>();
            // One matching label is enough, since a message box also has a label for its icon.
            QVERIFY(std::any_of(labels.begin(), labels.end(), [](const QLabel* label) {
                return label->text() == MarkupShown && label->textFormat() == Qt::PlainText;
            }));
            // The row's name goes into the file name, as in "MessageBox-error", so the three
            // pictures do not overwrite each other.
            SaveScreenshot(box, QStringLiteral("MessageBox-") +
                                    QString::fromLatin1(QTest::currentDataTag()));
            // The question is answered with No although it is asked with Yes as the default, so
            // the false that comes back stems from the click and not from the default.
            box.button(kind == 2 ? QMessageBox::No : QMessageBox::Ok)->click();
        });
        if (kind == 0)
            Interaction.ShowInfoBox(Markup);
        else if (kind == 1)
            Interaction.ShowErrorBox(Markup);
        else
            QCOMPARE(Interaction.AskYesNo(Markup, TDefaultAnswer::Yes), false);
        QVERIFY(seen);
    }

    void TheDefaultAnswerIsFocusedAndTakenByEnter_data() {
        QTest::addColumn<bool>("yesByDefault");
        QTest::newRow("yes") << true;
        QTest::newRow("no") << false;
    }
    void TheDefaultAnswerIsFocusedAndTakenByEnter() {
        QFETCH(bool, yesByDefault);
        const QMessageBox::StandardButton expected =
            yesByDefault ? QMessageBox::Yes : QMessageBox::No;
        WhenShown<QMessageBox>([&](QMessageBox& box) {
            // QCOMPARE needs both sides to have the same type; defaultButton() gives a QPushButton
            // and button() a QAbstractButton, hence the cast.
            QCOMPARE(static_cast<QAbstractButton*>(box.defaultButton()), box.button(expected));
            // The key goes to the box and not to a button, so it is the box that has to pick its
            // default.
            QTest::keyClick(&box, Qt::Key_Return);
        });
        QCOMPARE(Interaction.AskYesNo("Delete selected record?",
                                      yesByDefault ? TDefaultAnswer::Yes : TDefaultAnswer::No),
                 yesByDefault);
        // The other button gives the other answer.
        WhenShown<QMessageBox>([&](QMessageBox& box) {
            box.button(yesByDefault ? QMessageBox::No : QMessageBox::Yes)->click();
        });
        QCOMPARE(Interaction.AskYesNo("Delete selected record?",
                                      yesByDefault ? TDefaultAnswer::Yes : TDefaultAnswer::No),
                 !yesByDefault);
        // Escape is no, whatever the default.
        WhenShown<QMessageBox>([&](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Escape); });
        // The row with Yes as the default is the telling one: Escape must give false there and not
        // fall back on the default.
        QCOMPARE(Interaction.AskYesNo("Delete selected record?",
                                      yesByDefault ? TDefaultAnswer::Yes : TDefaultAnswer::No),
                 false);
    }

    // Three rounds: a value typed over the old one, the old value accepted unchanged, and a
    // cancelled box. The first round also checks the look of the form.
    void InputBoxGivesTheTypedLineOnOKAndNothingOnCancel() {
        WhenShown<TInputQueryForm>([&](TInputQueryForm& form) {
            QCOMPARE(form.objectName(), QStringLiteral("InputQueryForm"));
            QCOMPARE(form.windowTitle(), QStringLiteral("Quillery"));
            QCOMPARE(form.parentWidget(), &Owner);
            auto* prompt = form.findChild<QLabel*>(QStringLiteral("lbPrompt"));
            auto* value = form.findChild<QLineEdit*>(QStringLiteral("edValue"));
            auto* ok = form.findChild<QPushButton*>(QStringLiteral("btOK"));
            // The children are found by object name, so renaming one in the form ends the test
            // here instead of in a null pointer below.
            QVERIFY(prompt && value && ok);
            QCOMPARE(prompt->text(), QStringLiteral("Enter user name <i>"));
            QCOMPARE(prompt->textFormat(), Qt::PlainText);
            QCOMPARE(ok->text(), QStringLiteral("OK"));
            // The caller passes UTF-8, where the umlaut takes two bytes; the edit field must show
            // it as one letter.
            QCOMPARE(value->text(), QStringLiteral("M\u00fcller"));
            SaveScreenshot(form, QStringLiteral("InputQueryForm"));
            // The pre-filled value is selected: typing replaces it.
            QTest::keyClicks(value, QStringLiteral("Joerg"));
            ok->click();
        });
        QCOMPARE(Interaction.InputQuery("Enter user name <i>", "M\xc3\xbcller"),
                 std::optional<std::string>("Joerg"));

        // Taken as it stands, the value keeps its letters.
        WhenShown<TInputQueryForm>([&](TInputQueryForm& form) {
            // Enter in the edit field has to accept the form just as the OK button does.
            QTest::keyClick(form.findChild<QLineEdit*>(QStringLiteral("edValue")), Qt::Key_Return);
        });
        QCOMPARE(Interaction.InputQuery("Enter user name", "M\xc3\xbcller"),
                 std::optional<std::string>("M\xc3\xbcller"));

        WhenShown<TInputQueryForm>([&](TInputQueryForm& form) {
            auto* cancel = form.findChild<QPushButton*>(QStringLiteral("btCancel"));
            QVERIFY(cancel);
            QCOMPARE(cancel->text(), QStringLiteral("Cancel"));
            // Something is typed before the cancel, so the empty optional shows that both the
            // typed text and the old value are dropped. It is also distinct from an empty string,
            // which would be an answer.
            QTest::keyClicks(form.findChild<QLineEdit*>(QStringLiteral("edValue")),
                             QStringLiteral("typed"));
            cancel->click();
        });
        QCOMPARE(Interaction.InputQuery("Enter user name", "old"), std::nullopt);
    }

    // BeginProgress returns while its window stays open, so the test can act as the core's loop:
    // ask for a stop, do a step, repeat.
    void ProgressIsModelessAndItsStopButtonIsSeenByTheLoop() {
        Interaction.BeginProgress("Collecting <b>PC-01</b>", 10);
        auto* progress = Owner.findChild<QProgressDialog*>(QStringLiteral("ProgressForm"));
        QVERIFY(progress);
        QVERIFY(progress->isVisible());
        QCOMPARE(progress->windowModality(), Qt::NonModal);
        QCOMPARE(progress->windowTitle(), QStringLiteral("Quillery"));
        const QList<QLabel*> labels = progress->findChildren<QLabel*>();
        QVERIFY(std::any_of(labels.begin(), labels.end(), [](const QLabel* label) {
            return label->text() == QStringLiteral("Collecting <b>PC-01</b>") &&
                   label->textFormat() == Qt::PlainText;
        }));
        SaveScreenshot(*progress, QStringLiteral("ProgressForm"));
        for (int step = 0; step < 3; ++step) {
            QVERIFY(!Interaction.StopPressed());
            Interaction.StepProgress();
        }
        QCOMPARE(progress->value(), 3);
        // More steps than announced stay within the bar.
        for (int step = 0; step < 20; ++step)
            Interaction.StepProgress();
        // 3 + 20 = 23 steps were made against a maximum of 10. The value also shows that the bar
        // stays full: QProgressDialog's automatic reset at the maximum would have cleared it.
        QCOMPARE(progress->value(), 10);
        QPushButton* stop = progress->findChild<QPushButton*>();
        QVERIFY(stop);
        QCOMPARE(stop->text(), QStringLiteral("Cancel"));
        QTest::mouseClick(stop, Qt::LeftButton);
        QVERIFY(Interaction.StopPressed());
        // The guarded pointer turns null when the window is destroyed. No event loop runs before
        // the check, so EndProgress has to delete the window itself; hiding it or deleting it
        // later would not do.
        const QPointer<QProgressDialog> gone = progress;
        Interaction.EndProgress();
        QVERIFY(gone.isNull());
        // Without a task nothing is stopped and a step does nothing.
        Interaction.StepProgress();
        // The press on the ended task must not carry over, or the next task would stop at its
        // first question.
        QVERIFY(!Interaction.StopPressed());
    }
};

} // namespace quillery

QTEST_MAIN(quillery::QtInteractionTest)
#include "QtInteractionTest.moc"
