// The computer tree of the main window, offscreen: the local collection into an empty folder,
// the tree by department and its selection, the list orders, department moves by combo box,
// menu and drop, the expand state, viewing that changes nothing, and reports received over
// loopback while the window shows a computer.
#include "DesktopFixture.h"
#include "admin/core/AppState.h"
#include "admin/gui/ComputerTreeWidget.h"
#include "admin/gui/PleaseWaitForm.h"
#include "database/departments/Departments.h"
#include "database/records/InventoryDatas.h"
#include "database/records/ReportProcessing.h"
#include "engine/Inventory.h"
#include "support/Files.h"
#include "support/ScriptedInteraction.h"
#include "util/Trace.h"

#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QMimeData>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QTimer>
#include <QtTest>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace quillery {

using test_support::SystemConfig;
using test_support::TDesktopFixture;
using test_support::TScriptedInteraction;

namespace {

// The same rendered text serves a record stored directly by StoreComputers and one sent over the
// socket by SendReport. The default user "Clerk" is what a test finds again when a change is
// dropped, and what the "Boss" report replaces.
std::string Report(const std::string& hostName, const std::string& address,
                   const std::string& userName = "Clerk") {
    TInventory inventory;
    inventory.HostName = hostName;
    inventory.UserName = userName;
    inventory.IPAddresses = address;
    return inventory.RenderReport();
}

// Stores the computers as received reports, oldest first.
void StoreComputers(const std::vector<std::pair<std::string, std::string>>& computers) {
    for (const auto& [hostName, address] : computers) {
        TInventoryData* record = ProcessInventoryStr(Report(hostName, address));
        // A failed QVERIFY returns from this helper only, so the calling test goes on with fewer
        // records than it asked for.
        QVERIFY(record);
        // A modified record would make a later refresh ask "Save changes?", and the tests that
        // expect no questions would fail.
        QVERIFY(!record->Modified());
        // A strictly later update time for each.
        QTest::qWait(2);
    }
}

// Replaces the whole list without telling the window, so the tree shows the new departments only
// after the next Refresh or Resort.
void SetDepartments(const std::vector<std::pair<std::string, std::vector<std::string>>>& list) {
    Departments().Clear();
    for (const auto& [name, hosts] : list) {
        auto department = std::make_unique<TDepartment>();
        department->Name = name;
        for (const std::string& host : hosts)
            department->Hosts.Add(host);
        Departments().Add(std::move(department));
    }
}

// Each department as "Name: host, host (expanded)".
std::vector<std::string> DepartmentState() {
    std::vector<std::string> state;
    for (const auto& department : Departments()) {
        // Hosts follow the colon, a space before each, and the sign comes last: an expanded Sales
        // with two hosts gives "Sales: ADMIN-PC pc2 +", an empty Stock gives "Stock: +".
        std::string line = department->Name + ":";
        for (const std::string& host : department->Hosts)
            line += " " + host;
        state.push_back(line + (department->Expanded ? " +" : " -"));
    }
    return state;
}

// The node texts in tree order, children indented.
QStringList NodeTexts(QTreeWidget& tree) {
    // The iterator also visits the children of collapsed nodes, so the result doesn't depend on
    // the expand state.
    QStringList texts;
    for (QTreeWidgetItemIterator it(&tree); *it; ++it)
        texts << ((*it)->parent() ? "  " : "") + (*it)->text(0);
    return texts;
}

// Finds the first node with exactly this text. A department's text includes its count, so "Stock
// (0)" becomes "Stock (1)" once a computer joins. Look nodes up again after a rebuild instead of
// keeping the pointer.
QTreeWidgetItem* Node(QTreeWidget& tree, const QString& text) {
    for (QTreeWidgetItemIterator it(&tree); *it; ++it)
        if ((*it)->text(0) == text)
            return *it;
    return nullptr;
}

QString Selected(QTreeWidget& tree) {
    return tree.currentItem() ? tree.currentItem()->text(0) : QString();
}

// Where the label stands in the trail; -1 when missing.
int TracePosition(const std::string& label) {
    // The search stops at the label's first place.
    // ReceivedReportsUpdateTheShownComputerAndAddNodes compares the same two labels twice with
    // opposite results, which needs the old entry of a repeated label to leave the trail.
    const std::vector<std::string>& trail = TraceList().Labels();
    const auto at = std::find(trail.begin(), trail.end(), label);
    return at == trail.end() ? -1 : static_cast<int>(at - trail.begin());
}

// The General page's department combo box; a stand-in until the pages are built.
QComboBox& DepartmentCombo(QWidget& window) {
    if (auto* combo = window.findChild<QComboBox*>("edDepartment"))
        return *combo;
    // The window becomes the parent and deletes the box. Tests that need it call this before
    // Refresh, so that the box is there to be filled when a computer is shown.
    auto* combo = new QComboBox(&window);
    combo->setObjectName("edDepartment");
    return *combo;
}

void SendReport(quint16 port, const std::string& text) {
    QTcpSocket agent;
    agent.connectToHost(QHostAddress::LocalHost, port);
    QVERIFY(agent.waitForConnected(5000));
    agent.write(text.data(), qint64(text.size()));
    QVERIFY(agent.waitForBytesWritten(5000));
    // The bytes have been handed to the system here, but the server need not have handled them
    // yet. Callers therefore wait for the effect with a QTRY_ macro or a signal count.
    agent.disconnectFromHost();
}

} // namespace

