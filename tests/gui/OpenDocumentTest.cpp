// Documents, addresses and help pages reach the desktop as the opening rules decide, and a
// refusal or a missing page shows its error box.
#include "GuiTestKit.h"

#include "admin/core/HelpPages.h"
#include "admin/gui/HelpTopic.h"
#include "admin/gui/OpenDocument.h"
#include "admin/gui/QtText.h"
#include "support/ProgramHome.h"
#include "support/ScriptedInteraction.h"

#include <QtTest>

#include <filesystem>
#include <fstream>

namespace quillery {

// Each test puts a recording opener and a scripted user in place before it calls the code, then
// compares what reached them: the URLs handed to the desktop and the texts of the error boxes. The
// first three tests call OpenDocument and ShowHelpTopic directly and can check at once. The last
// two go through StartExecuteThread, so they have to wait with the QTRY macros, which keep the
// event loop running. The files to open are made in a program home of the test's own.
class OpenDocumentTest : public QObject {
    Q_OBJECT

private slots:
    // A row holds the text given to OpenDocument and the URL expected at the opener. $home stands
    // for the program home, whose path is known only at run time.
    void DataTextsOpenOnlyAddressesAndDocuments_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("opened"); // empty: refused with the error box
        QTest::newRow("web") << "https://maker.example/p?q=1#top"
                             << "https://maker.example/p?q=1#top";
        QTest::newRow("www") << "www.maker.example"
                             << "http://www.maker.example";
        QTest::newRow("mail") << "mailto:admin@example.org"
                              << "mailto:admin@example.org";
        QTest::newRow("document") << "$home/report.txt"
                                  << "file://$home/report.txt";
        QTest::newRow("variable") << "%QUILLERY_HOME%/report.txt"
                                  << "file://$home/report.txt";
        QTest::newRow("folder") << "$home"
                                << "file://$home";
        // This file gets no execute permission below, so its refusal does not hang on the
        // permission bit as that of "tool" does.
        QTest::newRow("desktop entry") << "$home/run.desktop"
                                       << "";
        QTest::newRow("program") << "$home/tool"
                                 << "";
        // A scheme alone does not make an address: of the rows with one, http, https and mailto
        // pass and file does not.
        QTest::newRow("other scheme") << "file:///bin/sh"
                                      << "";
        QTest::newRow("missing") << "$home/none.txt"
                                 << "";
    }
    void DataTextsOpenOnlyAddressesAndDocuments() {
        QFETCH(QString, text);
        QFETCH(QString, opened);
        const test_support::TProgramHome home;
        // The URLs are compared as text, and the opened path is the canonical one. Without this
        // step a temporary folder reached through a symbolic link would give a different path.
        const std::filesystem::path folder = std::filesystem::canonical(home.Path());
        // The unnamed streams close at the end of their statements, so the contents are on disk
        // before the permissions change and the document is opened.
        std::ofstream(folder / "report.txt") << "words";
        std::ofstream(folder / "run.desktop") << "[Desktop Entry]\nExec=sh -c 'touch pwned'\n";
        std::ofstream(folder / "tool") << "words";
        std::filesystem::permissions(folder / "tool", std::filesystem::perms::owner_exec,
                                     std::filesystem::perm_options::add);
        const QString homeText = ToQString(folder.string());
        text.replace("$home", homeText);
        opened.replace("$home", homeText);

        TRecordingOpener opener;
        test_support::TScriptedInteraction user;
        const bool result = OpenDocument(FromQString(text), true);
        QCOMPARE(result, !opened.isEmpty());
        if (opened.isEmpty()) {
            QVERIFY(opener.Opened.isEmpty());
            const std::vector<std::string> errors = user.Texts("error");
            QCOMPARE(errors.size(), std::size_t{1});
            // The box ends with a line break and the text in quotes, as the caller gave it.
            QVERIFY(QString::fromStdString(errors.front()).endsWith("\r\n\"" + text + "\""));
        } else {
            QCOMPARE(opener.Opened.size(), 1);
            QCOMPARE(opener.Opened.front().toString(), opened);
            QVERIFY(user.Calls().empty());
        }
    }

    // The two calls fail at different points. The address reaches the opener, which records it and
    // declines; the missing file is refused earlier. So one URL is recorded, not two, and neither
    // failure shows a box.
    void WithoutShowErrorsAFailureIsSilent() {
        TRecordingOpener opener;
        opener.Accepts = false;
        test_support::TScriptedInteraction user;
        QVERIFY(!OpenDocument("https://maker.example", false));
        QVERIFY(!OpenDocument("/no/such/file", false));
        QCOMPARE(opener.Opened.size(), 1);
        QVERIFY(user.Calls().empty());
    }

