// The main window's pages shown for the nodes of the computer tree, offscreen, on the desktop
// fixture folder: the fields, drive cells, hardware and history trees, software with its
// detail, users and journals of a computer; the Department and Invalid pages; the Department
// row; expand states stored only by hand; and that viewing changes no data.
#include "DesktopFixture.h"
#include "GuiTestKit.h"
#include "admin/gui/InventoryForm.h"
#include "admin/gui/Updating.h"
#include "database/departments/Departments.h"
#include "database/properties/ICPPropertyDefinitions.h"
#include "database/records/InventoryDatas.h"
#include "engine/DeviceClasses.h"
#include "support/Fixtures.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTreeWidget>
#include <QtTest>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace quillery {

using test_support::ReadFixture;
using test_support::TDesktopFixture;

namespace {

// The fixture folder in a program folder of its own, the window over it, and the computer tree
// as the window's refresh builds it: department nodes (the department's position as data) with
// their computers, then the computers outside every department.
class TPagesWindow {
public:
    // Fixture is built from the chosen configuration before Form asks it for the window, and the
    // three data files are written after that but before a node is selected. GHOST gets a node
    // further down yet no file here, which is how the tests reach a computer without a record.
    explicit TPagesWindow(bool withDepartments = true)
        : Fixture(Config(withDepartments)), Form(Fixture.CreateForm(false, true)) {
        for (const char* host : {"PC-ALPHA", "PC-BETA", "BROKEN"})
            Fixture.Home().WriteData(
                std::string(host) + ".ini",
                ReadFixture(std::string("desktop/Inventory/") + host + ".ini"));
        Form.resize(960, 640);
        // The tree here is the test's own: the first show's collection and refresh, which
        // would rebuild it under the test's feet, do not run.
        Form.findChild<QTimer*>(QStringLiteral("timerLocalInventory"))->stop();
        // Lives to the end of the constructor, so it spans the adding of the nodes as well as the
        // expandAll.
        const TUpdating updating(Form.UpdatingCount);
        QTreeWidget& tree = List();
        // The departments come from the configuration the fixture was given. PC-ALPHA has a node
        // only through this loop: a window built without departments has none, so such a test must
        // select another computer.
        for (std::size_t d = 0; d < Departments().Count(); ++d) {
            auto* node = Node(nullptr, Departments().Get(d).Name, 0);
            node->setData(0, Qt::UserRole + 1, int(d));
            for (const std::string& host : Departments().Get(d).Hosts)
                Node(node, host, 1);
        }
        for (const char* host : {"PC-BETA", "BROKEN", "GHOST"})
            Node(nullptr, host, 1);
        tree.expandAll();
    }

    // Looks the element up by object name and class at any depth of the window. A wrong name or
    // class ends the whole test program through qFatal, so callers can use the reference without a
    // check.
    template <typename T> T& Get(const char* name) {
        T* found = Form.findChild<T*>(QString::fromLatin1(name));
        if (!found)
            qFatal("no element %s", name);
        return *found;
    }
    QTreeWidget& List() { return Get<QTreeWidget>("edList"); }
    QString Text(const char* edit) { return Get<QLineEdit>(edit).text(); }

    // Searches the first column at every depth, so a computer is found inside its department as
    // well as at the top level. With equal texts the first match counts; without a match the
    // result is null.
    QTreeWidgetItem* Find(const QString& text) {
        const QList<QTreeWidgetItem*> found =
            List().findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
        return found.isEmpty() ? nullptr : found.front();
    }
    // Goes through the tree's current item, as a user's choice does, so the window reacts by its
    // own handler. Selecting the node that is already current signals no change and therefore
    // shows nothing anew.
    void Select(const QString& text) { List().setCurrentItem(Find(text)); }