// Each test builds its own session and window through TDesktopFixture, stores records and
// departments in the global lists, and then compares the tree's texts with the state of those
// lists. The scripted user is declared before the fixture, so it is destroyed after it and still
// stands in for dialogs while the window goes away. An empty Calls() at the end shows that nothing
// was asked or reported.
class ComputerTreeTest : public QObject {
    Q_OBJECT

private slots:
    void FirstShowCollectsThisComputerIntoAnEmptyFolder() {
        TScriptedInteraction user;
        TDesktopFixture fixture(SystemConfig({}));
        // The please-wait window's texts as its drawing lets timers run.
        QStringList seen;
        QTimer watch;
        connect(&watch, &QTimer::timeout, [&seen] {
            if (TPleaseWaitForm* wait = PleaseWaitForm(); wait && !seen.contains(wait->Text()))
                seen << wait->Text();
        });
        // An interval of 0 fires whenever the event loop is idle, which catches even texts shown
        // briefly. It must run before the window is created, as collecting starts soon after the
        // first show.
        watch.start(0);
        TInventoryForm& form = fixture.CreateForm(false, true);
        QTreeWidget& tree = form.ComputerTree();
        // Collecting starts from the event loop after the window is shown, not within CreateForm,
        // so the tree has to be waited for.
        QTRY_COMPARE(NodeTexts(tree), QStringList{"ADMIN-PC"});
        QCOMPARE(Selected(tree), QString("ADMIN-PC"));
        QVERIFY(LocalInventory);
        QVERIFY(std::filesystem::exists(fixture.Home().Path() / "Inventory" / "ADMIN-PC.ini"));
        QCOMPARE(PleaseWaitForm(), nullptr);
        QVERIFY(std::any_of(seen.begin(), seen.end(),
                            [](const QString& text) { return text.startsWith("Collecting: "); }));
        QVERIFY(user.Calls().empty());
        QCOMPARE(form.UpdatingCount, 0);

        // Refresh drops every record, this computer's too, which is collected anew.
        const TInventory* before = LocalInventory;
        form.findChild<QAction*>("actRefresh")->trigger();
        QVERIFY(LocalInventory && LocalInventory != before);
        QCOMPARE(NodeTexts(tree), QStringList{"ADMIN-PC"});
    }

