// The please-wait window, copied menus and window placement, on real widgets.
#include "admin/gui/MenuCopy.h"
#include "admin/gui/PleaseWaitForm.h"
#include "admin/gui/WindowPlacement.h"
#include "localization/Localization.h"

#include "DialogAnswers.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QScreen>
#include <QSignalSpy>
#include <QtTest>

namespace quillery {

using gui_test::SaveScreenshot;

namespace {

// Checks the window helpers by what they leave behind in Qt. The please-wait test counts the
// top-level windows as well as asking PleaseWaitForm(), so a second or left-over window is noticed
// even when the reference looks right. The menu test compares pointers to tell shared commands
// from rebuilt sub-menus, and copies twice to prove that a refill starts from an empty target. The
// placement tests go round in a circle: ApplyPlacement before the show, then StorePlacement into a
// TFormPlacement of left, top, width, height and a maximised flag.
int PleaseWaitWindows() {
    int count = 0;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (qobject_cast<TPleaseWaitForm*>(window))
            ++count;
    return count;
}

} // namespace

class WindowServicesTest : public QObject {
    Q_OBJECT

private slots:
    // QtTest runs this slot once before the others, so localization is set up before a window asks
    // for its text.
    void initTestCase() { InitLocalization(); }

    void PleaseWaitExistsOnceAndGoesWhenSwitchedOff() {
        ShowPleaseWait(true);
        // Switching on twice must reuse the window; the count below would otherwise be 2.
        ShowPleaseWait(true);
        QCOMPARE(PleaseWaitWindows(), 1);
        TPleaseWaitForm* form = PleaseWaitForm();
        QVERIFY(form);
        QVERIFY(form->isVisible());
        QCOMPARE(form->objectName(), QStringLiteral("PleaseWaitForm"));
        QCOMPARE(form->Text(), QStringLiteral("Please, wait ..."));
        // Plain text keeps the label from reading a name such as "PC-<01>", set below, as markup.
        QCOMPARE(form->findChild<QLabel*>(QStringLiteral("lbText"))->textFormat(), Qt::PlainText);
        SaveScreenshot(*form, QStringLiteral("PleaseWaitForm"));

        SetPleaseWaitText(QStringLiteral("Collecting: PC-<01>"));
        QCOMPARE(form->Text(), QStringLiteral("Collecting: PC-<01>"));
        SaveScreenshot(*form, QStringLiteral("PleaseWaitForm-collecting"));

        // A QPointer turns null when its object is destroyed. It is checked right after the
        // switch-off with no event loop in between, so the window has to be deleted within the
        // call and not later.
        const QPointer<TPleaseWaitForm> shown = form;
        ShowPleaseWait(false);
        QVERIFY(shown.isNull());
        QVERIFY(!PleaseWaitForm());
        QCOMPARE(PleaseWaitWindows(), 0);
        // Off without a window, and a text without one, do nothing.
        ShowPleaseWait(false);
        SetPleaseWaitText(QStringLiteral("ignored"));
        QVERIFY(!PleaseWaitForm());
        // Closed by the window system, it clears the reference itself.
        ShowPleaseWait(true);
        const QPointer<TPleaseWaitForm> again = PleaseWaitForm();
        QVERIFY(again);
        again->close();
        // Closing may delete the window only once events are processed, so this check retries
        // while the event loop runs.
        QTRY_VERIFY(again.isNull());
        QVERIFY(!PleaseWaitForm());
    }

    // Builds three menu levels with a checked command, a separator, a status tip and a hidden
    // command, then compares the copy entry by entry.
    void CopyMenuSharesCommandsAndCopiesSubMenusRecursively() {
        QMenu source(QStringLiteral("&Report"));
        QAction* computer = source.addAction(QStringLiteral("&Computer"));
        computer->setObjectName(QStringLiteral("menuComputer"));
        computer->setCheckable(true);
        computer->setChecked(true);
        source.addSeparator();
        QMenu* hardware = source.addMenu(QStringLiteral("&Hardware"));
        hardware->menuAction()->setStatusTip(QStringLiteral("Hardware reports"));
        QAction* processors = hardware->addAction(QStringLiteral("&Processors..."));
        QMenu* deeper = hardware->addMenu(QStringLiteral("&More"));
        QAction* bios = deeper->addAction(QStringLiteral("&BIOS..."));
        QAction* hidden = source.addAction(QStringLiteral("Hidden"));
        hidden->setVisible(false);

        QMenu target;
        // This action is owned by the target, so clearing the target must delete it. The commands
        // owned by the source must survive the same clearing.
        const QPointer<QAction> stale = target.addAction(QStringLiteral("stale"));
        // The second round copies into the target filled by the first: the count has to stay 4 and
        // not grow to 8, and the shared commands must still exist.
        for (int round = 0; round < 2; ++round) {
            CopyMenu(source, target);
            QVERIFY(stale.isNull());
            const QList<QAction*> items = target.actions();
            QCOMPARE(items.size(), 4);
            // The same pointer, not a look-alike: the checked state, text and signals of the
            // command stay common to both menus.
            QCOMPARE(items[0], computer);
            QVERIFY(items[1]->isSeparator());
            QMenu* copiedHardware = items[2]->menu();
            // Sub-menus are the exception to sharing: the copy gets a QMenu of its own, while the
            // commands inside are again the source's.
            QVERIFY(copiedHardware && copiedHardware != hardware);
            QCOMPARE(copiedHardware->title(), QStringLiteral("&Hardware"));
            QCOMPARE(items[2]->statusTip(), QStringLiteral("Hardware reports"));
            QCOMPARE(copiedHardware->actions().size(), 2);
            QCOMPARE(copiedHardware->actions()[0], processors);
            QMenu* copiedDeeper = copiedHardware->actions()[1]->menu();
            QVERIFY(copiedDeeper && copiedDeeper != deeper);
            QCOMPARE(copiedDeeper->actions(), QList<QAction*>{bios});
            QCOMPARE(items[3], hidden);
            QVERIFY(!items[3]->isVisible());
        }
        // The copy runs the source's command, and taking an item out of the copy keeps it in
        // the source.
        QSignalSpy triggered(computer, &QAction::triggered);
        target.actions()[0]->trigger();
        QCOMPARE(triggered.size(), 1);
        // Removing takes the action out of this menu's list without deleting it, so the target
        // drops from 4 entries to 3.
        target.removeAction(target.actions()[0]);
        QCOMPARE(source.actions()[0], computer);
        QCOMPARE(target.actions().size(), 3);
    }