    // Must stay declared before Form: members are initialized in this order, and Form refers to a
    // window the fixture creates.
    TDesktopFixture Fixture;
    TInventoryForm& Form;

private:
    // Cuts the department sections out of the fixture's configuration. Each pass erases from the
    // section's header up to "[Expand]": a header at 100 with "[Expand]" at 160 loses 60
    // characters. Department1 has to go first, because erasing Department0 up to "[Expand]" would
    // take Department1 along, and the next find would give npos, on which erase throws. The
    // fixture must therefore keep the order Department0, Department1, Expand.
    static std::string Config(bool withDepartments) {
        std::string config = ReadFixture("desktop/Inventory.ini");
        if (!withDepartments)
            for (const char* section : {"[Department1]", "[Department0]"})
                config.erase(config.find(section), config.find("[Expand]") - config.find(section));
        return config;
    }
    // Without a parent the node goes to the top level of the tree; either way the parent or the
    // tree owns it. The kind, 0 for a department and 1 for a computer, is stored under
    // Qt::UserRole, and the constructor puts a department's position in the role after it.
    QTreeWidgetItem* Node(QTreeWidgetItem* parent, const std::string& text, int kind) {
        auto* node = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(&List());
        node->setText(0, QString::fromStdString(text));
        node->setData(0, Qt::UserRole, kind);
        return node;
    }
};

// The first-column texts of the direct children in their shown order; deeper levels are left out,
// so a tree is compared one level at a time.
QStringList Texts(const QTreeWidgetItem& parent) {
    QStringList texts;
    for (int i = 0; i < parent.childCount(); ++i)
        texts << parent.child(i)->text(0);
    return texts;
}

// The invisible root item is the parent of the top-level items, which lets the same helper read
// them.
QStringList TopTexts(const QTreeWidget& tree) {
    return Texts(*tree.invisibleRootItem());
}

QStringList Texts(const QListWidget& list) {
    QStringList texts;
    for (int i = 0; i < list.count(); ++i)
        texts << list.item(i)->text();
    return texts;
}

// What the panel lays out, "Caption: value" per property.
QStringList PanelTexts(QScrollArea& panel) {
    QStringList texts;
    if (!panel.widget())
        return texts;
    // Relies on the panel creating its labels in pairs, caption before value, since findChildren
    // returns siblings in child order. The pairs are 0 and 1, 2 and 3 and so on; a last label
    // without a partner is skipped. The colon in the expected texts belongs to the caption label,
    // as only a space is added here.
    const QList<QLabel*> labels = panel.widget()->findChildren<QLabel*>();
    for (int i = 0; i + 1 < labels.size(); i += 2)
        texts << labels[i]->text() + " " + labels[i + 1]->text();
    return texts;
}

// Binary mode keeps the line ends as they are on disk, so a change of line ends alone would show
// too. A file that cannot be opened gives an empty string.
std::string FileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Takes the expected caption from the device class table instead of a literal, so the tree tests
// check which classes appear and in what order, not their wording.
std::string Captions(const char* identifier) {
    return DeviceClassTable().Get(identifier).Caption;
}

} // namespace

