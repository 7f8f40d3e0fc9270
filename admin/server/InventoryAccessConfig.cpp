#include "admin/server/InventoryAccessServer.h"
#include "database/history/HistoryMail.h"
#include "options/InventoryOptions.h"
#include "util/Trace.h"

namespace quillery {

TInventoryAccessLimits ConfiguredInventoryAccessLimits() {
    const TConfigOptions& config = InventoryOptions().Config;
    return {config.IdleTimeout, config.MaxConnections, config.MaxReportSize};
}

void UpdateInventoryAccess(TInventoryAccessServer& server) {
    Trace("IU.TIF.UpdateInventoryAccess");
    server.SetLimits(ConfiguredInventoryAccessLimits());
    const auto port = static_cast<quint16>(InventoryOptions().Config.Port);
    if (!NotificationSettings().Accept)
        server.Stop();
    else if (!server.IsListening() || server.Port() != port)
        server.Start(port);
}

} // namespace quillery