    void AHelpTopicOpensItsPageAtItsAnchor() {
        // The folders must exist before the pages are written, since a file stream creates no
        // directories.
        const test_support::TProgramHome home({"Help", "Languages/German/Help"});
        const std::filesystem::path folder = std::filesystem::canonical(home.Path());
        std::ofstream(folder / "Help/Inventory.htm") << "<html></html>";
        std::ofstream(folder / "Help/FAQInventory.htm") << "<html></html>";
        std::ofstream(folder / "Languages/German/Help/Inventory.htm") << "<html></html>";
        TRecordingOpener opener;
        test_support::TScriptedInteraction user;
        // The trailing slash matters to resolved(), which replaces everything after the last
        // slash: without it "Help/Inventory.htm" would land beside the home instead of inside it.
        const QUrl base = QUrl::fromLocalFile(ToQString(folder.string()) + "/");

        ShowHelpTopic("Inventory");
        ShowHelpTopic("FAQInventory#Tray");
        SetHelpLanguage("German");
        ShowHelpTopic("Inventory#Tray");
        // German has no FAQInventory page, so the one in the plain Help folder opens instead.
        // InventorySearch exists in neither place, and its error names the German path. Five calls
        // thus give four URLs and one box.
        ShowHelpTopic("FAQInventory");
        ShowHelpTopic("InventorySearch");
        // The language is set for the whole program and not for one object, so it is put back for
        // whatever runs next.
        SetHelpLanguage("");

        QCOMPARE(opener.Opened, (QList<QUrl>{base.resolved(QUrl("Help/Inventory.htm")),
                                             base.resolved(QUrl("Help/FAQInventory.htm#Tray")),
                                             base.resolved(QUrl("Languages/German/Help/"
                                                                "Inventory.htm#Tray")),
                                             base.resolved(QUrl("Help/FAQInventory.htm"))}));
        QCOMPARE(user.Texts("error"),
                 std::vector<std::string>{
                     "Help file not found (\"Languages/German/Help/InventorySearch.htm\")"});
    }

    void TheDeliveredHelpHasAPageForEveryTopic() {
        const std::filesystem::path help = QUILLERY_SOURCE_HELP;
        for (const char* topic : {"Inventory", "FAQInventory", "InventoryComputers",
                                  "InventoryAutoExport", "InventoryControl", "InventorySearch",
                                  "InventoryCfg", "InventorySQL", "InventoryADO"}) {
            const std::filesystem::path page = help / HelpTopicPage(topic).File;
            QVERIFY2(std::filesystem::is_regular_file(page), page.c_str());
        }
    }

    void TheExecuteThreadStartsAProgramWithArgumentsAndNoShell() {
        const test_support::TProgramHome home;
        const std::filesystem::path folder = std::filesystem::canonical(home.Path());
        // The name holds spaces and a semicolon. The file appears under exactly this name only if
        // the quoted parameter reaches touch as one argument with its quotes removed.
        const std::filesystem::path marker = folder / "out; touch injected";
        test_support::TScriptedInteraction user;
        StartExecuteThread("/usr/bin/touch", "\"" + marker.string() + "\"", {});
        QTRY_VERIFY(std::filesystem::exists(marker));
        QVERIFY(!std::filesystem::exists(folder / "injected"));
        QVERIFY(user.Calls().empty());
    }

    void TheExecuteThreadWithoutParametersOpensTheDocumentOnTheMainThread() {
        const test_support::TProgramHome home;
        std::ofstream(home.Path() / "notes.txt") << "words";
        TRecordingOpener opener;
        test_support::TScriptedInteraction user;
        StartExecuteThread("%QUILLERY_HOME%/notes.txt", "", {});
        StartExecuteThread("%QUILLERY_HOME%/none.txt", "", {});
        // The two calls may finish in either order, so each result is waited for on its own.
        QTRY_COMPARE(user.Texts("error").size(), std::size_t{1});
        QTRY_COMPARE(opener.Opened.size(), 1);
        QCOMPARE(opener.Opened.front(),
                 QUrl::fromLocalFile(
                     ToQString(std::filesystem::canonical(home.Path() / "notes.txt").string())));
        // The error quotes the text with its variable unexpanded, although the lookup used the
        // expanded path.
        QVERIFY(user.Texts("error").front().ends_with("\r\n\"%QUILLERY_HOME%/none.txt\""));
    }

    void TheExecuteThreadShowsAFailureUnlessTheProgramIsClosing() {
        test_support::TScriptedInteraction user;
        StartExecuteThread("/no/such/program", "argument", [] { return false; });
        QTRY_COMPARE(user.Texts("error").size(), std::size_t{1});
        QVERIFY(user.Texts("error").front().ends_with("\r\n\"/no/such/program\""));
        bool asked = false;
        // The callback notes that it was asked and answers true, meaning the program is closing.
        // Waiting for the note also keeps the captured local alive until the callback has run.
        StartExecuteThread("/no/such/program", "argument", [&] { return asked = true; });
        QTRY_VERIFY(asked);
        // A box that was wrongly queued would need the event loop to show up, so the loop runs a
        // little longer before the count is compared with the one error from before.
        QTest::qWait(20);
        QCOMPARE(user.Texts("error").size(), std::size_t{1});
    }
};

} // namespace quillery

// The macro supplies main with a QApplication and runs the private slots in order, feeding each
// one from its _data twin where there is one.
QTEST_MAIN(quillery::OpenDocumentTest)
#include "OpenDocumentTest.moc"
