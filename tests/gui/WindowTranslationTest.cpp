// Translating a window made from a .ui with every kind of element: the language-file section it
// writes, and a pseudo-language applied to it that wraps every text in "[[...]]".
#include "admin/gui/WindowTranslation.h"
#include "admin/gui/QtText.h"
#include "localization/LanguageLines.h"
#include "localization/Localization.h"
#include "localization/MessageTable.h"
#include "localization/StrHolder.h"
#include "support/Golden.h"
#include "support/ScriptedInteraction.h"
#include "ui_TranslationTestForm.h"

#include <QDir>
#include <QtTest>

#include <map>

namespace quillery {

namespace {

// The test window as a form would make it: its .ui, the dialog buttons named, and what code
// adds (an entry a menu makes for itself, a bare tab bar, a tool bar button of its own).
class TTranslationTestForm : public QMainWindow {
public:
    // setupUi comes first because it creates the widgets that the rest adds to. The names given
    // here matter as much as the texts: they form the keys in PseudoChanges, such as btOK.text for
    // a button of the dialog box or tcPages.item0 for the first tab.
    TTranslationTestForm() {
        Ui.setupUi(this);
        NameDialogButtons(*Ui.buttonBox);
        // addAction returns the new action, which is named on the spot; it appears as
        // menuRecent.text in the expected changes.
        Ui.menuFile->addAction(QStringLiteral("&Recent files"))
            ->setObjectName(QStringLiteral("menuRecent"));
        auto* tabs = new QTabBar(Ui.centralwidget);
        tabs->setObjectName(QStringLiteral("tcPages"));
        tabs->addTab(QStringLiteral("Hardware"));
        tabs->addTab(QStringLiteral("Software"));
        Ui.leftColumn->addWidget(tabs);
        // Created without a parent, because addWidget below hands it over to the tool bar.
        auto* tool = new QToolButton;
        tool->setObjectName(QStringLiteral("tbNew"));
        // This text must stay "New": PseudoChanges lists tbNew.toolTip but not tbNew.text.
        tool->setText(QStringLiteral("New"));
        tool->setToolTip(QStringLiteral("New record"));
        Ui.tbMain->addWidget(tool);
    }

