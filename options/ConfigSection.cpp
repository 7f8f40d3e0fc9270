/*
 * Moves the general options, the history limits and the notification settings between memory and
 * the section "Config". Saving writes some keys each time and leaves others out while they equal a
 * default; loading has to supply the same default for a key left out, so both directions share the
 * constants below. Keys with no such constant, lists aside, fall back on the value already in
 * memory, so the result depends on the caller resetting the settings first. A store without the
 * section takes a separate path that only fills the two lists.
 */
#include "options/ConfigSection.h"

#include "database/history/HistoryMail.h"
#include "database/history/HistorySettings.h"
#include "database/mail/EMailConfig.h"
#include "database/store/MyIniFile.h"
#include "options/InventoryOptions.h"

#include <string>
#include <vector>

namespace quillery {

namespace {

constexpr std::string_view ConfigSectionName = "Config";
// Loading supplies these for a missing key and saving skips a value equal to them. Changing one
// therefore changes what existing files mean: a file saved with port 9997 has no "Port" key and
// would follow the new number.
constexpr std::int32_t DefaultTimeOut = -1;
constexpr std::int32_t DefaultPort = 9997;
constexpr std::int32_t DefaultIdleTimeout = 60;
constexpr std::int32_t DefaultMaxConnections = 512;
constexpr std::int64_t DefaultMaxReportSize = 8388608;
constexpr std::int32_t DefaultReportTimeout = 120;
// Equals 256 * 1024 * 1024, 32 times DefaultMaxReportSize; both are 64-bit and are read with
// ReadInt64, unlike the other limits.
constexpr std::int64_t DefaultMaxPendingBytes = 268435456;
constexpr std::int32_t DefaultMaxReportEntries = 200000;
constexpr std::int32_t DefaultMaxRecords = 100000;
constexpr std::int32_t DefaultProcessorError = 20;

// Replaces both lists instead of adding to them, so earlier entries do not survive. With an empty
// host name Addresses ends up empty, while Emails gets its one entry either way.
void LoadFirstStartLists(TConfigOptions& options, TNotificationSettings& notification,
                         std::string_view localHostName) {
    options.Addresses.clear();
    if (!localHostName.empty())
        options.Addresses.emplace_back(localHostName);
    // The same administrator the e-mail settings name as sender until they are set.
    notification.Emails = {TEMailCfg().ReplyTo};
}

// Keys whose default a missing key reads back as.
void WriteIntegerIfChanged(TMyIniFile& store, std::string_view key, std::int64_t value,
                           std::int64_t defaultValue) {
    // Port 9997 writes nothing, port 9998 writes the key. The std::int64_t parameters let the
    // 32-bit and the 64-bit limits share this function without narrowing.
    if (value != defaultValue)
        store.WriteInteger(key, value);
}

} // namespace

void SaveConfigSection(TMyIniFile& store, const TConfigOptions& options,
                       const THistorySettings& history, const TNotificationSettings& notification) {
    store.NewSection(ConfigSectionName);
    store.WriteInteger("LastInvPage", options.LastInvPage);
    store.WriteString("Language", options.Language);
    store.WriteStrings("Addresses", options.Addresses);
    WriteIntegerIfChanged(store, "TimeOut", options.TimeOut, DefaultTimeOut);
    store.WriteBool("SendEMail", notification.SendEMail);
    store.WriteStrings("Emails", notification.Emails);
    store.WriteBool("Accept", notification.Accept);
    WriteIntegerIfChanged(store, "Port", options.Port, DefaultPort);
    WriteIntegerIfChanged(store, "IdleTimeout", options.IdleTimeout, DefaultIdleTimeout);
    WriteIntegerIfChanged(store, "MaxConnections", options.MaxConnections, DefaultMaxConnections);
    WriteIntegerIfChanged(store, "MaxReportSize", options.MaxReportSize, DefaultMaxReportSize);
    WriteIntegerIfChanged(store, "ReportTimeout", options.ReportTimeout, DefaultReportTimeout);
    WriteIntegerIfChanged(store, "MaxPendingBytes", options.MaxPendingBytes,
                          DefaultMaxPendingBytes);
    WriteIntegerIfChanged(store, "MaxReportEntries", options.MaxReportEntries,
                          DefaultMaxReportEntries);
    WriteIntegerIfChanged(store, "MaxRecords", options.MaxRecords, DefaultMaxRecords);
    store.WriteBool("EditMode", options.EditMode);
    store.WriteBool("OpenInWord", options.OpenInWord);
    store.WriteInteger("NumberOfEventsToRemember", history.NumberOfEventsToRemember);
    store.WriteString("PathToCollectExe", options.PathToCollectExe);
    WriteIntegerIfChanged(store, "PossibleProcessorError", history.PossibleProcessorError,
                          DefaultProcessorError);
    store.WriteString("HotKey", options.HotKey);
}

void LoadConfigSection(TMyIniFile& store, TConfigOptions& options, THistorySettings& history,
                       TNotificationSettings& notification, std::string_view localHostName) {
    // Only a missing section counts as a first start. An administrator who emptied the address
    // list has the section in the file, so the list stays empty and the local host is not put
    // back.
    if (!store.SelectSection(ConfigSectionName)) {
        LoadFirstStartLists(options, notification, localHostName);
        return;
    }
    options.LastInvPage = store.ReadInteger("LastInvPage", options.LastInvPage);
    options.Language = store.ReadString("Language", options.Language);
    store.ReadStrings("Addresses", options.Addresses);
    // A missing key means the default was left out on saving, so the constant is used and not the
    // value in options.
    options.TimeOut = store.ReadInteger("TimeOut", DefaultTimeOut);
    notification.SendEMail = store.ReadBool("SendEMail", notification.SendEMail);
    store.ReadStrings("Emails", notification.Emails);
    notification.Accept = store.ReadBool("Accept", notification.Accept);
    options.Port = store.ReadInteger("Port", DefaultPort);
    options.IdleTimeout = store.ReadInteger("IdleTimeout", DefaultIdleTimeout);
    options.MaxConnections = store.ReadInteger("MaxConnections", DefaultMaxConnections);
    options.MaxReportSize = store.ReadInt64("MaxReportSize", DefaultMaxReportSize);
    options.ReportTimeout = store.ReadInteger("ReportTimeout", DefaultReportTimeout);
    options.MaxPendingBytes = store.ReadInt64("MaxPendingBytes", DefaultMaxPendingBytes);
    options.MaxReportEntries = store.ReadInteger("MaxReportEntries", DefaultMaxReportEntries);
    options.MaxRecords = store.ReadInteger("MaxRecords", DefaultMaxRecords);
    options.EditMode = store.ReadBool("EditMode", options.EditMode);
    options.OpenInWord = store.ReadBool("OpenInWord", options.OpenInWord);
    history.NumberOfEventsToRemember =
        store.ReadInteger("NumberOfEventsToRemember", history.NumberOfEventsToRemember);
    options.PathToCollectExe = store.ReadString("PathToCollectExe", options.PathToCollectExe);
    // The constant, not the value in THistorySettings, decides what a missing key means: it reads
    // as 20 whatever history held before.
    history.PossibleProcessorError =
        store.ReadInteger("PossibleProcessorError", DefaultProcessorError);
    options.HotKey = store.ReadString("HotKey", options.HotKey);
}

} // namespace quillery
