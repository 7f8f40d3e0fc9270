/*
 * Keeps the find dialog's settings in one function-local record and moves them to and from a
 * store. Saving and loading share one key table and a default-constructed TSearchCfg, so a value
 * omitted as a default is restored from that same default.
 */
#include "options/SearchCfg.h"

#include "database/store/MyIniFile.h"

#include <string_view>

namespace quillery {

namespace {

constexpr std::string_view SearchSection = "Search";

struct TSearchSwitch {
    std::string_view Key;
    bool TSearchCfg::*Field;
};

constexpr TSearchSwitch SearchSwitches[] = {
    {"CaseSensitive", &TSearchCfg::CaseSensitive},
    {"WholeWordsOnly", &TSearchCfg::WholeWordsOnly},
    {"FromCursor", &TSearchCfg::FromCursor},
    {"ByHostName", &TSearchCfg::ByHostName},
    {"ByUserName", &TSearchCfg::ByUserName},
    {"ByIPAddress", &TSearchCfg::ByIPAddress},
    {"ByMACAddress", &TSearchCfg::ByMACAddress},
    {"ByHardwareName", &TSearchCfg::ByHardwareName},
    {"BySoftwareName", &TSearchCfg::BySoftwareName},
};

} // namespace

TSearchCfg& SearchCfg() {
    static TSearchCfg cfg;
    return cfg;
}

void SaveSearchCfg(TMyIniFile& store, const TSearchCfg& cfg) {
    // The defaults come from the struct's member initialisers; changing one there also changes
    // what an omitted key in an existing file means.
    const TSearchCfg defaults;
    store.NewSection(SearchSection);
    store.WriteStringIfChanged("TextToFind", cfg.TextToFind, defaults.TextToFind);
    for (const TSearchSwitch& item : SearchSwitches)
        store.WriteBoolIfChanged(item.Key, cfg.*item.Field, defaults.*item.Field);
}

void LoadSearchCfg(TMyIniFile& store, TSearchCfg& cfg) {
    if (!store.SelectSection(SearchSection))
        return;
    // The present values are not used as fallbacks: FromCursor held as false becomes true when the
    // section exists without that key.
    const TSearchCfg defaults;
    cfg.TextToFind = store.ReadString("TextToFind", defaults.TextToFind);
    for (const TSearchSwitch& item : SearchSwitches)
        cfg.*item.Field = store.ReadBool(item.Key, defaults.*item.Field);
}

} // namespace quillery