    // Public, so that the tests can reach single elements directly, such as actRefresh or cbAll.
    Ui::TranslationTestForm Ui;
};

// Every text the window shows, by element and property ("cbAll.text", "edClasses.check0"),
// Qt's own parts included (named by class and position). Left out are the objects that only
// mirror another one: a menu's own action, a tab widget's bar, a tool bar's action buttons.
using TShownTexts = std::map<QString, QString>;

// Records the number of entries along with their texts, so that an entry lost or added in
// translation shows up as a difference. For "tcPages." with its two tabs the keys are
// tcPages.count with the value 2, tcPages.item0 and tcPages.item1.
void AddItemTexts(TShownTexts& texts, const QString& at, int count,
                  const std::function<QString(int)>& item) {
    texts[at + "count"] = QString::number(count);
    for (int i = 0; i < count; ++i)
        texts[at + "item" + QString::number(i)] = item(i);
}

// The prefix already ends in a dot. The casts also match derived classes, so the one for
// QAbstractButton covers push buttons, check boxes, radio buttons and tool buttons. Texts that
// translation must leave alone are recorded too, because an unwanted change can be seen only if
// the text is in the map.
void AddWidgetTexts(TShownTexts& texts, const QString& at, QWidget& widget) {
    texts[at + "toolTip"] = widget.toolTip();
    if (auto* button = qobject_cast<QAbstractButton*>(&widget))
        texts[at + "text"] = button->text();
    if (auto* label = qobject_cast<QLabel*>(&widget))
        texts[at + "text"] = label->text();
    if (auto* group = qobject_cast<QGroupBox*>(&widget))
        texts[at + "title"] = group->title();
    if (auto* menu = qobject_cast<QMenu*>(&widget)) {
        texts[at + "title"] = menu->title();
        // A menu keeps its status tip on its own action, which MirrorsAnother filters out, so it
        // has to be read here.
        texts[at + "statusTip"] = menu->menuAction()->statusTip();
    }
    if (auto* tabs = qobject_cast<QTabWidget*>(&widget))
        AddItemTexts(texts, at, tabs->count(), [tabs](int i) { return tabs->tabText(i); });
    if (auto* bar = qobject_cast<QTabBar*>(&widget))
        AddItemTexts(texts, at, bar->count(), [bar](int i) { return bar->tabText(i); });
    if (auto* combo = qobject_cast<QComboBox*>(&widget))
        AddItemTexts(texts, at, combo->count(), [combo](int i) { return combo->itemText(i); });
    if (auto* list = qobject_cast<QListWidget*>(&widget)) {
        AddItemTexts(texts, at, list->count(), [list](int i) { return list->item(i)->text(); });
        // The check marks are recorded because translating a list's entries must not tick or clear
        // them.
        for (int i = 0; i < list->count(); ++i)
            texts[at + "check" + QString::number(i)] = QString::number(list->item(i)->checkState());
    }
    // The lines of an edit are wrapped one by one, as "[[First note]]\n[[Second note]]" shows,
    // whereas the two lines of the label lbNote share one pair of brackets.
    if (auto* edit = qobject_cast<QPlainTextEdit*>(&widget))
        texts[at + "plainText"] = edit->toPlainText();
    if (auto* line = qobject_cast<QLineEdit*>(&widget))
        texts[at + "text"] = line->text();
}

// Tells by ownership whether an object repeats another: an action that is its parent menu's own
// action, a tool button that stands for an action, or a tab bar inside a tab widget. The bare bar
// tcPages has the central widget as its parent and so is kept. An ordinary action in a menu passes
// the first test and comes out as false at the end.
bool MirrorsAnother(const QObject& object) {
    if (const auto* action = qobject_cast<const QAction*>(&object))
        if (const auto* menu = qobject_cast<const QMenu*>(action->parent()))
            return menu->menuAction() == action;
    if (const auto* tool = qobject_cast<const QToolButton*>(&object))
        return tool->defaultAction() != nullptr;
    return qobject_cast<const QTabBar*>(&object) &&
           qobject_cast<const QTabWidget*>(object.parent());
}

// Takes a snapshot that can be compared key by key with a later one of the same window. Unnamed
// objects are told apart by their position in the child list, so snapshots match only while no
// child is added or removed between them.
TShownTexts ShownTexts(QMainWindow& window) {
    // findChildren returns the descendants without the window itself, so the title is entered
    // separately.
    TShownTexts texts{{"window.title", window.windowTitle()}};
    const QList<QObject*> objects = window.findChildren<QObject*>();
    for (qsizetype n = 0; n < objects.size(); ++n) {
        QObject& object = *objects[n];
        if (MirrorsAnother(object))
            continue;
        // A named check box gives a prefix such as "cbAll.", and an unnamed label at position 12
        // gives "QLabel#12.".
        const QString at =
            (object.objectName().isEmpty()
                 ? QString::fromLatin1(object.metaObject()->className()) + "#" + QString::number(n)
                 : object.objectName()) +
            ".";
        // property() returns an invalid value for an object without this property, so the key
        // appears just where a filter exists, as with edTemplate.
        if (const QVariant filter = object.property("fileFilter"); filter.isValid())
            texts[at + "fileFilter"] = filter.toString();
        if (auto* action = qobject_cast<QAction*>(&object)) {
            texts[at + "text"] = action->text();
            texts[at + "statusTip"] = action->statusTip();
        } else if (auto* widget = qobject_cast<QWidget*>(&object)) {
            AddWidgetTexts(texts, at, *widget);
        }
    }
    return texts;
}

// What the pseudo-language changes; every other shown text must stay as it was.
const std::map<QString, QString> PseudoChanges = {
    {"window.title", "[[Translation test]]"},
    {"actRefresh.text", "[[&Refresh]]"},
    {"actRefresh.statusTip", "[[Refresh the list]]"},
    {"actExportText.text", "[[&Text file...]]"},
    {"actExit.text", "[[E&xit]]"},
    {"actHelp.text", "[[&Help topics]]"},
    {"actHelp.statusTip", "[[Open the help]]"},
    {"menuRecent.text", "[[&Recent files]]"},
    {"menuFile.title", "[[&File]]"},
    {"menuExport.title", "[[&Export]]"},
    {"menuHelp.title", "[[&Help]]"},
    {"lbName.text", "[[&Computer name:]]"},
    {"lbName.toolTip", "[[The name of the computer]]"},
    {"lbNote.text", "[[First line\nSecond line]]"},
    {"cbAll.text", "[[&All computers]]"},
    {"cbAll.toolTip", "[[Every known computer]]"},
    {"gbOptions.title", "[[Options]]"},
    {"rbNone.text", "[[None]]"},
    {"rbSome.text", "[[Some]]"},
    {"rbSome.toolTip", "[[Only some]]"},
    {"rgMode.title", "[[Mode]]"},
    {"rbModeDaily.text", "[[Daily]]"},
    {"rbModeWeekly.text", "[[Weekly]]"},
    {"edClasses.item0", "[[Processor]]"},
    {"edClasses.item1", "[[Memory]]"},
    {"edList.toolTip", "[[Known computers]]"},
    {"tcPages.item0", "[[Hardware]]"},
    {"tcPages.item1", "[[Software]]"},
    {"tabPages.item0", "[[General]]"},
    {"tabPages.item1", "[[Notes]]"},
    {"cbxKind.toolTip", "[[What to show]]"},
    {"cbxKind.item0", "[[Hardware]]"},
    {"cbxKind.item1", "[[Software]]"},
    {"edTemplate.fileFilter", "[[Templates (*.htm)|*.htm|All files (*)|*]]"},
    {"sbBrowse.text", "[[...]]"},
    {"sbBrowse.toolTip", "[[Choose the template]]"},
    {"edNotes.plainText", "[[First note]]\n[[Second note]]"},
    {"edNotes.toolTip", "[[Notes on the computer]]"},
    {"cbInScroll.text", "[[Inside a scroll area]]"},
    {"btFont.text", "[[Font]]"},
    {"btFiles.toolTip", "[[The files found]]"},
    {"btOK.text", "[[OK]]"},
    {"btCancel.text", "[[Cancel]]"},
    {"btHelp.text", "[[&Help]]"},
    {"tbNew.toolTip", "[[New record]]"},
};

// The window's texts as both kinds of window write them: a dialog's (with its caption) and the
// main window's (with the help commands).
std::vector<std::string> WindowSections(QWidget& window) {
    std::vector<std::string> lines;
    FillFromForm(lines, window, false);
    FillFromForm(lines, window, true);
    return lines;
}

// Every text of the lines wrapped in "[[...]]".
std::vector<std::string> PseudoLanguage(const std::vector<std::string>& lines) {
    std::vector<std::string> wrapped;
    // Lines that do not parse as a key with a text, and keys with an empty text, are dropped. For
    // example, the key TranslationTestForm.cbAll.Caption with "&All computers" becomes
    // "TranslationTestForm.cbAll.Caption = [[&All computers]]", the ampersand staying inside the
    // brackets.
    for (const std::string& line : lines)
        if (const auto parsed = ParseKeyLine(line); parsed && !parsed->Text.empty())
            wrapped.push_back(parsed->Key + " = [[" + parsed->Text + "]]");
    return wrapped;
}

// Does nothing unless QUILLERY_SCREENSHOTS names a folder, which is created when needed. The file
// name joins the window's object name and the label, as in TranslationTestForm-pseudo.png.
void SaveScreenshot(QWidget& window, const QString& what) {
    const QString folder = qEnvironmentVariable("QUILLERY_SCREENSHOTS");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    QVERIFY(window.grab().save(folder + "/" + window.objectName() + "-" + what + ".png"));
}

} // namespace

// The first test fixes what is written for the window, the second feeds that output back in
// altered form, and the third uses the registry that Process falls back on when it is given no
// holder.
class WindowTranslationTest : public QObject {
    Q_OBJECT

private slots:
    void TheWindowWritesItsGoldenSection() {
        // Must exist before the sections are written, since it catches the messages about the dial
        // that are compared at the end.
        test_support::TScriptedInteraction user;
        TTranslationTestForm window;
        std::string text;
        for (const std::string& line : WindowSections(window))
            text += line + "\n";
        // The result converts to bool and carries a message, which QVERIFY2 prints when the texts
        // differ.
        const auto matches = test_support::MatchesGolden(text, "gui/TranslationTestForm.lng");
        QVERIFY2(matches, matches.message());
        // The unknown kind is reported by each section and the rest is written all the same.
        QCOMPARE(user.Texts("info"),
                 std::vector<std::string>(2, "TranslationTestForm.dlVolume (QDial)"));
    }

