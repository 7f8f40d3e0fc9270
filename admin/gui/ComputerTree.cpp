/*
 * Keeps the computer tree, the sort actions, the move menu and the department box in step with the
 * departments and records. Fill builds the nodes from a finished layout; ListNames supplies host
 * names in the chosen order. A move by menu, box or drop ends in MoveHost, which changes the
 * departments and emits resortRequested but leaves the tree's nodes alone. UpdatingCount is raised
 * while code changes the widgets, and the handlers for selection and expansion do nothing while it
 * is above zero.
 */
#include "admin/gui/ComputerTree.h"

#include "admin/gui/QtText.h"
#include "admin/gui/Updating.h"
#include "database/departments/Departments.h"
#include "database/records/InventoryDatas.h"
#include "database/records/InventoryLoading.h"
#include "localization/Localization.h"
#include "util/Trace.h"

#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QMenu>

namespace quillery {

namespace {

int DepartmentOf(const std::string& hostName) {
    TDepartments& departments = Departments();
    return departments.IndexOf(departments.FindByHostName(hostName));
}

// The new item has no owner until the caller puts it into the tree or under another node. Fill
// adds a department's number under the next role.
QTreeWidgetItem* NewNode(const std::string& text, TComputerTreeNodeKind kind) {
    auto* item = new QTreeWidgetItem(QStringList{ToQString(text)});
    item->setData(0, Qt::UserRole, int(kind));
    return item;
}

} // namespace

TComputerTree::TComputerTree(TComputerTreeWidget& tree, TSortActions sort, int& updatingCount,
                             QWidget& window)
    : QObject(&window), Tree(tree), Sort(sort), SortGroup(new QActionGroup(this)),
      UpdatingCount(updatingCount), Window(window), MoveMenu(new QMenu(&window)) {
    MoveMenu->setObjectName("menuMoveToDepartment");
    // Translated with the window's other elements, by its name.
    MoveMenu->setTitle(QStringLiteral("&Move to Department"));
    // Stays off until UpdateDepartmentControls finds a selected record and at least one
    // department.
    MoveMenu->menuAction()->setEnabled(false);
    // An action group is exclusive by default, so checking one order unchecks the others;
    // ListNames relies on this when it takes processor speed as the remaining case.
    for (QAction* action : {Sort.ByName, Sort.ByTime, Sort.ByProcessorSpeed}) {
        SortGroup->addAction(action);
        connect(action, &QAction::triggered, this, [this] {
            Trace("IU.TIF.actSortExecute");
            emit resortRequested();
        });
    }
    // setChecked does not emit triggered, so this first choice requests no new sorting.
    Sort.ByName->setChecked(true);
    connect(&Tree, &QTreeWidget::currentItemChanged, this, [this] {
        if (UpdatingCount > 0)
            return;
        Trace("IU.TIF.edListChange");
        UpdateDepartmentControls();
        emit selectionChanged();
    });
    connect(&Tree, &QTreeWidget::itemExpanded, this,
            [this](QTreeWidgetItem* item) { ExpandedChanged(item, true); });
    connect(&Tree, &QTreeWidget::itemCollapsed, this,
            [this](QTreeWidgetItem* item) { ExpandedChanged(item, false); });
    connect(&Tree, &TComputerTreeWidget::computerDropped, this, &TComputerTree::ComputerDropped);
}

std::vector<std::string> TComputerTree::ListNames() const {
    Trace("IU.TIF.ListNames");
    if (Sort.ByName->isChecked())
        return SortedDataFileHostNames();
    // The other orders need the records themselves. Sorting rearranges the shared collection, so
    // later loops over it see the new order too.
    TInventoryDatas& datas = InventoryDatas();
    LoadInventoryDatas(datas);
    if (Sort.ByTime->isChecked())
        datas.SortByTime();
    else
        datas.SortByProcessorSpeed();
    std::vector<std::string> names;
    for (const auto& record : datas)
        names.push_back(record->Inventory->HostName);
    return names;
}

void TComputerTree::Fill(const TComputerTreeLayout& layout) {
    Trace("IU.TIF.FillComputerTree");
    // Held to the end of the method: clearing the tree and setting the current item would
    // otherwise run the selection handler on a half-built tree.
    const TUpdating updating(UpdatingCount);
    Tree.setUpdatesEnabled(false);
    Tree.clear();
    // Tree order: the computers outside every department, then each department's node and
    // its computers.
    std::vector<QTreeWidgetItem*> nodes;
    QList<QTreeWidgetItem*> top;
    for (const std::string& host : layout.Computers) {
        top.append(NewNode(host, ComputerNodeKind));
        nodes.push_back(top.back());
    }
    QFont bold = Tree.font();
    bold.setBold(true);
    std::vector<std::pair<QTreeWidgetItem*, bool>> expanded;
    for (const TDepartmentNode& department : layout.Departments) {
        QTreeWidgetItem* node = NewNode(department.Caption, DepartmentNodeKind);
        node->setData(0, Qt::UserRole + 1, department.Department);
        node->setFont(0, bold);
        top.append(node);
        nodes.push_back(node);
        for (const std::string& host : department.Hosts) {
            node->addChild(NewNode(host, ComputerNodeKind));
            nodes.push_back(node->child(node->childCount() - 1));
        }
        expanded.emplace_back(node, department.Expanded);
    }
    // setExpanded has no effect on an item outside a tree, so the wanted states are collected
    // first and applied after the nodes are in.
    Tree.addTopLevelItems(top);
    for (const auto& [node, expand] : expanded)
        node->setExpanded(expand);
    Tree.setUpdatesEnabled(true);
    // Selected is a position in nodes: with two free computers, 2 is the first department's node
    // and 3 its first computer. A value out of range falls back to the first node.
    if (layout.Selected >= 0 && std::size_t(layout.Selected) < nodes.size())
        Tree.setCurrentItem(nodes[std::size_t(layout.Selected)]);
    else if (!nodes.empty())
        Tree.setCurrentItem(nodes.front());
    // The selection handler was held back, so the controls are brought up to date here, the
    // choices first because the update goes through the menu's items.
    RebuildDepartmentChoices();
    UpdateDepartmentControls();
}

// A department gives an empty host and its number, a computer its host and -1.
TTreeFindTarget TComputerTree::SelectedTarget() const {
    const QTreeWidgetItem* item = Tree.currentItem();
    if (!item)
        return {};
    if (IsDepartmentNode(item))
        return {{}, NodeDepartment(item)};
    return {FromQString(item->text(0)), -1};
}

QString TComputerTree::SelectedHost() const {
    const QTreeWidgetItem* item = Tree.currentItem();
    return IsComputerNode(item) ? item->text(0) : QString();
}

void TComputerTree::RebuildDepartmentChoices() {
    const TUpdating updating(UpdatingCount);
    // Deletes the actions the menu owns, and their connections with them.
    MoveMenu->clear();
    QComboBox* combo = DepartmentCombo();
    if (combo)
        combo->clear();
    const TDepartments& departments = Departments();
    for (std::size_t i = 0; i < departments.Count(); ++i) {
        const QString name = ToQString(departments.Get(i).Name);
        if (combo)
            combo->addItem(name);
        QAction* item = MoveMenu->addAction(name);
        // The number is a position in Departments(), the same as in the box, so the choices must
        // be rebuilt when departments are added, removed or reordered.
        item->setData(int(i));
    }
    MoveMenu->addSeparator();
    QAction* none = MoveMenu->addAction(ToQString(MessageText("None")));
    none->setData(-1);
    for (QAction* item : MoveMenu->actions()) {
        if (item->isSeparator())
            continue;
        connect(item, &QAction::triggered, this, [this, item] {
            Trace("IU.TIF.menuMoveToDepartmentClick");
            // Read before the move, because a refill in answer to resortRequested clears this
            // menu.
            const int department = item->data().toInt();
            if (QComboBox* box = DepartmentCombo()) {
                const TUpdating quiet(UpdatingCount);
                // For "None" the index is -1, which leaves the box without a choice.
                box->setCurrentIndex(department);
            }
            MoveSelectedComputer(department);
        });
    }
}

void TComputerTree::UpdateDepartmentControls() {
    const TUpdating updating(UpdatingCount);
    const TInventoryData* record = SelectedRecord();
    const int present = record ? DepartmentOf(record->Inventory->HostName) : -1;
    MoveMenu->menuAction()->setEnabled(record && Departments().Count() > 0);
    for (QAction* item : MoveMenu->actions()) {
        if (item->isSeparator())
            continue;
        const int department = item->data().toInt();
        // For a host in department 2, choice 2 is off and "None" is on; for a host in no
        // department, "None" is off and the departments are on.
        item->setEnabled(department < 0 ? present >= 0 : department != present);
    }
    // Without a record the box keeps its index.
    if (QComboBox* combo = DepartmentCombo(); combo && record)
        combo->setCurrentIndex(present);
}

TInventoryData* TComputerTree::SelectedRecord() const {
    const QString host = SelectedHost();
    return host.isEmpty() ? nullptr : InventoryDatas().FindByHostName(FromQString(host));
}

// Looks the box up at each call, so one created later is found. Combo remembers the last box seen,
// which keeps a second call from connecting the handler twice.
QComboBox* TComputerTree::DepartmentCombo() {
    QComboBox* combo = Window.findChild<QComboBox*>("edDepartment");
    if (combo != Combo) {
        Combo = combo;
        // Only the user's choice counts: activated, never the change of the index.
        if (combo)
            connect(combo, &QComboBox::activated, this, [this](int index) {
                Trace("IU.TIF.edDepartmentChange");
                MoveSelectedComputer(index);
            });
    }
    return combo;
}

void TComputerTree::MoveSelectedComputer(int department) {
    if (const TInventoryData* record = SelectedRecord())
        MoveHost(record->Inventory->HostName, department);
}

// Removing comes first, so the host is not listed in its old and new department at once. A number
// out of range, -1 included, leaves it in none.
void TComputerTree::MoveHost(const std::string& hostName, int department) {
    TDepartments& departments = Departments();
    if (TDepartment* present = departments.FindByHostName(hostName))
        present->Hosts.Remove(hostName);
    if (department >= 0 && std::size_t(department) < departments.Count())
        departments.Get(std::size_t(department)).Hosts.Add(hostName);
    emit resortRequested();
}

void TComputerTree::ComputerDropped(const QString& hostName, QTreeWidgetItem* target) {
    Trace("IU.TIF.edListDragDrop");
    // A drop on empty space keeps -1 and takes the computer out of its department; a drop on a
    // computer joins that computer's department.
    int department = -1;
    if (IsDepartmentNode(target))
        department = NodeDepartment(target);
    else if (target)
        department = DepartmentOf(FromQString(target->text(0)));
    MoveHost(FromQString(hostName), department);
}

void TComputerTree::ExpandedChanged(QTreeWidgetItem* item, bool expanded) {
    // Stores just what the user opens or closes, so expansion set by Fill does not overwrite the
    // departments' saved state.
    if (UpdatingCount > 0 || !Tree.InUserInput() || !IsDepartmentNode(item))
        return;
    Trace("IU.TIF.edListExpandCollapse");
    const int department = NodeDepartment(item);
    if (department >= 0 && std::size_t(department) < Departments().Count())
        Departments().Get(std::size_t(department)).Expanded = expanded;
}

} // namespace quillery
