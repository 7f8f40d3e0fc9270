// The main window's computer tree: filled from a layout by each refresh, the three list
// orders, the department nodes' expand state, and the computer's department changed by the
// General page's combo box, the "Move to Department" menu and drag and drop. Only what the user
// does changes something: the signals of the program's own changes are ignored.
#pragma once

#include "admin/core/ComputerTreeBuilder.h"
#include "admin/gui/ComputerTreeWidget.h"

#include <QObject>
#include <QPointer>

#include <string>
#include <vector>

class QAction;
class QActionGroup;
class QComboBox;
class QMenu;

namespace quillery {

class TInventoryData;

struct TSortActions {
    QAction* ByName = nullptr;
    QAction* ByTime = nullptr;
    QAction* ByProcessorSpeed = nullptr;
};

class TComputerTree : public QObject {
    Q_OBJECT

public:
    // The window holds the updating count and, once its pages exist, the combo box
    // "edDepartment".
    TComputerTree(TComputerTreeWidget& tree, TSortActions sort, int& updatingCount,
                  QWidget& window);

    // The host names in the chosen order: the data files' names by name; by time or by
    // processor speed every record is loaded and sorted.
    std::vector<std::string> ListNames() const;
    // Rebuilds the nodes, selects the layout's node (else the first), and rebuilds the
    // department choices of the combo box and the menu.
    void Fill(const TComputerTreeLayout& layout);
    // What a re-sort looks for to keep the selection: the selected department, or the text of
    // the selected node.
    TTreeFindTarget SelectedTarget() const;
    // The selected computer node's host name; empty for a department node or none.
    QString SelectedHost() const;
    // "&Move to Department": one item per department, a separator and "None".
    QMenu& MoveToDepartmentMenu() { return *MoveMenu; }

signals:
    // The list order or a computer's department changed: the tree is to be rebuilt.
    void resortRequested();
    // The user selected another node.
    void selectionChanged();

private:
    void RebuildDepartmentChoices();
    // The enabled states of the menu and the combo box's choice for the selected node.
    void UpdateDepartmentControls();
    // The record of the selected computer node, when it has one.
    TInventoryData* SelectedRecord() const;
    QComboBox* DepartmentCombo();
    void MoveSelectedComputer(int department);
    void MoveHost(const std::string& hostName, int department);
    void ComputerDropped(const QString& hostName, QTreeWidgetItem* target);
    void ExpandedChanged(QTreeWidgetItem* item, bool expanded);

    TComputerTreeWidget& Tree;
    TSortActions Sort;
    QActionGroup* SortGroup;
    int& UpdatingCount;
    QWidget& Window;
    QMenu* MoveMenu;
    QPointer<QComboBox> Combo;
};

} // namespace quillery