    void APseudoLanguageWrapsEveryShownTextAndNothingElse_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("first instance") << QStringLiteral("TranslationTestForm");
        // A second window of the same form has a number added to its name. It must still find the
        // texts, although the lines are written under the plain name.
        QTest::newRow("second instance") << QStringLiteral("TranslationTestForm_1");
    }
    // Makes a whole language out of the program's messages and the window's own sections, loads it
    // wrapped in brackets, and compares the window's texts before and after Process. What
    // PseudoChanges lists must have changed exactly so, and the rest must be as it was.
    void APseudoLanguageWrapsEveryShownTextAndNothingElse() {
        QFETCH(QString, name);
        TStrHolder texts;
        // The messages are registered before Fill, which then writes them out as lines; the
        // window's sections are added to the same list.
        RegisterMessages(texts);
        std::vector<std::string> lines;
        texts.Fill(lines);
        {
            // The interaction takes the messages about the dial. The block ends its life and that
            // of the source window before the window to be translated is made.
            test_support::TScriptedInteraction user;
            TTranslationTestForm source;
            const std::vector<std::string> sections = WindowSections(source);
            lines.insert(lines.end(), sections.begin(), sections.end());
        }
        texts.LoadLines(PseudoLanguage(lines));

        TTranslationTestForm window;
        // Renamed before Process, so that the lookup works with the name of this row.
        window.setObjectName(name);
        const TShownTexts before = ShownTexts(window);
        Process(window, texts);
        const TShownTexts after = ShownTexts(window);

        QCOMPARE(after.size(), before.size());
        for (const auto& [what, text] : after) {
            const auto change = PseudoChanges.find(what);
            // Key and text are compared as one string, so a failure names the element. A key
            // missing from the first snapshot would make at() throw.
            QCOMPARE(
                qPrintable(what + " = " + text),
                qPrintable(what + " = " +
                           (change == PseudoChanges.end() ? before.at(what) : change->second)));
        }
        // The loop above looks only at texts that are shown. This one finds the opposite case, an
        // expected change whose element is not in the window at all.
        for (const auto& [what, text] : PseudoChanges)
            QVERIFY2(after.count(what), qPrintable(what));
        // A hint is an action's status tip; its tool tip stays its own.
        QCOMPARE(window.Ui.actRefresh->toolTip(), QStringLiteral("Refresh tip"));

        // Both rows expect the same texts, so one picture is enough.
        if (name == QLatin1String("TranslationTestForm")) {
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            SaveScreenshot(window, "pseudo");
        }
    }

    void ProcessUsesTheProgramsRegistry() {
        // Just one key goes into the shared registry. The check box takes the new caption, while
        // the label lbName has no entry and keeps the text from its form. The pseudo-language test
        // passes a holder of its own instead.
        StrHolder().Add("TranslationTestForm.cbAll.Caption", "&Alle Computer");
        TTranslationTestForm window;
        Process(window);
        QCOMPARE(window.Ui.cbAll->text(), QStringLiteral("&Alle Computer"));
        QCOMPARE(window.Ui.lbName->text(), QStringLiteral("&Computer name:"));
    }
};

} // namespace quillery

QTEST_MAIN(quillery::WindowTranslationTest)
#include "WindowTranslationTest.moc"
