/*
 * Lets computers be dragged onto other nodes of the same tree, and records when the user's own
 * input is being handled. A drag starts from the current computer node and carries its host name
 * with a mark of the tree; moving and dropping both read it back through DraggedHost. A drop moves
 * no node: it ends in the computerDropped signal. The mouse button and key handlers hold the
 * UserInput count while the base class works, so a slot called from there sees InUserInput as
 * true.
 */
#include "admin/gui/ComputerTreeWidget.h"

#include "admin/gui/Updating.h"

#include <QDrag>
#include <QDropEvent>
#include <QMimeData>

namespace quillery {

namespace {

constexpr const char* HostFormat = "application/x-quillery-computer";
// Which tree the drag comes from: a drag from another window or program is not taken.
constexpr const char* TreeFormat = "application/x-quillery-computer-tree";

} // namespace

bool IsComputerNode(const QTreeWidgetItem* item) {
    return item && item->data(0, Qt::UserRole).toInt() == ComputerNodeKind;
}

// An unset kind reads as 0, which is DepartmentNodeKind, so a node counts as a department until
// its kind is stored.
bool IsDepartmentNode(const QTreeWidgetItem* item) {
    return item && item->data(0, Qt::UserRole).toInt() == DepartmentNodeKind;
}

// The node must not be null and its kind is not checked; ask IsDepartmentNode first.
int NodeDepartment(const QTreeWidgetItem* item) {
    return item->data(0, Qt::UserRole + 1).toInt();
}

TComputerTreeWidget::TComputerTreeWidget(QWidget* parent) : QTreeWidget(parent) {
    setDragEnabled(true);
    setAcceptDrops(true);
    setDropIndicatorShown(false);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDefaultDropAction(Qt::CopyAction);
}

QMimeData* TComputerTreeWidget::ComputerMime(const QTreeWidgetItem& item) const {
    auto* mime = new QMimeData;
    mime->setData(HostFormat, item.text(0).toUtf8());
    mime->setData(TreeFormat, QByteArray::number(reinterpret_cast<quintptr>(this)));
    return mime;
}

QString TComputerTreeWidget::DraggedHost(const QMimeData* mime) const {
    // A missing format gives an empty byte array, which never equals the digits of an address, so
    // foreign data ends here too.
    if (!mime || mime->data(TreeFormat) != QByteArray::number(reinterpret_cast<quintptr>(this)))
        return {};
    return QString::fromUtf8(mime->data(HostFormat));
}

void TComputerTreeWidget::mousePressEvent(QMouseEvent* event) {
    const TUpdating input(UserInput);
    QTreeWidget::mousePressEvent(event);
}

void TComputerTreeWidget::mouseReleaseEvent(QMouseEvent* event) {
    const TUpdating input(UserInput);
    QTreeWidget::mouseReleaseEvent(event);
}

void TComputerTreeWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    const TUpdating input(UserInput);
    QTreeWidget::mouseDoubleClickEvent(event);
}

void TComputerTreeWidget::keyPressEvent(QKeyEvent* event) {
    const TUpdating input(UserInput);
    QTreeWidget::keyPressEvent(event);
}

// Works on the current item and ignores the view's supported actions; a department node starts no
// drag.
void TComputerTreeWidget::startDrag(Qt::DropActions) {
    QTreeWidgetItem* item = currentItem();
    if (!IsComputerNode(item))
        return;
    auto* drag = new QDrag(this);
    drag->setMimeData(ComputerMime(*item));
    // Copy, never move: the view would take the item out itself after a move.
    drag->exec(Qt::CopyAction, Qt::CopyAction);
}

// Qt sends move events only after the enter event was accepted, so both use the same test.
void TComputerTreeWidget::dragEnterEvent(QDragEnterEvent* event) {
    dragMoveEvent(event);
}

void TComputerTreeWidget::dragMoveEvent(QDragMoveEvent* event) {
    if (DraggedHost(event->mimeData()).isEmpty()) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

// The base class is not called, as it would put items into the tree itself.
void TComputerTreeWidget::dropEvent(QDropEvent* event) {
    const QString host = DraggedHost(event->mimeData());
    if (host.isEmpty()) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
    QTreeWidgetItem* target = itemAt(event->position().toPoint());
    // Emitted last: a slot that rebuilds the tree leaves target dangling.
    emit computerDropped(host, target);
}

} // namespace quillery
