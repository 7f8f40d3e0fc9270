// What nothing handled reaches the error report window: from a slot, from a timer and from
// another thread; one window at a time; the report shown on request and mailed on request.
#include "GuiTestKit.h"

#include "admin/gui/DebugForm.h"
#include "admin/gui/QtText.h"
#include "admin/gui/QuillboxApplication.h"
#include "admin/gui/UnhandledErrors.h"
#include "engine/platform/HostMachine.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QUrlQuery>
#include <QtTest>

#include <stdexcept>
#include <thread>

namespace quillery {

namespace {

// Counts the report windows shown.
class TShownCounter : public QObject {
public:
    // Installed on the application, the filter sees the events of its widgets too, so the cast
    // keeps the count to report windows and leaves out their labels and buttons.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && qobject_cast<TDebugForm*>(watched))
            ++Shown;
        return false;
    }
    int Shown = 0;
};

QString ReportOf(TDebugForm& form) {
    return form.findChild<QPlainTextEdit*>("edReport")->toPlainText();
}

void CloseWithoutSending(TDebugForm& form) {
    QTest::mouseClick(form.findChild<QPushButton*>("btDontSend"), Qt::LeftButton);
}

} // namespace

class ErrorReportWindowTest : public QObject {
    Q_OBJECT

private:
    TShownCounter Counter;
    TRecordingOpener Opener;

private slots:
    // The filter stays on for the whole run. The test object dies before the application made
    // ahead of it in main, and Qt forgets a destroyed filter.
    void initTestCase() { qApp->installEventFilter(&Counter); }
    void init() {
        // Counter and Opener are shared by the tests, whose checks compare totals, so both start
        // empty.
        Counter.Shown = 0;
        Opener.Opened.clear();
    }

    void AnErrorInASlotShowsTheWindowAndASecondOneMeanwhileIsDropped() {
        QPushButton button("Fail");
        QObject::connect(&button, &QPushButton::clicked,
                         [] { throw std::runtime_error("Slot failed"); });
        button.show();
        bool second = false;
        WhenModalShown<TDebugForm>([&](TDebugForm& form) {
            QVERIFY(ReportOf(form).startsWith("Slot failed. System: "));
            // The zero timer fires from the event loop that QTRY_VERIFY runs while the first
            // window is still open, which makes this the second error.
            QTimer::singleShot(0, [&] {
                second = true;
                throw std::runtime_error("Second failure");
            });
            QTRY_VERIFY(second);
            QTest::qWait(50);
            CloseWithoutSending(form);
        });
        QTest::mouseClick(&button, Qt::LeftButton);
        QTRY_COMPARE(Counter.Shown, 1);
        QTRY_VERIFY(!QApplication::activeModalWidget());
        // A late second window would need the event loop to appear, so the count is taken again
        // after 50 ms.
        QTest::qWait(50);
        QCOMPARE(Counter.Shown, 1);
        QVERIFY(Opener.Opened.isEmpty());
    }

    void AnErrorInATimerShowsTheWindowThatRevealsItsReportOnRequest() {
        WhenModalShown<TDebugForm>([](TDebugForm& form) {
            QCOMPARE(form.objectName(), QString("DebugForm"));
            QCOMPARE(form.windowTitle(), QString("Quillery"));
            QCOMPARE(form.findChild<QLabel*>("lbProblem")->text(),
                     QString("Quillery has encountered a problem.\nWe are sorry for the "
                             "inconvenience."));
            QVERIFY(form.findChild<QPushButton*>("btDontSend")->isDefault());
            auto* memo = form.findChild<QPlainTextEdit*>("edReport");
            auto* send = form.findChild<QPushButton*>("btSend");
            QVERIFY(memo->isReadOnly());
            QVERIFY(!memo->isVisible());
            SaveScreenshot(form);
            const int collapsed = form.height();
            QTest::mouseClick(form.findChild<QLabel*>("lbClickHere"), Qt::LeftButton);
            QTRY_VERIFY(memo->isVisible());
            QTRY_VERIFY(form.height() > collapsed);
            // Button and memo may sit in different parents, so both are mapped to the form's
            // coordinates before they are compared.
            const QRect buttons(send->mapTo(&form, QPoint(0, 0)), send->size());
            const QRect shown(memo->mapTo(&form, QPoint(0, 0)), memo->size());
            QVERIFY(shown.top() > buttons.bottom());
            // QRect::bottom() is the last row inside the rectangle, hence the added 1. A memo at y
            // 150 with height 100 has bottom 249, so the form must be 262 high to leave 12 pixels
            // below it.
            QCOMPARE(form.height() - (shown.bottom() + 1), 12);
            QVERIFY(ReportOf(form).startsWith("Timer failed. System: "));
            SaveScreenshot(form, "expanded");
            QTest::keyClick(&form, Qt::Key_Escape);
        });
        QTimer::singleShot(0, [] { throw std::runtime_error("Timer failed"); });
        QTRY_COMPARE(Counter.Shown, 1);
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QVERIFY(Opener.Opened.isEmpty());
    }

    void SendMailsTheReportWithItsCharactersIntact() {
        // Unencoded, the ampersand would split the query, the hash would start a fragment and the
        // percent sign an escape.
        const std::string message = "a & b #2? 100% \"done\" Grüße";
        QString report;
        WhenModalShown<TDebugForm>([&](TDebugForm& form) {
            report = ReportOf(form);
            QTest::mouseClick(form.findChild<QPushButton*>("btSend"), Qt::LeftButton);
        });
        QTimer::singleShot(0, [&] { throw std::runtime_error(message); });
        QTRY_COMPARE(Opener.Opened.size(), 1);
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QVERIFY(report.startsWith(ToQString(message) + ". System: "));
        const QUrl mail = Opener.Opened.front();
        QCOMPARE(mail.scheme().toLower(), QString("mailto"));
        QCOMPARE(mail.path(), ToQString(SupportAddress()));
        const QUrlQuery fields(mail);
        // Subject and body alone: a third item would mean that the ampersand of the message had
        // split the body.
        QCOMPARE(fields.queryItems().size(), 2);
        QCOMPARE(fields.queryItemValue("subject", QUrl::FullyDecoded),
                 QString("\"Quillbox 1.0.1 Error Report\""));
        QCOMPARE(fields.queryItemValue("body", QUrl::FullyDecoded), "\"" + report + "\"");
    }

    void AnErrorOnAnotherThreadReachesTheMainThread() {
        // A default id equals no running thread, so the last check also fails when the window was
        // never answered.
        std::thread::id shownOn;
        WhenModalShown<TDebugForm>([&](TDebugForm& form) {
            shownOn = std::this_thread::get_id();
            QVERIFY(ReportOf(form).startsWith("Worker failed. System: "));
            CloseWithoutSending(form);
        });
        std::thread worker(
            [] { RunThreadReportingErrors([] { throw std::runtime_error("Worker failed"); }); });
        // The join blocks the main thread, so the window can open only afterwards, in the event
        // loop of QTRY_COMPARE. A worker that waited for the window would hang here.
        worker.join();
        QTRY_COMPARE(Counter.Shown, 1);
        QCOMPARE(shownOn, std::this_thread::get_id());
    }
};

} // namespace quillery

// QTEST_MAIN would create a plain QApplication, while these tests need the program's own. The
// machine is declared first, so it outlives the application using it.
int main(int argc, char** argv) {
    const std::unique_ptr<quillery::Machine> machine = quillery::NewHostMachine();
    quillery::TQuillboxApplication application(argc, argv, *machine);
    quillery::ErrorReportWindowTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "ErrorReportWindowTest.moc"
