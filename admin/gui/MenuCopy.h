// Copying a menu into another one, for pop-ups that offer the items of a main-window menu.
#pragma once

class QMenu;

namespace quillery {

// The target's items are cleared; then each item of the source is added in order: the same
// action for a command (caption, hint, shortcut, check mark, enabled and visible state and
// handler stay shared with the source), a new separator for a separator, and a new sub-menu
// with the sub-menu's caption, icon, hints and states for a sub-menu, filled recursively.
void CopyMenu(const QMenu& source, QMenu& target);

} // namespace quillery
