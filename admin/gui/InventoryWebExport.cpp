// The main window's "&Web Site..." command: the site of the whole inventory written into a
// folder the user picks, then opened at its start page.
#include "admin/gui/FileDialogs.h"
#include "admin/gui/InventoryForm.h"
#include "admin/gui/OpenDocument.h"
#include "admin/gui/PleaseWaitForm.h"
#include "admin/gui/QtText.h"
#include "engine/files/ProgramPaths.h"
#include "localization/Localization.h"
#include "options/InventoryOptions.h"
#include "reports/web/WebSiteExport.h"
#include "reports/web/WebSitePages.h"
#include "ui_InventoryForm.h"
#include "util/Trace.h"

#include <QDir>

namespace quillery {

void TInventoryForm::ConnectWebExport() {
    connect(Form->actExportWeb, &QAction::triggered, this, [] {
        Trace("IU.TIF.actExportWebExecute");
        std::string folder = ProgramFolderPath(InventoryOptions().Export.WebFolder);
        if (!BrowseForFolder(ToQString(MessageText("SelectDirectoryForExport")), folder))
            return;
        InventoryOptions().Export.WebFolder = folder;
        ShowPleaseWait(true);
        if (ExportToWebSite(folder, true, nullptr))
            OpenDocument(FromQString(QDir(ToQString(folder)).filePath(ToQString(IndexPageName))),
                         true);
        ShowPleaseWait(false);
    });
}

} // namespace quillery
