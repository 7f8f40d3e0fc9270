/*
 * Grabs a widget's current look into a PNG file, making the folder first, or does nothing when
 * QUILLERY_SCREENSHOTS is empty.
 */
#include "DialogAnswers.h"

#include <QDir>
#include <QPixmap>

namespace quillery::gui_test {

void SaveScreenshot(QWidget& window, const QString& name) {
    const QString folder = qEnvironmentVariable("QUILLERY_SCREENSHOTS");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    window.grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
}

} // namespace quillery::gui_test
