// The main window's database export: "&ADO Database..." opens the export's dialog, and the
// scheduler's daily run opens it in its automatic mode while the window lives.
#include "admin/core/AppState.h"
#include "admin/core/ScheduledExport.h"
#include "admin/gui/InventoryADOForm.h"
#include "admin/gui/InventoryForm.h"
#include "ui_InventoryForm.h"
#include "util/Trace.h"

#include <QObject>

namespace quillery {

namespace {

// Keeps the window's runner installed for the scheduler as long as the window exists.
class TScheduledADOExport : public QObject {
public:
    explicit TScheduledADOExport(QObject* owner) : QObject(owner) {}

private:
    TScheduledExportInstallation Installed{[] { BeginADOExport(true); }};
};

} // namespace

void TInventoryForm::ConnectADOExport() {
    connect(Form->actExportADO, &QAction::triggered, this, [] {
        Trace("IU.TIF.actExportADOExecute");
        if (!IsAppInactive())
            BeginADOExport(false);
    });
    new TScheduledADOExport(this);
}

} // namespace quillery