// Each test that runs works on a TPagesWindow of its own. A failed check returns from the test
// function, and the local window is still destroyed on the way out.
class InventoryPagesTest : public QObject {
    Q_OBJECT

private slots:
    void GeneralAndMiscPages() {
        TPagesWindow window;
        window.Select("PC-ALPHA");
        TInventoryData* data = window.Form.CurrentData();
        QVERIFY(data);
        QCOMPARE(data->Inventory->HostName, std::string("PC-ALPHA"));
        QVERIFY(window.Get<QTabWidget>("PageControl1").isVisible());
        QVERIFY(!window.Get<QStackedWidget>("Notebook1").isVisible());

        // The totals add up drives C and D: 80 + 200 = 280 Gb in size and 20 + 1 = 21 Gb free.
        // Counting S as well, which repeats C's numbers, would give 360 and 41.
        const std::vector<std::pair<const char*, QString>> fields = {
            {"edHostName", "PC-ALPHA"},
            {"edUserName", "anna"},
            {"edWindowsName", "Microsoft Windows XP Professional"},
            {"edWindowsSP", "Service Pack 2"},
            {"edCollectionTime", "03/15/23 14:30:05"},
            {"edIPAddresses", "10.0.0.5"},
            {"edMACAddresses", "00-11-22-33-44-55"},
            // The substitution S: counts nowhere.
            {"edTotalSpace", "280.00 Gb"},
            {"edFreeSpace", "21.00 Gb"},
            {"edDisplaySettings", "1024x768, 75 Hz, True Color (32 bit)"},
        };
        for (const auto& [name, expected] : fields) {
            QCOMPARE(window.Text(name), expected);
            QVERIFY2(window.Get<QLineEdit>(name).isReadOnly(), name);
        }
        QComboBox& department = window.Get<QComboBox>("edDepartment");
        QCOMPARE(department.count(), 2);
        QCOMPARE(department.currentText(), QStringLiteral("Office"));

        QTreeWidget& drives = window.Get<QTreeWidget>("edDrives");
        QCOMPARE(drives.columnCount(), 6);
        // The cells are letter, type, free space, size, percentage in use and file system. For C,
        // (80 - 20) / 80 gives 75; for D, (200 - 1) / 200 is 99.5 percent, shown rounded as 100.
        // The CD ROM has a type but no numbers.
        const std::vector<QStringList> rows = {
            {"C", "Fixed", "20.00 Gb", "80.00 Gb", "75", "NTFS"},
            {"D", "Fixed", "1.00 Gb", "200.00 Gb", "100", "NTFS (Compressed)"},
            {"E", "CD ROM", "", "", "", ""},
            {"S", "Subst", "20.00 Gb", "80.00 Gb", "75", "NTFS"},
        };
        QCOMPARE(drives.topLevelItemCount(), int(rows.size()));
        for (int r = 0; r < drives.topLevelItemCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < 6; ++c)
                cells << drives.topLevelItem(r)->text(c);
            QCOMPARE(cells, rows[r]);
            QVERIFY(!drives.topLevelItem(r)->icon(0).isNull());
        }

