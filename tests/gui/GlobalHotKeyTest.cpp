// The global hot key: its Qt key combinations, what is never registered, and, on a real X
// server (the xvfb run of this program), the grab seeing xdotool's key presses.
#include "admin/gui/GlobalHotKey.h"

#include <QAction>
#include <QGuiApplication>
#include <QMainWindow>
#include <QProcess>
#include <QSignalSpy>
#include <QtTest>

#include <X11/keysym.h>
#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>

#include <cstdlib>
#include <memory>

namespace quillery {
namespace {

bool OnX11() {
    return QGuiApplication::platformName() == "xcb";
}

// execute() waits for xdotool to end and returns a negative number when it cannot be started, so a
// missing tool fails here. The hot key's events arrive later, through the event loop, which is why
// callers poll.
void PressKeys(const QString& keys) {
    QCOMPARE(QProcess::execute("xdotool", {"key", keys}), 0);
}

// Another X client, holding a grab of Ctrl+Alt+I (with and without Num Lock) for its lifetime.
class TOtherClient {
public:
    // A connection of its own makes this a separate client to the server; a null name takes the
    // display from the DISPLAY variable.
    TOtherClient() : Connection(xcb_connect(nullptr, nullptr)) {
        Root = xcb_setup_roots_iterator(xcb_get_setup(Connection)).data->root;
        xcb_key_symbols_t* symbols = xcb_key_symbols_alloc(Connection);
        xcb_keycode_t* codes = xcb_key_symbols_get_keycode(symbols, XK_i);
        // The lookup returns a list that the caller frees, or null when no key carries the symbol;
        // the first code is used.
        Code = codes ? codes[0] : 0;
        std::free(codes);
        xcb_key_symbols_free(symbols);
    }
    // The server drops a client's grabs when its connection closes, so leaving the scope frees the
    // key.
    ~TOtherClient() { xcb_disconnect(Connection); }
    TOtherClient(const TOtherClient&) = delete;
    TOtherClient& operator=(const TOtherClient&) = delete;

    // Whether the server gave this client the grab.
    bool Grab() {
        // A grab matches its modifiers exactly. Control, Mod1 and Mod2 together are, in the usual
        // X mapping, Ctrl+Alt with Num Lock on.
        const xcb_void_cookie_t cookie = xcb_grab_key_checked(
            Connection, 0, Root, XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1 | XCB_MOD_MASK_2, Code,
            XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
        // Waits for the server's reply: null means granted, and an error, such as one for a key
        // held elsewhere, is handed over to be freed.
        xcb_generic_error_t* error = xcb_request_check(Connection, cookie);
        std::free(error);
        return error == nullptr;
    }

private:
    xcb_connection_t* Connection;
    xcb_window_t Root = 0;
    xcb_keycode_t Code = 0;
};

// A main window whose report action has the shortcut Ctrl+Alt+I.
struct TReportWindow {
    TReportWindow() {
        Report->setShortcut(QKeySequence("Ctrl+Alt+I"));
        // Being the action's parent is not enough: a window handles the shortcuts of actions added
        // to it.
        Window.addAction(Report);
    }
    QMainWindow Window;
    QAction* Report = new QAction("Report", &Window);
};

} // namespace

class GlobalHotKeyTest : public QObject {
    Q_OBJECT

private slots:
    // Qt's own reading of its spelling is the reference for each kind of key.
    void KeysHaveTheirQtCombination_data() {
        QTest::addColumn<QString>("written");
        QTest::addColumn<QString>("qt");
        QTest::newRow("letter") << "Ctrl+Alt+I"
                                << "Ctrl+Alt+I";
        QTest::newRow("all modifiers") << "Shift+Ctrl+Alt+Meta+Z"
                                       << "Ctrl+Alt+Shift+Meta+Z";
        QTest::newRow("digit") << "Alt+7"
                               << "Alt+7";
        QTest::newRow("page down") << "Ctrl+PgDn"
                                   << "Ctrl+PgDown";
        QTest::newRow("backspace") << "Alt+BkSp"
                                   << "Alt+Backspace";
        // Qt calls the main key Return and keeps Enter for the one on the keypad, so the two
        // spellings differ.
        QTest::newRow("enter") << "Ctrl+Enter"
                               << "Ctrl+Return";
        QTest::newRow("escape") << "Alt+Esc"
                                << "Alt+Esc";
        QTest::newRow("insert") << "Shift+Ins"
                                << "Shift+Ins";
        QTest::newRow("delete") << "Ctrl+Del"
                                << "Ctrl+Del";
        QTest::newRow("arrow") << "Ctrl+Left"
                               << "Ctrl+Left";
        QTest::newRow("function key") << "Shift+F12"
                                      << "Shift+F12";
        QTest::newRow("keypad digit") << "Ctrl+Num 5"
                                      << "Ctrl+Num+5";
        // The last plus is the key itself, after the one that joins it to Num.
        QTest::newRow("keypad plus") << "Ctrl+Num +"
                                     << "Ctrl+Num++";
        QTest::newRow("punctuation") << "Ctrl+;"
                                     << "Ctrl+;";
    }
    void KeysHaveTheirQtCombination() {
        QFETCH(QString, written);
        QFETCH(QString, qt);
        const std::optional<THotKey> hotKey = ReadHotKey(written.toStdString());
        QVERIFY(hotKey.has_value());
        QCOMPARE(HotKeySequence(*hotKey), QKeySequence::fromString(qt, QKeySequence::PortableText));
    }

