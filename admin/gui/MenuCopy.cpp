/*
 * Rebuilds a target menu by walking the source and descending into its sub-menus. Commands stay
 * shared, so they follow later changes by themselves. Separators and sub-menu entries are
 * snapshots, so a change in their look needs another CopyMenu.
 */
#include "admin/gui/MenuCopy.h"

#include <QAction>
#include <QMenu>

namespace quillery {

namespace {

void CopyItemLook(const QAction& from, QAction& to) {
    to.setText(from.text());
    to.setIcon(from.icon());
    to.setStatusTip(from.statusTip());
    to.setToolTip(from.toolTip());
    to.setData(from.data());
    to.setEnabled(from.isEnabled());
    to.setVisible(from.isVisible());
}

void AppendItems(const QMenu& source, QMenu& target) {
    for (QAction* item : source.actions()) {
        if (item->isSeparator()) {
            QAction* separator = target.addSeparator();
            separator->setVisible(item->isVisible());
        } else if (const QMenu* sub = item->menu()) {
            QMenu* copy = target.addMenu(sub->title());
            copy->setIcon(sub->icon());
            // The source's action would open the source's sub-menu, so the look goes onto the
            // copy's own action.
            CopyItemLook(*item, *copy->menuAction());
            AppendItems(*sub, *copy);
        } else {
            target.addAction(item);
        }
    }
}

} // namespace

void CopyMenu(const QMenu& source, QMenu& target) {
    target.clear();
    AppendItems(source, target);
}

} // namespace quillery
