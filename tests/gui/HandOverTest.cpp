// Two copies of the built Quillbox on one program folder, offscreen: the second hands over to
// the first, an outside close request ends the first once, a first copy that never answers
// keeps the second from starting, and a second writer is refused.
#include "admin/app/InstanceChannel.h"
#include "support/ProgramHome.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QtTest>

namespace quillery {

namespace {

constexpr int Patience = 30000;

class TCopy {
public:
    explicit TCopy(const QStringList& arguments = {}) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        // The autostart entry a copy writes or removes stays in the test's folder.
        environment.insert("XDG_CONFIG_HOME", environment.value("QUILLERY_HOME") + "/config");
        Process.setProcessEnvironment(environment);
        Process.setProcessChannelMode(QProcess::MergedChannels);
        Process.start(QUILLBOX_PATH, arguments);
    }
    ~TCopy() {
        if (Process.state() != QProcess::NotRunning) {
            Process.kill();
            Process.waitForFinished();
        }
    }
    bool WaitFor(const QByteArray& text) {
        while (!Output.contains(text)) {
            if (!Process.waitForReadyRead(Patience))
                return Output.contains(text);
            Output += Process.readAll();
        }
        return true;
    }
    int Finish() {
        if (!Process.waitForFinished(Patience))
            return -1;
        Output += Process.readAll();
        return Process.exitCode();
    }
    QByteArray Output;
    QProcess Process;
};

QByteArray Ask(const char* request) {
    QLocalSocket socket;
    socket.connectToServer(InstanceChannelPath());
    if (!socket.waitForConnected(Patience))
        return "no copy";
    socket.write(QByteArray(request) + '\n');
    socket.waitForBytesWritten(Patience);
    while (!socket.canReadLine())
        if (!socket.waitForReadyRead(Patience))
            return "no answer";
    return socket.readLine().trimmed();
}

} // namespace

class HandOverTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        Home = std::make_unique<test_support::TProgramHome>();
        Home->WriteConfig("[Config]\r\n Port=0\r\n[System]\r\n AllowOnlyOneCopy=1\r\n "
                          "LaunchAsMinimized=1\r\n");
    }
    void cleanup() { Home.reset(); }

    void TheSecondCopyHandsOverAndEnds() {
        TCopy first;
        QVERIFY2(first.WaitFor("Quillery started."), first.Output.constData());
        TCopy second({"-show"});
        QCOMPARE(second.Finish(), 0);
        QVERIFY2(!second.Output.contains("started"), second.Output.constData());
        QCOMPARE(Ask("restore"), QByteArray("1"));
    }

    void CloseTwiceShutsDownOnce() {
        TCopy first;
        QVERIFY2(first.WaitFor("Quillery started."), first.Output.constData());
        QCOMPARE(Ask("close"), QByteArray("1"));
        // The ending copy answers 0 or is gone, also when it goes while the request is on its
        // way: either way a new copy would start.
        const THandOver again = AskRunningCopy("close");
        QVERIFY(again == THandOver::Refused || again == THandOver::NoCopy);
        QCOMPARE(first.Finish(), 0);
        QCOMPARE(first.Output.count("Quillery ended; records and configuration saved."), 1);
        QVERIFY(Home->ReadConfig().find("AllowOnlyOneCopy=1") != std::string::npos);
    }

    void AFirstCopyThatNeverAnswersKeepsTheSecondOut() {
        QLocalServer silent;
        QVERIFY(silent.listen(InstanceChannelPath()));
        TCopy second;
        QCOMPARE(second.Finish(), 1);
        QVERIFY2(second.Output.contains("does not answer"), second.Output.constData());
        QVERIFY(!second.Output.contains("started"));
        QVERIFY(!QFile::exists(QString::fromStdString(Home->Path().string()) + "/Inventory.lock"));
    }

    void ASecondWriterIsRefused() {
        Home->WriteConfig("[Config]\r\n Port=0\r\n");
        TCopy first;
        QVERIFY2(first.WaitFor("Quillery started."), first.Output.constData());
        TCopy second;
        // Its box waits for the user; the line is enough here.
        QVERIFY2(second.WaitFor("is in use by"), second.Output.constData());
        QVERIFY(!second.Output.contains("Quillery started."));
    }

    void WithoutADisplayTheLineNamesTheService() {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            environment.remove(name);
        process.setProcessEnvironment(environment);
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(QUILLBOX_PATH, {});
        QVERIFY(process.waitForFinished(Patience));
        QCOMPARE(process.exitCode(), 1);
        const QByteArray output = process.readAll();
        QCOMPARE(output.count('\n'), 1);
        QVERIFY2(output.contains("/asservice"), output.constData());
    }

private:
    std::unique_ptr<test_support::TProgramHome> Home;
};

} // namespace quillery

QTEST_MAIN(quillery::HandOverTest)
#include "HandOverTest.moc"
