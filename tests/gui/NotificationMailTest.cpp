// A notification's error on the desktop: it comes back through the event queue and shows in the
// status bar where there is no tray, never in a box.
#include "admin/app/NotificationMail.h"
#include "DesktopFixture.h"
#include "admin/gui/QtText.h"
#include "database/mail/EMailConfig.h"
#include "util/Trace.h"

#include <QApplication>
#include <QTcpServer>
#include <QtTest>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

namespace quillery {

using test_support::SystemConfig;
using test_support::TDesktopFixture;

class NotificationMailTest : public QObject {
    Q_OBJECT

private slots:
    void AJobsErrorShowsInTheStatusBarWithoutABox() {
        TDesktopFixture fixture(SystemConfig({}));
        TInventoryForm& form = fixture.CreateForm(false);
        form.show();
        // A loopback port that nobody listens on any more.
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost));
        const std::string address = "127.0.0.1:" + std::to_string(probe.serverPort());
        probe.close();
        EMailCfg().SMTPAddress = address;

        std::vector<std::thread::id> threads;
        const std::unique_ptr<TMailSender> sender = MakeMailSender([&](const std::string& text) {
            threads.push_back(std::this_thread::get_id());
            ShowMailErrorOnDesktop(form, text);
        });
        sender->Send({"Inventory Notification: PC1", {{"admin@example.org", {"", "line"}}}});
        QTRY_COMPARE_WITH_TIMEOUT(threads.size(), std::size_t{1}, 30000);

        QCOMPARE(threads.front(), std::this_thread::get_id());
        QCOMPARE(form.StatusBarText(), ToQString("Unable to connect to SMTP server: " + address));
        const std::vector<std::string>& trail = TraceList().Labels();
        QVERIFY(std::find(trail.begin(), trail.end(), "EMNU.TSMT.ShowError") != trail.end());
        QVERIFY(QApplication::activeModalWidget() == nullptr);
        TDesktopFixture::Screenshot(form, "InventoryForm-mail-error");
        EMailCfg() = TEMailCfg();
    }
};

} // namespace quillery

QTEST_MAIN(quillery::NotificationMailTest)
#include "NotificationMailTest.moc"