    void PlacementIsStoredOnlyOnceTheWindowWasShown() {
        QWidget never;
        // Setting bounds does not count as showing: the 5, 5, 50, 50 given here must not overwrite
        // the kept values, nor must the placement applied further down.
        never.setGeometry(5, 5, 50, 50);
        TFormPlacement kept{10, 20, 300, 200};
        StorePlacement(never, kept);
        QVERIFY(kept == (TFormPlacement{10, 20, 300, 200}));
        ApplyPlacement(never, TFormPlacement{30, 40, 320, 240});
        StorePlacement(never, kept);
        QVERIFY(kept == (TFormPlacement{10, 20, 300, 200}));

        QWidget window;
        ApplyPlacement(window, TFormPlacement{100, 120, 400, 300});
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.geometry(), QRect(100, 120, 400, 300));
        // Moved after the show so that the stored bounds differ from the applied ones; returning
        // 100, 120, 400, 300 would mean that the old placement was echoed.
        window.setGeometry(150, 160, 420, 310);
        // Hidden later (minimised to the tray), it still gives its placement.
        window.hide();
        TFormPlacement stored;
        StorePlacement(window, stored);
        QVERIFY(stored == (TFormPlacement{150, 160, 420, 310}));
    }

    void MaximisedPlacementKeepsTheRestoredBounds() {
        QWidget window;
        ApplyPlacement(window, TFormPlacement{60, 70, 380, 260, true});
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The window system may report the maximised state after the window is exposed, hence the
        // retry.
        QTRY_VERIFY(window.isMaximized());
        TFormPlacement stored;
        StorePlacement(window, stored);
        // The flag comes back as true together with 380 by 260, the bounds to return to, and not
        // the size of the maximised window.
        QVERIFY(stored == (TFormPlacement{60, 70, 380, 260, true}));
    }

    void InvalidPlacementCentresAndValidOneStaysReachable_data() {
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("top");
        QTest::addColumn<int>("width");
        QTest::addColumn<QPoint>("expected"); // (-1, -1): centred
        QTest::newRow("width 0") << 10 << 10 << 0 << QPoint(-1, -1);
        // A left of -1 counts as not set, although other negative positions are valid, as the last
        // row shows.
        QTest::newRow("left not set") << -1 << 10 << 300 << QPoint(-1, -1);
        // The left edge is limited so that 50 pixels of the width remain: 50 - 300 = -250 in place
        // of -1000. The top is raised from -100 to its limit of -16.
        QTest::newRow("far left, above") << -1000 << -100 << 300 << QPoint(50 - 300, -16);
        // At -200 a window 300 wide still reaches to 100, beyond the 50 pixels required, and -16
        // is exactly the upper limit, so nothing moves.
        QTest::newRow("reachable") << -200 << -16 << 300 << QPoint(-200, -16);
    }
    // QtTest runs this once for each row of the slot with the same name and the "_data" ending.
    void InvalidPlacementCentresAndValidOneStaysReachable() {
        QFETCH(int, left);
        QFETCH(int, top);
        QFETCH(int, width);
        QFETCH(QPoint, expected);
        QWidget window;
        // The centred cases keep a size of their own, since a width of 0 gives them none to use.
        window.resize(300, 200);
        // Checked as placed: the window system may still shift a shown window by its frame.
        ApplyPlacement(window, TFormPlacement{left, top, width, 200});
        if (expected == QPoint(-1, -1))
            QCOMPARE(window.frameGeometry().center(),
                     window.screen()->availableGeometry().center());
        else
            QCOMPARE(window.geometry(), QRect(expected, QSize(width, 200)));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(window.screen()->availableGeometry().intersects(window.frameGeometry()));
    }
};

} // namespace quillery

// Widgets need a QApplication, which this macro creates before it runs the slots.
QTEST_MAIN(quillery::WindowServicesTest)
#include "WindowServicesTest.moc"
