// The pictures of the program: the main window's image list by index, the program's own icon
// and the tray's. Each index shows the desktop theme's icon for its meaning and, where the
// theme has none, our own picture compiled into the program.
#pragma once

#include <QIcon>
#include <QString>

namespace quillery {

// Never null for an index of the image list (0 .. ImageCount - 1), whatever the theme; an
// unknown index (data from elsewhere) gives a null icon.
QIcon ImageIcon(int index);
// Our own picture of the index, without the theme.
QIcon OwnImageIcon(int index);

QIcon ProgramIcon();
QIcon TrayIcon();

} // namespace quillery