    // CON is a reserved device name on Windows, so the collected record is not saved and the list
    // is still empty afterwards. A refresh that collected whenever the list is empty would go
    // round again; exactly one error shows that it tried once.
    void ARefreshCollectsAtMostOnceWhenNothingCanBeSaved() {
        TScriptedInteraction user;
        // A host name that names no data file: the list stays empty after collecting.
        TDesktopFixture fixture(SystemConfig({}), "CON");
        TInventoryForm& form = fixture.CreateForm(false);
        form.Refresh();
        QCOMPARE(form.ComputerTree().topLevelItemCount(), 0);
        const std::vector<std::string> errors = user.Texts("error");
        QCOMPARE(errors.size(), std::size_t(1));
        QVERIFY(errors[0].find("Unable to save") == 0);
    }

    void TreeByDepartmentSelectionAndListOrders() {
        TScriptedInteraction user;
        TDesktopFixture fixture(SystemConfig({}));
        StoreComputers({{"pc3", "10.0.0.3"}, {"PC1", "10.0.0.1"}, {"pc2", "10.0.0.2; 10.0.0.9"}});
        SetDepartments({{"Sales", {"pc2", "pc3"}}, {"Empty", {}}});
        TInventoryForm& form = fixture.CreateForm(false);
        QTreeWidget& tree = form.ComputerTree();

        // The search text is the second of pc2's two addresses, so matching only the first one, or
        // only the host name, would not select pc2.
        form.Refresh("10.0.0.9");
        QCOMPARE(NodeTexts(tree),
                 (QStringList{"ADMIN-PC", "PC1", "Sales (2)", "  pc2", "  pc3", "Empty (0)"}));
        QCOMPARE(Selected(tree), QString("pc2"));
        for (QTreeWidgetItemIterator it(&tree); *it; ++it) {
            // None of the host names here contains a parenthesis, so a top-level text with one is
            // a department with its count. The first data role tells the kinds apart: 0 for a
            // department, 1 for a computer.
            const bool department = !(*it)->parent() && (*it)->text(0).contains('(');
            QCOMPARE((*it)->data(0, Qt::UserRole).toInt(), department ? 0 : 1);
            QCOMPARE((*it)->font(0).bold(), department);
        }
        // The next role holds the department's index in Departments(): Empty is the second one, so
        // 1.
        QCOMPARE(Node(tree, "Empty (0)")->data(0, Qt::UserRole + 1).toInt(), 1);
        TDesktopFixture::Screenshot(form, "InventoryForm-tree");

        // Nothing matches: this computer's node.
        form.Refresh("nobody");
        QCOMPARE(Selected(tree), QString("ADMIN-PC"));

        // A selected department stays selected through a re-sort.
        tree.setCurrentItem(Node(tree, "Sales (2)"));
        form.Resort();
        QCOMPARE(Selected(tree), QString("Sales (2)"));

        // Newest first by time: this computer was collected last.
        tree.setCurrentItem(Node(tree, "PC1"));
        form.findChild<QAction*>("actSortByTime")->trigger();
        QCOMPARE(NodeTexts(tree),
                 (QStringList{"ADMIN-PC", "PC1", "Sales (2)", "  pc2", "  pc3", "Empty (0)"}));
        // With departments, both orders give the same list: pc2 is newer than pc3 and also
        // precedes it by name. Without them the orders differ. The records were stored as pc3,
        // PC1, pc2 and this computer came last, so newest first gives ADMIN-PC, pc2, PC1, pc3.
        SetDepartments({});
        form.Resort();
        QCOMPARE(NodeTexts(tree), (QStringList{"ADMIN-PC", "pc2", "PC1", "pc3"}));
        QCOMPARE(Selected(tree), QString("PC1"));
        form.findChild<QAction*>("actSortByName")->trigger();
        QCOMPARE(NodeTexts(tree), (QStringList{"ADMIN-PC", "PC1", "pc2", "pc3"}));
        QVERIFY(form.findChild<QAction*>("actSortByName")->isChecked());
        QVERIFY(!form.findChild<QAction*>("actSortByTime")->isChecked());
        QVERIFY(user.Calls().empty());
    }

