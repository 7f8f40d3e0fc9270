#include "admin/server/InventoryAccessServer.h"
#include "database/history/HistoryMail.h"
#include "engine/platform/io/Descriptors.h"
#include "options/InventoryOptions.h"
#include "util/Trace.h"

#include <algorithm>
#include <limits>

namespace quillery {

namespace {

// Seconds that still fit a timer's milliseconds.
constexpr std::int64_t MaxSeconds = std::numeric_limits<int>::max() / 1000;
// Far beyond any computer, and small enough that sums of them cannot overflow.
constexpr std::int64_t MaxBytes = std::int64_t{1} << 50;

// The configured value when it lies in least to most, else the default, with a line naming the
// key.
template <typename TValue>
TValue Checked(const char* key, TValue value, TValue defaultValue, std::int64_t least,
               std::int64_t most, const TMessageHandler& log) {
    if (static_cast<std::int64_t>(value) >= least && static_cast<std::int64_t>(value) <= most)
        return value;
    if (log)
        log("Config: " + std::string(key) + "=" + std::to_string(value) + " is out of range (" +
            std::to_string(least) + " to " + std::to_string(most) + "); using " +
            std::to_string(defaultValue));
    return defaultValue;
}

template <typename TValue>
TValue Positive(const char* key, TValue value, TValue defaultValue, std::int64_t most,
                const TMessageHandler& log) {
    return Checked(key, value, defaultValue, 1, most, log);
}

// Connections within the process's limit of open descriptors, which is raised as far as it goes
// first; each connection holds one. Past the limit accepting fails over and over.
std::int32_t ConnectionsWithinDescriptors(std::int32_t maxConnections, const TMessageHandler& log) {
    // Besides the connections: the listener, data files being written, the log and the
    // program's own.
    constexpr std::int64_t Reserve = 64;
    const std::int64_t limit = RaiseDescriptorLimit();
    if (limit < 0 || limit >= maxConnections + Reserve)
        return maxConnections;
    const auto within = static_cast<std::int32_t>(std::max<std::int64_t>(1, limit - Reserve));
    if (log)
        log("The limit of open files (" + std::to_string(limit) + ") is lower than " +
            std::to_string(maxConnections) + " connections (MaxConnections) need (" +
            std::to_string(maxConnections + Reserve) + "); serving " + std::to_string(within) +
            " at once");
    return within;
}

} // namespace

TInventoryAccessLimits ConfiguredInventoryAccessLimits(const TMessageHandler& log) {
    const TConfigOptions& config = InventoryOptions().Config;
    const TInventoryAccessLimits defaults;
    TInventoryAccessLimits limits;
    limits.IdleSeconds =
        Positive("IdleTimeout", config.IdleTimeout, defaults.IdleSeconds, MaxSeconds, log);
    limits.MaxConnections = Positive("MaxConnections", config.MaxConnections,
                                     defaults.MaxConnections, std::int64_t{1} << 20, log);
    limits.MaxReportSize =
        Positive("MaxReportSize", config.MaxReportSize, defaults.MaxReportSize, MaxBytes, log);
    limits.ReportSeconds =
        Positive("ReportTimeout", config.ReportTimeout, defaults.ReportSeconds, MaxSeconds, log);
    limits.MaxPendingBytes = Positive("MaxPendingBytes", config.MaxPendingBytes,
                                      defaults.MaxPendingBytes, MaxBytes, log);
    limits.MaxReportEntries =
        Positive("MaxReportEntries", config.MaxReportEntries, defaults.MaxReportEntries,
                 std::numeric_limits<std::int32_t>::max(), log);
    limits.MaxRecords = Positive("MaxRecords", config.MaxRecords, defaults.MaxRecords,
                                 std::numeric_limits<std::int32_t>::max(), log);
    return limits;
}

quint16 ConfiguredInventoryAccessPort(const TMessageHandler& log) {
    constexpr std::int32_t DefaultPort = 9997;
    // 0 takes any free port; the service tells which.
    return static_cast<quint16>(
        Checked("Port", InventoryOptions().Config.Port, DefaultPort, 0, 65535, log));
}

void UpdateInventoryAccess(TInventoryAccessServer& server) {
    Trace("IU.TIF.UpdateInventoryAccess");
    const TMessageHandler log = [&server](const std::string& line) { server.Log(line); };
    TInventoryAccessLimits limits = ConfiguredInventoryAccessLimits(log);
    const quint16 port = ConfiguredInventoryAccessPort(log);
    if (!NotificationSettings().Accept) {
        server.SetLimits(limits);
        server.Stop();
        return;
    }
    limits.MaxConnections = ConnectionsWithinDescriptors(limits.MaxConnections, log);
    server.SetLimits(limits);
    if (!server.IsListening() || server.Port() != port)
        server.Start(port);
}

} // namespace quillery
