/*
 * Runs the save and folder dialogs and deals with what surrounds them. For saving, the dialog's
 * own overwrite question is switched off and asked afterwards by ConfirmSaveTarget, once it is
 * known that the program is not closing.
 */
#include "admin/gui/FileDialogs.h"

#include "admin/core/SaveTarget.h"
#include "admin/gui/QtText.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>

namespace quillery {

// True means the target was confirmed; the caller takes the file name from the dialog itself.
bool ExecuteSaveDialog(QFileDialog& dialog, const TClosingState& closing) {
    const bool promptWanted = !dialog.testOption(QFileDialog::DontConfirmOverwrite);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    const bool accepted = dialog.exec() == QDialog::Accepted;
    // Puts the caller's setting back: with a prompt wanted the option was off, is on during exec,
    // and is off again here.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !promptWanted);
    // Closing may have begun while exec ran its event loop. The choice is then dropped, even an
    // accepted one, and the close is requested again.
    const bool isClosing = closing.IsClosing && closing.IsClosing();
    if (isClosing) {
        if (closing.RequestClose)
            closing.RequestClose();
        return false;
    }
    if (!accepted || dialog.selectedFiles().isEmpty())
        return false;
    const QString file = QDir::toNativeSeparators(dialog.selectedFiles().constFirst());
    return ConfirmSaveTarget(FromQString(file), promptWanted, false);
}

bool BrowseForFolder(const QString& title, std::string& folder, QFileDialog::Options options) {
    const QString start = ToQString(folder);
    const bool exists = !start.isEmpty() && QFileInfo(start).isDir();
    // A folder that does not exist is cleared even if the user then cancels; an existing one
    // survives a cancel.
    if (!exists)
        folder.clear();
    QFileDialog dialog(QApplication::activeWindow(), title, exists ? start : QString());
    dialog.setObjectName(QStringLiteral("BrowseForFolderForm"));
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOptions(options | QFileDialog::ShowDirsOnly);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setWindowModality(Qt::ApplicationModal);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    folder = FromQString(QDir::toNativeSeparators(dialog.selectedFiles().constFirst()));
    return true;
}

} // namespace quillery