    void ViewingChangesNothingButTheUsersExpandIsKept() {
        TScriptedInteraction user;
        TDesktopFixture fixture(SystemConfig({}));
        StoreComputers({{"pc1", "10.0.0.1"}, {"pc2", "10.0.0.2"}});
        SetDepartments({{"Sales", {"pc2"}}, {"Closed", {"pc1"}}});
        // Set before the window exists, so the first Refresh has to take the collapsed state from
        // the department instead of opening its node.
        Departments().Get(1).Expanded = false;
        TInventoryForm& form = fixture.CreateForm(false);
        QTreeWidget& tree = form.ComputerTree();
        // With the box present, showing a computer also sets its department there, which must not
        // count as the user moving it.
        DepartmentCombo(form);
        form.Refresh();
        QVERIFY(!Node(tree, "Closed (1)")->isExpanded());
        const std::vector<std::string> departments = DepartmentState();
        const std::string file =
            test_support::ReadFile(fixture.Home().Path() / "Inventory" / "pc1.ini");
        // The second pass runs over the tree rebuilt by Resort, so a change made only when nodes
        // are selected again would show too.
        for (int pass = 0; pass < 2; ++pass) {
            for (QTreeWidgetItemIterator it(&tree); *it; ++it)
                tree.setCurrentItem(*it);
            form.Resort();
        }
        QCOMPARE(DepartmentState(), departments);
        for (const auto& record : InventoryDatas())
            QVERIFY(!record->Modified());
        QCOMPARE(test_support::ReadFile(fixture.Home().Path() / "Inventory" / "pc1.ini"), file);

        // The user's collapse and expand go into the departments and survive a refresh.
        tree.setCurrentItem(Node(tree, "Sales (1)"));
        QTest::keyClick(&tree, Qt::Key_Left);
        // Selecting pc1 above can open its parent in the view, because Qt scrolls to the current
        // item. Closing the node here gives the Right key something to open.
        Node(tree, "Closed (1)")->setExpanded(false);
        tree.setCurrentItem(Node(tree, "Closed (1)"));
        QTest::keyClick(&tree, Qt::Key_Right);
        QCOMPARE(DepartmentState(), (std::vector<std::string>{"Sales: pc2 -", "Closed: pc1 +"}));
        form.Refresh();
        QVERIFY(!Node(tree, "Sales (1)")->isExpanded());
        QVERIFY(Node(tree, "Closed (1)")->isExpanded());
        QVERIFY(user.Calls().empty());
    }