        // The same widgets are filled again for the next computer, so what PC-ALPHA left must go:
        // the total falls to 0.00, the drive rows disappear and the department box has no choice,
        // index -1.
        window.Select("PC-BETA");
        QCOMPARE(window.Text("edHostName"), QStringLiteral("PC-BETA"));
        QCOMPARE(window.Text("edTotalSpace"), QStringLiteral("0.00 Gb"));
        QCOMPARE(window.Text("edDisplaySettings"),
                 QStringLiteral("Definition is skipped according to filters"));
        QCOMPARE(drives.topLevelItemCount(), 0);
        QCOMPARE(department.currentIndex(), -1);
    }

    void HardwareAndHistoryTrees() {
        TPagesWindow window;
        window.Select("PC-ALPHA");
        QTreeWidget& hardware = window.Get<QTreeWidget>("edHardWare");
        QCOMPARE(TopTexts(hardware), QStringList({QString::fromStdString(Captions("DiskDrive")),
                                                  QString::fromStdString(Captions("Processor")),
                                                  QString::fromStdString(Captions("Net"))}));
        // The devices are not in alphabetical order: WDC stands before Maxtor.
        QCOMPARE(Texts(*hardware.topLevelItem(0)), QStringList({"WDC WD800JB", "Maxtor 6Y080L0"}));
        for (int i = 0; i < hardware.topLevelItemCount(); ++i) {
            QTreeWidgetItem& node = *hardware.topLevelItem(i);
            QVERIFY(node.font(0).bold());
            QVERIFY(!node.child(0)->font(0).bold());
            // "Processor" is stored collapsed in the fixture's section "Expand".
            QCOMPARE(node.isExpanded(), i != 1);
        }
        // Filling the tree makes its first class node current without a click.
        QCOMPARE(hardware.currentItem(), hardware.topLevelItem(0));

        QTreeWidget& history = window.Get<QTreeWidget>("edHistory");
        // The newest group of changes comes first, although the earlier date would sort first as
        // text.
        QCOMPARE(TopTexts(history), QStringList({"03/15/23 14:30:05", "01/02/23 09:00:00"}));
        QTreeWidgetItem& newest = *history.topLevelItem(0);
        QVERIFY(newest.font(0).bold());
        QVERIFY(newest.isExpanded());
        QCOMPARE(Texts(newest),
                 QStringList({"Super Game 2", "Old Disk 40GB", "\"bob\" <=> \"anna\""}));
        // Dark green goes with Super Game 2, which the software list still has, dark red with Old
        // Disk 40GB, which the hardware tree no longer has, and dark blue with the change of the
        // user name to anna, the present user.
        const QColor colours[] = {QColor(0, 96, 0), QColor(128, 0, 0), QColor(0, 0, 128)};
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(newest.child(i)->foreground(0).color(), colours[i]);
            QVERIFY(!newest.child(i)->font(0).bold());
        }
        QCOMPARE(history.currentItem(), &newest);

        // Both trees are emptied before they are filled again: one class remains for PC-BETA, and
        // the history, which has no groups for it, shows nothing.
        window.Select("PC-BETA");
        QCOMPARE(TopTexts(hardware), QStringList({QString::fromStdString(Captions("Processor"))}));
        QCOMPARE(history.topLevelItemCount(), 0);
    }

    void SoftwareListAndDetail() {
        TPagesWindow window;
        // Takes the place of the browser, so the click on "Go" can be checked by its address.
        // Declared after the window, it is destroyed first and takes itself out as the opener
        // while the window still exists.
        TRecordingOpener opener;
        window.Select("PC-ALPHA");
        QListWidget& software = window.Get<QListWidget>("edSoftware");
        // The order ignores case. By character codes "office suite" would come last, since a small
        // "o" (111) follows a capital "S" (83).
        QCOMPARE(Texts(software), QStringList({"Archiver", "office suite", "Super Game 2"}));
        for (int i = 0; i < software.count(); ++i)
            QCOMPARE(software.item(i)->foreground().color() == QColor(Qt::red), i == 2);

        QPushButton& go = window.Get<QPushButton>("btGo");
        QLabel& label = window.Get<QLabel>("lbSoftwareHomePage");
        // No program is chosen on its own after a computer is selected, so the detail starts empty
        // and "Go" cannot be pressed.
        QCOMPARE(window.Text("edSoftwareName"), QString());
        QVERIFY(!go.isEnabled());

        // Showing and enabling "Go" are separate outcomes. An ftp address shows the button
        // disabled, an http address shows it enabled, and the path of a shortcut hides it and
        // changes the label to "&Shortcut".
        struct TRow {
            QString name, version, developer, homePage, label;
            bool goShown, goEnabled;
        };
        const std::vector<TRow> rows = {
            {"Archiver", "3.1", "", "ftp://files.example.com/", "&Home page", true, false},
            {"office suite", "11.0", "Office Maker", "http://office.example.com/", "&Home page",
             true, true},
            {"Super Game 2", "2.0", "Games Inc.",
             "C:\\Documents and Settings\\All Users\\Start Menu\\Super Game.LNK", "&Shortcut",
             false, false},
        };
        // The software page has to be in front before the clicks, because isVisible is false for a
        // button on a page behind another.
        window.Get<QTabWidget>("PageControl1").setCurrentIndex(3);
        for (int i = 0; i < int(rows.size()); ++i) {
            // An item view receives its mouse events on the viewport, and visualItemRect is in the
            // viewport's coordinates, so the centre of that rectangle hits the row.
            QTest::mouseClick(software.viewport(), Qt::LeftButton, {},
                              software.visualItemRect(software.item(i)).center());
            const TRow& row = rows[i];
            QCOMPARE(window.Text("edSoftwareName"), row.name);
            QCOMPARE(window.Text("edSoftwareVersion"), row.version);
            QCOMPARE(window.Text("edSoftwareDeveloper"), row.developer);
            QCOMPARE(window.Text("edSoftwareHomePage"), row.homePage);
            // Edits of the detail are not kept anywhere yet: the fields only show.
            for (const char* field : {"edSoftwareName", "edSoftwareVersion", "edSoftwareDeveloper",
                                      "edSoftwareHomePage"})
                QVERIFY(window.Get<QLineEdit>(field).isReadOnly());
            QCOMPARE(label.text(), row.label);
            QCOMPARE(go.isVisible(), row.goShown);
            QCOMPARE(go.isEnabled(), row.goEnabled);
            // Without "Go" the field takes the full width.
            QLineEdit& homePage = window.Get<QLineEdit>("edSoftwareHomePage");
            QLineEdit& developer = window.Get<QLineEdit>("edSoftwareDeveloper");
            // The layout moves the field once events are handled after "Go" is shown or hidden, so
            // the widths are polled instead of compared at once. The developer field serves as the
            // measure of the full width.
            if (row.goShown)
                QTRY_VERIFY(homePage.width() < developer.width());
            else
                QTRY_COMPARE(homePage.width(), developer.width());
        }
        // The loop ended on the shortcut, where "Go" is hidden, so the http row is chosen again
        // before the button is pressed.
        QTest::mouseClick(software.viewport(), Qt::LeftButton, {},
                          software.visualItemRect(software.item(1)).center());
        QTest::mouseClick(&go, Qt::LeftButton);
        // Exactly one address is expected, which also proves that choosing the rows opened
        // nothing.
        QCOMPARE(opener.Opened, QList<QUrl>({QUrl("http://office.example.com/")}));
    }

    void UsersAndJournals() {
        TPagesWindow window;
        window.Select("PC-ALPHA");
        QCOMPARE(PanelTexts(window.Get<QScrollArea>("pnComputerValues")),
                 QStringList({"Serial Number: SN-4711"}));

        QListWidget& users = window.Get<QListWidget>("edUsers");
        QCOMPARE(Texts(users), QStringList({"adam", "zoe"}));
        // The first user is made current on its own; that is why both buttons are enabled and the
        // panel shows adam's phone before anything is clicked.
        QCOMPARE(users.currentRow(), 0);
        QVERIFY(window.Get<QPushButton>("btDeleteUser").isEnabled());
        QVERIFY(window.Get<QPushButton>("btEditUser").isEnabled());
        QScrollArea& userPanel = window.Get<QScrollArea>("pnUserValues");
        QCOMPARE(PanelTexts(userPanel), QStringList({"Phone: 555-0100"}));
        users.setCurrentRow(1);
        QCOMPARE(PanelTexts(userPanel), QStringList({"Phone: 555-0199"}));

        QTreeWidget& journals = window.Get<QTreeWidget>("edJournals");
        QCOMPARE(TopTexts(journals), QStringList({"Repair", "Upgrade"}));
        QCOMPARE(Texts(*journals.topLevelItem(0)), QStringList({"Fan replaced"}));
        QVERIFY(journals.topLevelItem(0)->font(0).bold());
        QVERIFY(journals.topLevelItem(0)->isExpanded());
        QVERIFY(!journals.topLevelItem(1)->isExpanded());
        QCOMPARE(journals.currentItem(), journals.topLevelItem(0));
        // Adding needs just a journal, which is current here, while deleting needs a record inside
        // one. With the journal's node current the record panel stays empty; the step to its child
        // turns both around.
        QPushButton& add = window.Get<QPushButton>("btAddRecord");
        QPushButton& remove = window.Get<QPushButton>("btDeleteRecord");
        QVERIFY(add.isEnabled());
        QVERIFY(!remove.isEnabled());
        QScrollArea& recordPanel = window.Get<QScrollArea>("pnRecordValues");
        QCOMPARE(PanelTexts(recordPanel), QStringList());
        journals.setCurrentItem(journals.topLevelItem(0)->child(0));
        QVERIFY(remove.isEnabled());
        QCOMPARE(PanelTexts(recordPanel),
                 QStringList({"Description: The processor fan was noisy"}));

        // The width comparison needs the buttons laid out, so the page and the inner page they are
        // on are brought to the front first and their appearance is awaited.
        window.Get<QTabWidget>("PageControl1").setCurrentIndex(5);
        window.Get<QTabWidget>("PageControl2").setCurrentIndex(2);
        QTRY_VERIFY(add.isVisible());
        QCOMPARE(add.width(), remove.width());

        window.Select("PC-BETA");
        QCOMPARE(users.count(), 0);
        QVERIFY(!window.Get<QPushButton>("btDeleteUser").isEnabled());
        QCOMPARE(PanelTexts(userPanel), QStringList());
        // The journals themselves do not depend on the computer: Repair still has its node for
        // PC-BETA, but without records.
        QCOMPARE(journals.topLevelItem(0)->childCount(), 0);
    }

    void DepartmentAndInvalidPages() {
        TPagesWindow window;
        QStackedWidget& notebook = window.Get<QStackedWidget>("Notebook1");
        QTabWidget& pages = window.Get<QTabWidget>("PageControl1");
        // One node to select and the notebook page it must show; a null page stands for a computer
        // whose record can be read.
        struct TCase {
            QString node;
            const char* page; // none: the computer's pages
        };
        // The order takes the window from a department to an invalid record and then back to
        // computers, so returning to the computer's pages is checked as well as leaving them.
        const std::vector<TCase> cases = {
            {"Office", "pgDepartment"}, {"Stock", "pgDepartment"}, {"BROKEN", "pgInvalid"},
            {"GHOST", "pgInvalid"},     {"PC-BETA", nullptr},      {"PC-ALPHA", nullptr},
        };
        for (const TCase& c : cases) {
            window.Select(c.node);
            // One condition decides everything below: with a record the tabs are visible, the
            // notebook is hidden, there is current data and both actions are enabled. Without one
            // each of these is reversed.
            const bool record = c.page == nullptr;
            QVERIFY2(pages.isVisible() == record, qPrintable(c.node));
            QVERIFY2(notebook.isVisible() == !record, qPrintable(c.node));
            QCOMPARE(window.Form.CurrentData() != nullptr, record);
            QCOMPARE(window.Get<QAction>("actDelete").isEnabled(), record);
            QCOMPARE(window.Get<QAction>("actUnite").isEnabled(), record);
            if (!record)
                QCOMPARE(notebook.currentWidget()->objectName(), QString::fromLatin1(c.page));
        }
        window.Select("Office");
        QVERIFY(window.Get<QPushButton>("btDepartmentReport").isVisible());
        // Lets pending layout and paint events run before the picture is taken.
        QApplication::processEvents();
        SaveScreenshot(window.Form, "Department");
        window.Select("BROKEN");
        QVERIFY(window.Get<QLabel>("lbInvalid").text().startsWith("Unable to open this inventory"));
        QApplication::processEvents();
        SaveScreenshot(window.Form, "Invalid");
    }

    void TheDepartmentRowShowsOnlyWithDepartments() {
        TPagesWindow window;
        window.Select("PC-ALPHA");
        QGroupBox& group = window.Get<QGroupBox>("gbComputerUser");
        QLabel& hostLabel = window.Get<QLabel>("lbHostName");
        // Brings the geometry up to date before it is measured. The outer layout goes first,
        // because it gives the group box its size, and the box's own layout then places the labels
        // in it.
        const auto settle = [&] {
            QApplication::processEvents();
            window.Get<QWidget>("tsGeneral").layout()->activate();
            group.layout()->activate();
        };
        settle();
        // The height and the label's position with the row present. Hiding the row must make both
        // smaller, so the row leaves no gap, and showing it again must restore them exactly.
        const int withRow = group.sizeHint().height();
        const int hostTop = hostLabel.geometry().top();
        // Uses isHidden, which tells whether the widget itself was hidden; isVisible would also be
        // false when the page is merely behind another one.
        const auto rowShown = [&] {
            return !window.Get<QLabel>("lbDepartment").isHidden() &&
                   !window.Get<QComboBox>("edDepartment").isHidden() &&
                   !window.Get<QPushButton>("btDepartments").isHidden();
        };
        QVERIFY(rowShown());

        // The department table is shared by the program, so its content is kept here while the
        // table is emptied. The tree is not rebuilt and PC-ALPHA stays current.
        TDepartments kept;
        kept.Assign(Departments());
        Departments().Clear();
        // The second pass refreshes a window whose row is already hidden, which must leave it
        // hidden.
        for (int twice = 0; twice < 2; ++twice) {
            // Called directly because the current node does not change, so the tree would signal
            // nothing.
            window.Form.ShowCurrentInventory();
            settle();
            QVERIFY(window.Get<QLabel>("lbDepartment").isHidden());
            QVERIFY(window.Get<QComboBox>("edDepartment").isHidden());
            QVERIFY(window.Get<QPushButton>("btDepartments").isHidden());
            QVERIFY(group.sizeHint().height() < withRow);
            QVERIFY(hostLabel.geometry().top() < hostTop);
        }
        window.Get<QTabWidget>("PageControl1").setCurrentIndex(0);
        SaveScreenshot(window.Form, "General-NoDepartments");

        Departments().Assign(kept);
        window.Form.ShowCurrentInventory();
        settle();
        QVERIFY(rowShown());
        QCOMPARE(group.sizeHint().height(), withRow);
        QCOMPARE(hostLabel.geometry().top(), hostTop);
    }

    void TheWindowWithoutDepartmentsHidesTheRow() {
        TPagesWindow window(false);
        // Without departments PC-ALPHA has no node in this tree, so a computer from the top level
        // is used.
        window.Select("PC-BETA");
        QCOMPARE(Departments().Count(), std::size_t{0});
        QVERIFY(window.Get<QComboBox>("edDepartment").isHidden());
        QCOMPARE(window.Text("edHostName"), QStringLiteral("PC-BETA"));
    }

    void ExpandingByHandIsStored() {
        TPagesWindow window;
        window.Select("PC-ALPHA");
        QTabWidget& pages = window.Get<QTabWidget>("PageControl1");
        QTreeWidget& hardware = window.Get<QTreeWidget>("edHardWare");
        QTreeWidget& history = window.Get<QTreeWidget>("edHistory");
        QTreeWidget& journals = window.Get<QTreeWidget>("edJournals");
        // Left collapses an expanded current node and Right expands a collapsed one, so each call
        // must start from the opposite state. DiskDrive starts expanded and Processor collapsed,
        // as the fixture stores them.
        const auto key = [](QTreeWidget& tree, QTreeWidgetItem* item, Qt::Key k) {
            tree.setCurrentItem(item);
            QTest::keyClick(&tree, k);
        };
        pages.setCurrentIndex(2);
        key(hardware, hardware.topLevelItem(0), Qt::Key_Left);
        key(hardware, hardware.topLevelItem(1), Qt::Key_Right);
        // The three trees keep their states in different places: the hardware tree in the device
        // class table and the journals in the journal table, both shared by the computers, but the
        // history in the groups of the one record.
        QVERIFY(!DeviceClassTable().Get("DiskDrive").Expanded);
        QVERIFY(DeviceClassTable().Get("Processor").Expanded);
        pages.setCurrentIndex(4);
        key(history, history.topLevelItem(0), Qt::Key_Left);
        TInventoryData& alpha = *window.Form.CurrentData();
        QVERIFY(!alpha.History.Get(0).Expanded);
        pages.setCurrentIndex(5);
        window.Get<QTabWidget>("PageControl2").setCurrentIndex(2);
        key(journals, journals.topLevelItem(0), Qt::Key_Left);
        QVERIFY(!Journals().Get(0).Opened);

        // Shown again, each node keeps the state given by hand.
        window.Select("PC-BETA");
        // The way through PC-BETA makes the window fill the trees again; selecting PC-ALPHA while
        // it is current would leave them as they are and prove nothing.
        window.Select("PC-ALPHA");
        QVERIFY(!hardware.topLevelItem(0)->isExpanded());
        QVERIFY(hardware.topLevelItem(1)->isExpanded());
        QVERIFY(!history.topLevelItem(0)->isExpanded());
        QVERIFY(history.topLevelItem(1)->isExpanded());
        QVERIFY(!journals.topLevelItem(0)->isExpanded());
    }

    void ViewingChangesNothing() {
        TPagesWindow window;
        // Puts everything that viewing might change into one string: department names, states and
        // hosts, the states of device classes, journals and history groups, and for both readable
        // records the text of the data file, with "!" in front if the record counts as modified.
        // An expanded department Office with the one host PC-ALPHA would read
        // "Office+:PC-ALPHA,;".
        const auto state = [] {
            std::string text;
            for (const auto& department : Departments()) {
                text += department->Name + (department->Expanded ? "+" : "-") + ":";
                for (const std::string& host : department->Hosts)
                    text += host + ",";
                text += ";";
            }
            for (const TDeviceClass& entry : DeviceClassTable())
                text += entry.Expanded ? "+" : "-";
            for (const auto& journal : Journals())
                text += journal->Opened ? "+" : "-";
            for (const char* host : {"PC-ALPHA", "PC-BETA"}) {
                TInventoryData* data = InventoryDatas().FindByHostName(host);
                std::string file;
                data->DataFileText(file);
                text += std::string(host) + (data->Modified() ? "!" : "") + file;
                for (const auto& group : data->History)
                    text += group->Expanded ? "+" : "-";
            }
            return text;
        };
        // Taken before the first selection, so the filling of the trees is covered too: nodes
        // expanded by the window itself must not be stored as if a user had done it.
        const std::string before = state();
        QTabWidget& pages = window.Get<QTabWidget>("PageControl1");
        QTabWidget& additional = window.Get<QTabWidget>("PageControl2");
        // Walks departments, computers and the two nodes without a readable record alike.
        QTreeWidgetItemIterator node(&window.List());
        for (; *node; ++node) {
            window.List().setCurrentItem(*node);
            for (int p = 0; p < pages.count(); ++p) {
                pages.setCurrentIndex(p);
                QApplication::processEvents();
            }
            for (int p = 0; p < additional.count(); ++p)
                additional.setCurrentIndex(p);
            QListWidget& software = window.Get<QListWidget>("edSoftware");
            for (int i = 0; i < software.count(); ++i)
                software.setCurrentRow(i);
            QListWidget& users = window.Get<QListWidget>("edUsers");
            for (int i = 0; i < users.count(); ++i)
                users.setCurrentRow(i);
            for (const char* name : {"edHardWare", "edHistory", "edJournals"}) {
                QTreeWidget& tree = window.Get<QTreeWidget>(name);
                // The iterator also reaches items below collapsed nodes, so records and single
                // changes become current as well as their headings.
                for (QTreeWidgetItemIterator item(&tree); *item; ++item)
                    tree.setCurrentItem(*item);
            }
        }
        QCOMPARE(state(), before);
        // The string above describes the records in memory; this compares the files on disk byte
        // by byte with the fixture they were copied from.
        for (const char* host : {"PC-ALPHA", "PC-BETA"})
            QVERIFY2(FileBytes(window.Fixture.Home().DataFile(host)) ==
                         ReadFixture(std::string("desktop/Inventory/") + host + ".ini"),
                     host);
    }

    void ScreenshotsOfEveryPage() {
        if (qEnvironmentVariableIsEmpty("QUILLERY_SCREENSHOTS"))
            QSKIP("QUILLERY_SCREENSHOTS is not set");
        TPagesWindow window;
        window.Select("PC-ALPHA");
        QTabWidget& pages = window.Get<QTabWidget>("PageControl1");
        QTabWidget& additional = window.Get<QTabWidget>("PageControl2");
        // A program and a journal record are chosen beforehand, so that their detail fields are
        // filled in the pictures.
        window.Get<QListWidget>("edSoftware").setCurrentRow(1);
        window.Get<QTreeWidget>("edJournals")
            .setCurrentItem(window.Get<QTreeWidget>("edJournals").topLevelItem(0)->child(0));
        // The names follow the order of the tabs. The sixth tab, index 5, is left out of this loop
        // because it holds the inner tabs, which get a picture each below.
        const char* names[] = {"General", "Misc", "Hardware", "Software", "History"};
        for (int p = 0; p < 5; ++p) {
            pages.setCurrentIndex(p);
            QApplication::processEvents();
            SaveScreenshot(window.Form, names[p]);
        }
        pages.setCurrentIndex(5);
        const char* more[] = {"Additional-Computer", "Additional-Users", "Additional-Journals"};
        for (int p = 0; p < 3; ++p) {
            additional.setCurrentIndex(p);
            QApplication::processEvents();
            SaveScreenshot(window.Form, more[p]);
        }
    }
};

} // namespace quillery

// Supplies main with the application object and runs the private slots in the order of their
// declaration. The moc file is included because the class with Q_OBJECT is defined in a source
// file instead of a header.
QTEST_MAIN(quillery::InventoryPagesTest)
#include "InventoryPagesTest.moc"
