// The main window's text exports: the indented text file, asked for with a file dialog, and
// the tab-separated files, asked for with the folder browser; both remember where they wrote.
#include "admin/core/AppState.h"
#include "admin/core/DialogFilter.h"
#include "admin/gui/FileDialogs.h"
#include "admin/gui/InventoryForm.h"
#include "admin/gui/QtText.h"
#include "engine/files/ProgramPaths.h"
#include "localization/Localization.h"
#include "options/InventoryOptions.h"
#include "reports/text/TabFilesExport.h"
#include "reports/text/TextFileExport.h"
#include "ui_InventoryForm.h"
#include "util/Trace.h"
#include "util/UserInteraction.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStringList>

namespace quillery {

namespace {

// The file the dialog offers: the stored one, or its name in the program's folder when its
// folder is gone.
QString StartFile(const std::string& stored) {
    const QFileInfo file(ToQString(ProgramFilePath(stored)));
    // Tests the folder, not the file: a file that has yet to be written is still a valid
    // suggestion.
    if (file.absoluteDir().exists())
        return file.absoluteFilePath();
    // Accepts both kinds of separator. "D:\out\list.txt" has its last one at position 6, so
    // substr(7) gives "list.txt". With no separator npos + 1 wraps to 0 and the whole text is the
    // name.
    const std::string name = stored.substr(stored.find_last_of("/\\") + 1);
    return QDir(ToQString(ProgramFolderPath(""))).filePath(ToQString(name));
}

// The file chosen, or none.
std::optional<std::string> AskTextFile() {
    const QString start = StartFile(InventoryOptions().Export.TXTFile);
    QFileDialog dialog(QApplication::activeWindow(), QString(), QFileInfo(start).absolutePath());
    dialog.setObjectName(QStringLiteral("ExportTextFileDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // AnyFile also accepts a name that does not exist yet, which an export target needs even
    // though the dialog is in open mode.
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    dialog.setDefaultSuffix(QStringLiteral("txt"));
    QStringList filters;
    for (const std::string& entry : FileDialogFilters(MessageText("TXTExportFilter")))
        filters.append(ToQString(entry));
    dialog.setNameFilters(filters);
    dialog.selectFile(QFileInfo(start).fileName());
    dialog.setWindowModality(Qt::ApplicationModal);
    const bool accepted = dialog.exec() == QDialog::Accepted;
    // The dialog runs its own event loop, so the application may have become inactive since the
    // caller's check; it is asked again before anything is written.
    if (!accepted || IsAppInactive() || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return FromQString(QDir::toNativeSeparators(dialog.selectedFiles().constFirst()));
}

void ExportTextFileCommand() {
    Trace("IU.TIF.actExportTxtExecute");
    if (IsAppInactive())
        return;
    const std::optional<std::string> file = AskTextFile();
    if (!file)
        return;
    // Stored before the export, so the choice is remembered even if writing fails. StartFile
    // resolves the stored form through ProgramFilePath the next time.
    InventoryOptions().Export.TXTFile = RelativeToProgram(*file);
    if (ExportTextFile(*file))
        UserInteraction().ShowInfoBox(MessageText("ExportSuccessfully"));
}

void ExportTabFilesCommand() {
    Trace("IU.TIF.actExportTabExecute");
    if (IsAppInactive())
        return;
    // A copy serves as both the starting folder and the result, so the option stays untouched when
    // the browser is cancelled.
    std::string folder = InventoryOptions().Export.Folder;
    if (!BrowseForFolder(ToQString(MessageText("SelectDirectoryForExport")), folder) ||
        IsAppInactive())
        return;
    InventoryOptions().Export.Folder = folder;
    // The exporter gets the question as a callback, which leaves the dialog and its wording here;
    // No is the default answer, so a hasty Enter does not agree.
    const bool exported = ExportTabFiles(folder, [] {
        return UserInteraction().AskYesNo(MessageText("FilesExists"), TDefaultAnswer::No);
    });
    if (exported)
        UserInteraction().ShowInfoBox(MessageText("ExportSuccessfully"));
}

} // namespace

// The commands use no member of the form: their state lives in InventoryOptions(), and passing
// this only ties the connections to the form's lifetime.
void TInventoryForm::ConnectTextExport() {
    connect(Form->actExportTxt, &QAction::triggered, this, [] { ExportTextFileCommand(); });
    connect(Form->actExportTab, &QAction::triggered, this, [] { ExportTabFilesCommand(); });
}

} // namespace quillery
