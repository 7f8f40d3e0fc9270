// The service's application: what nothing handled, on the main thread or on another one,
// becomes one report line in its log instead of ending the service.
#include "admin/gui/QuillboxApplication.h"
#include "admin/gui/UnhandledErrors.h"
#include "engine/platform/HostMachine.h"

#include <QTimer>
#include <QtTest>

#include <sstream>
#include <stdexcept>
#include <thread>

namespace quillery {

class CoreApplicationTest : public QObject {
    Q_OBJECT

public:
    explicit CoreApplicationTest(std::ostringstream& log) : Log(log) {}

private:
    std::ostringstream& Log;

    // The log's lines that begin as report lines.
    QStringList ReportLines() const {
        QStringList lines = QString::fromStdString(Log.str()).split('\n', Qt::SkipEmptyParts);
        lines.removeIf(
            [](const QString& line) { return !line.startsWith("Quillery: error report: "); });
        return lines;
    }

private slots:
    void init() { Log.str({}); }

    void AnErrorInATimerIsLoggedOnceAndTheServiceGoesOn() {
        bool after = false;
        QTimer::singleShot(0, [] { throw std::runtime_error("Timer failed\non two lines"); });
        QTimer::singleShot(20, [&] { after = true; });
        QTRY_VERIFY(after);
        const QStringList lines = ReportLines();
        QCOMPARE(lines.size(), 1);
        QVERIFY(lines.front().startsWith(
            "Quillery: error report: Timer failed on two lines. System: "));
    }

    void AnErrorOnAnotherThreadIsLoggedByTheMainThread() {
        std::thread worker([] { RunThreadReportingErrors([] { throw 42; }); });
        worker.join();
        QVERIFY(ReportLines().isEmpty()); // not written from the worker
        QTRY_COMPARE(ReportLines().size(), 1);
        QVERIFY(ReportLines().front().startsWith("Quillery: error report: Unknown exception."));
    }
};

} // namespace quillery

int main(int argc, char** argv) {
    const std::unique_ptr<quillery::Machine> machine = quillery::NewHostMachine();
    std::ostringstream log;
    quillery::TQuillboxCoreApplication application(argc, argv, *machine, log);
    quillery::CoreApplicationTest test(log);
    return QTest::qExec(&test, argc, argv);
}

#include "CoreApplicationTest.moc"