    void DepartmentMovesByComboMenuAndDrop() {
        TScriptedInteraction user;
        TDesktopFixture fixture(SystemConfig({}));
        StoreComputers({{"pc1", "10.0.0.1"}, {"pc2", "10.0.0.2"}});
        SetDepartments({{"Sales", {"pc2"}}, {"Stock", {}}});
        TInventoryForm& form = fixture.CreateForm(false);
        // ComputerTree() returns the base class, but ComputerMime belongs to the derived one. The
        // cast relies on the window creating a TComputerTreeWidget.
        auto& tree = static_cast<TComputerTreeWidget&>(form.ComputerTree());
        QComboBox& combo = DepartmentCombo(form);
        auto* menu = form.findChild<QMenu*>("menuMoveToDepartment");
        QVERIFY(menu);
        form.Refresh("pc1");

        // The choices: every department, a separator and "None"; for a computer outside every
        // department "None" is off.
        QCOMPARE(combo.count(), 2);
        QCOMPARE(combo.currentIndex(), -1);
        QStringList items;
        for (QAction* item : menu->actions())
            items << (item->isSeparator() ? "-" : item->text() + (item->isEnabled() ? "" : " off"));
        QCOMPARE(items, (QStringList{"Sales", "Stock", "-", "None off"}));
        QVERIFY(menu->menuAction()->isEnabled());

        // The combo box moves the shown computer; the selection stays on it.
        emit combo.activated(1);
        QCOMPARE(DepartmentState(), (std::vector<std::string>{"Sales: pc2 +", "Stock: pc1 +"}));
        QCOMPARE(NodeTexts(tree),
                 (QStringList{"ADMIN-PC", "Sales (1)", "  pc2", "Stock (1)", "  pc1"}));
        QCOMPARE(Selected(tree), QString("pc1"));
        QCOMPARE(combo.currentIndex(), 1);
        // The department the computer is already in can't be chosen again.
        QVERIFY(!menu->actions().at(1)->isEnabled());

        // The menu: "None" takes it out of every department.
        menu->actions().last()->trigger();
        QCOMPARE(DepartmentState(), (std::vector<std::string>{"Sales: pc2 +", "Stock: +"}));
        QCOMPARE(combo.currentIndex(), -1);

        // A drop on a computer of a department joins that department; the tree moves nothing
        // itself, the window rebuilds it.
        const auto drop = [&tree](const QString& host, const QString& onto, QMimeData* mime) {
            // An empty target aims 2 pixels above the viewport's bottom edge, below the last row:
            // in a viewport 300 high that is y = 298. A drop there takes the computer out of its
            // department.
            const QPoint at = onto.isEmpty() ? QPoint(5, tree.viewport()->height() - 2)
                                             : tree.visualItemRect(Node(tree, onto)).center();
            const QMimeData* data = mime ? mime : tree.ComputerMime(*Node(tree, host));
            // The drop goes where the entering drag was taken.
            QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton,
                                  Qt::NoModifier);
            QCoreApplication::sendEvent(tree.viewport(), &enter);
            QDropEvent event(at, Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton,
                             Qt::NoModifier);
            QCoreApplication::sendEvent(tree.viewport(), &event);
            // No QDrag exists to take ownership, so the data is deleted here, whether it was made
            // above or passed in.
            delete data;
        };
        drop("ADMIN-PC", "pc2", nullptr);
        QCOMPARE(DepartmentState(),
                 (std::vector<std::string>{"Sales: ADMIN-PC pc2 +", "Stock: +"}));
        // Joining Stock also takes the computer out of Sales, so it stands in one department at a
        // time.
        drop("ADMIN-PC", "Stock (0)", nullptr);
        QCOMPARE(DepartmentState(),
                 (std::vector<std::string>{"Sales: pc2 +", "Stock: ADMIN-PC +"}));
        drop("ADMIN-PC", "", nullptr);
        QCOMPARE(DepartmentState(), (std::vector<std::string>{"Sales: pc2 +", "Stock: +"}));
        // What another tree or program drags is not taken.
        TComputerTreeWidget other;
        // The node has the same text and role as this tree's own pc1, so only its origin can make
        // the drop fail. pc1 is in no department here; a drop wrongly taken would give "Sales: pc1
        // pc2 +".
        auto* stranger = new QTreeWidgetItem(QStringList{"pc1"});
        stranger->setData(0, Qt::UserRole, 1);
        other.addTopLevelItem(stranger);
        drop("", "Sales (1)", other.ComputerMime(*stranger));
        QCOMPARE(DepartmentState(), (std::vector<std::string>{"Sales: pc2 +", "Stock: +"}));
        QCOMPARE(NodeTexts(tree),
                 (QStringList{"ADMIN-PC", "pc1", "Sales (1)", "  pc2", "Stock (0)"}));
        QVERIFY(user.Calls().empty());
    }

    void RefreshAsksToSaveChanges_data() {
        QTest::addColumn<bool>("save");
        QTest::newRow("saved") << true;
        QTest::newRow("dropped") << false;
    }
    void RefreshAsksToSaveChanges() {
        QFETCH(bool, save);
        TScriptedInteraction user;
        TDesktopFixture fixture(SystemConfig({}));
        StoreComputers({{"pc1", "10.0.0.1"}});
        TInventoryForm& form = fixture.CreateForm(false);
        form.Refresh("pc1");
        TInventoryData* record = InventoryDatas().FindByHostName("pc1");
        record->Inventory->UserName = "Changed";
        // The change exists only in memory so far; the file still holds "Clerk".
        record->MarkModified();
        // The answer must be set before the trigger, because the question comes up while the
        // action runs.
        user.AnswerYesNo(save);
        form.findChild<QAction*>("actRefresh")->trigger();
        QCOMPARE(user.Texts("yes/no"), std::vector<std::string>{"Save changes?"});
        // Looked up again by name, as the refresh replaces the records and the earlier pointer
        // must not be used after it.
        QCOMPARE(InventoryDatas().FindByHostName("pc1")->Inventory->UserName,
                 std::string(save ? "Changed" : "Clerk"));
        QCOMPARE(Selected(form.ComputerTree()), QString("pc1"));
    }

    void ReceivedReportsUpdateTheShownComputerAndAddNodes() {
        TScriptedInteraction user;
        TDesktopFixture fixture(SystemConfig({}));
        StoreComputers({{"pc1", "10.0.0.1"}});
        TInventoryForm& form = fixture.CreateForm(false);
        QTreeWidget& tree = form.ComputerTree();
        // Port 0 lets the system pick a free port, which Port() then gives to the sender.
        QVERIFY(fixture.Server().Start(0, QHostAddress::LocalHost));
        form.Refresh("pc1");

        SendReport(fixture.Server().Port(), Report("pc9", "10.0.0.9"));
        QTRY_VERIFY(Node(tree, "pc9"));
        QCOMPARE(Selected(tree), QString("pc1"));
        QVERIFY(TracePosition("IU.TIF.Resort") >
                TracePosition("IU.TIF.InventoryAccessServerRecordSaved"));

        // A report for the shown computer re-displays it without rebuilding the tree.
        QTreeWidgetItem* shown = tree.currentItem();
        SendReport(fixture.Server().Port(), Report("pc1", "10.0.0.1", "Boss"));
        QTRY_COMPARE(InventoryDatas().FindByHostName("pc1")->Inventory->UserName,
                     std::string("Boss"));
        QTRY_VERIFY(TracePosition("IU.TIF.InventoryAccessServerRecordSaved") >
                    TracePosition("IU.TIF.Resort"));
        QCOMPARE(tree.currentItem(), shown);
        QVERIFY(user.Calls().empty());
    }

    void AnExitBeforeTheFirstShowsRefreshCollectsNothing() {
        TScriptedInteraction user;
        TDesktopFixture fixture(SystemConfig({}));
        TInventoryForm& form = fixture.CreateForm(false);
        QVERIFY(form.isVisible());
        // The exit runs to its end here, before the event loop can reach the delayed first
        // refresh.
        form.findChild<QAction*>("actExit")->trigger();
        QVERIFY(AppState().AppClosing);
        // Past the first show's 100 ms.
        QTest::qWait(300);
        QVERIFY(!LocalInventory);
        QVERIFY(!std::filesystem::exists(fixture.Home().DataFile("ADMIN-PC")));
        QCOMPARE(form.ComputerTree().topLevelItemCount(), 0);
    }

    void AWindowNotShownYetLeavesReceivedReportsToItsFirstShow() {
        TScriptedInteraction user;
        TDesktopFixture fixture(SystemConfig({{"LaunchAsMinimized", "1"}}));
        TInventoryForm& form = fixture.CreateForm(true);
        QVERIFY(!form.isVisible());
        QVERIFY(fixture.Server().Start(0, QHostAddress::LocalHost));
        // The spy has to be connected before the report is sent, or the signal could be missed.
        // Its count also shows that the record was saved, without which the empty tree below would
        // prove nothing.
        QSignalSpy saved(&fixture.Server(), &TInventoryAccessServer::RecordSaved);
        SendReport(fixture.Server().Port(), Report("pc9", "10.0.0.9"));
        QTRY_COMPARE(saved.count(), 1);
        QCOMPARE(form.ComputerTree().topLevelItemCount(), 0);
        QVERIFY(!LocalInventory);

        // The first show loads pc9 from what the server saved and collects this computer, so both
        // nodes appear together.
        form.ShowAppMainForm();
        QTRY_COMPARE(NodeTexts(form.ComputerTree()), (QStringList{"ADMIN-PC", "pc9"}));
        QVERIFY(user.Calls().empty());
    }
};

} // namespace quillery

// The class is declared in a .cpp file, so its moc output has to be included after it.
QTEST_MAIN(quillery::ComputerTreeTest)
#include "ComputerTreeTest.moc"
