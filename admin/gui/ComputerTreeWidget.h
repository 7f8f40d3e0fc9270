// The computer tree's widget: computer nodes are dragged as their host names, and a drop is
// reported, not carried out; the window decides what changes and rebuilds the tree.
#pragma once

#include <QTreeWidget>

class QMimeData;

namespace quillery {

// The kinds of node the tree holds, in data(0, Qt::UserRole).
enum TComputerTreeNodeKind { DepartmentNodeKind = 0, ComputerNodeKind = 1 };

bool IsComputerNode(const QTreeWidgetItem* item);
bool IsDepartmentNode(const QTreeWidgetItem* item);
// A department node's place in the department list.
int NodeDepartment(const QTreeWidgetItem* item);

class TComputerTreeWidget : public QTreeWidget {
    Q_OBJECT

public:
    explicit TComputerTreeWidget(QWidget* parent = nullptr);

    // What a drag of the computer node carries; only this tree takes it.
    QMimeData* ComputerMime(const QTreeWidgetItem& item) const;
    // The host name a drag from this very tree carries; empty for anything else.
    QString DraggedHost(const QMimeData* mime) const;
    // While the tree handles a mouse button or a key: an expand or collapse then is the user's
    // (Qt also expands the parents of a node the program selects).
    bool InUserInput() const { return UserInput > 0; }

signals:
    // A computer of this tree was dropped on the node (none: on empty space).
    void computerDropped(const QString& hostName, QTreeWidgetItem* target);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void startDrag(Qt::DropActions supportedActions) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    int UserInput = 0;
};

} // namespace quillery