    void IsNotRegisteredWithoutAKeyAndAModifierOrWithoutX11() {
        TGlobalHotKey hotKey;
        // In turn: no text, an unknown key, two keys without a modifier, and modifiers without a
        // key.
        for (const char* text : {"", "Ctrl+Foo", "F12", "I", "Shift+Ctrl+"}) {
            bool registered = true;
            QVERIFY2(!hotKey.InitHotKey(text, registered), text);
            QVERIFY2(!registered, text);
        }
        bool registered = false;
        QCOMPARE(hotKey.InitHotKey("Ctrl+Alt+I", registered), OnX11());
        QCOMPARE(registered, OnX11());
        hotKey.DeleteHotKey(registered);
        QVERIFY(!registered);
    }

    void TheWindowsOwnActionRuns() {
        TReportWindow reportWindow;
        QMainWindow& window = reportWindow.Window;
        QSignalSpy triggered(reportWindow.Report, &QAction::triggered);
        // Works on a window that was never shown and without an X server, as no key press is
        // involved.
        QVERIFY(TriggerWindowShortcut(&window, QKeySequence("Ctrl+Alt+I")));
        QCOMPARE(triggered.count(), 1);
        QVERIFY(!TriggerWindowShortcut(&window, QKeySequence("Ctrl+Alt+J")));
        reportWindow.Report->setEnabled(false);
        QVERIFY(!TriggerWindowShortcut(&window, QKeySequence("Ctrl+Alt+I")));
        QCOMPARE(triggered.count(), 1);
    }

    void APressWithNoActiveWindowAsksForTheMainWindow() {
        if (!OnX11())
            QSKIP("needs an X server");
        TGlobalHotKey hotKey;
        QSignalSpy shown(&hotKey, &TGlobalHotKey::ShowRequested);
        bool registered = false;
        QVERIFY(hotKey.InitHotKey("Ctrl+Alt+I", registered));
        PressKeys("ctrl+alt+i");
        QTRY_COMPARE(shown.count(), 1);
        // The lock keys do not hide the hot key.
        PressKeys("Caps_Lock");
        // Caps Lock adds a modifier to the press, and a grab without it would not match. The
        // second toggle puts the lock back for the steps that follow.
        PressKeys("ctrl+alt+i");
        PressKeys("Caps_Lock");
        QTRY_COMPARE(shown.count(), 2);
        PressKeys("Num_Lock");
        PressKeys("ctrl+alt+i");
        PressKeys("Num_Lock");
        QTRY_COMPARE(shown.count(), 3);
    }

    void APressInTheActiveWindowRunsItsAction() {
        if (!OnX11())
            QSKIP("needs an X server");
        TReportWindow reportWindow;
        QSignalSpy triggered(reportWindow.Report, &QAction::triggered);
        reportWindow.Window.show();
        reportWindow.Window.activateWindow();
        // Activation is granted by the window system some time later; pressing before that would
        // find no active window and ask for the main one instead.
        QVERIFY(QTest::qWaitForWindowActive(&reportWindow.Window));

        TGlobalHotKey hotKey;
        QSignalSpy shown(&hotKey, &TGlobalHotKey::ShowRequested);
        bool registered = false;
        QVERIFY(hotKey.InitHotKey("Ctrl+Alt+I", registered));
        PressKeys("ctrl+alt+i");
        QTRY_COMPARE(triggered.count(), 1);
        QCOMPARE(shown.count(), 0);
    }

    void AKeyAnotherProgramHoldsIsNotRegisteredAndIsGivenBack() {
        if (!OnX11())
            QSKIP("needs an X server");
        TGlobalHotKey hotKey;
        bool registered = false;
        {
            TOtherClient other;
            QVERIFY(other.Grab());
            // The other client holds just the Num Lock combination, and that clash alone must make
            // the registration fail as a whole.
            QVERIFY(!hotKey.InitHotKey("Ctrl+Alt+I", registered));
            QVERIFY(!registered);
        }
        // Retried, since the server may handle the other client's disconnect a little later.
        QTRY_VERIFY(hotKey.InitHotKey("Ctrl+Alt+I", registered));
        QVERIFY(registered);
        TOtherClient other;
        // Refused while hotKey holds the key, then granted after DeleteHotKey, which shows that
        // the grab was truly given back.
        QVERIFY(!other.Grab());
        hotKey.DeleteHotKey(registered);
        QVERIFY(!registered);
        QVERIFY(other.Grab());
    }
};

} // namespace quillery

QTEST_MAIN(quillery::GlobalHotKeyTest)
#include "GlobalHotKeyTest.moc"
