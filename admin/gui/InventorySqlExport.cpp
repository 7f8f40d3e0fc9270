// The main window's "&SQL File..." command: the options dialog, then the script.
#include "admin/core/AppState.h"
#include "admin/core/SqlFileExport.h"
#include "admin/gui/ExportToSQLForm.h"
#include "admin/gui/InventoryForm.h"
#include "localization/Localization.h"
#include "options/InventoryOptions.h"
#include "ui_InventoryForm.h"
#include "util/Trace.h"
#include "util/UserInteraction.h"

namespace quillery {

void TInventoryForm::ConnectSqlExport() {
    connect(Form->actExportSQL, &QAction::triggered, this, [this] {
        Trace("IU.TIF.actExportSQLExecute");
        // The order matters: the dialog opens only in an active application, and a refused dialog
        // ends the command. The file name is read afterwards, so a name changed in the dialog is
        // the one used.
        if (IsAppInactive() || !TExportToSQLForm::ChangeData(this))
            return;
        if (ExportSqlScriptFile(InventoryOptions().ExportToSQL.FileName))
            UserInteraction().ShowInfoBox(MessageText("ExportSuccessfully"));
    });
}

} // namespace quillery
