#include "database/mail/EMailConfig.h"

#include "database/mail/CredentialSetting.h"
#include "database/store/MyIniFile.h"
#include "util/UserInteraction.h"

#include <string>

namespace quillery {

namespace {

constexpr std::string_view EMailSection = "EMail";

// The stored form is decoded only when the key is there: a missing key keeps the field. A form
// that does not decode is kept for the next save.
void ReadCredential(const TMyIniFile& store, std::string_view key, std::string& field,
                    std::string& stored, std::string_view what) {
    if (!store.ValueExists(key))
        return;
    stored = store.ReadString(key, "");
    field = DecodeCredential(stored);
    if (!field.empty() || stored.empty()) {
        stored.clear();
        return;
    }
    UserInteraction().ShowErrorBox("The stored SMTP " + std::string(what) +
                                   " cannot be decoded: the key file " + CredentialKeyFilePath() +
                                   " is missing or damaged. It is kept as stored.");
}

// A login field that was left empty while its stored form could not be decoded writes that
// form back; any other value is encoded afresh.
std::string StoredCredential(const std::string& field, const std::string& stored) {
    return field.empty() && !stored.empty() ? stored : EncodeCredential(field);
}

std::int32_t AtLeastOne(std::int32_t seconds, std::int32_t otherwise) {
    return seconds >= 1 ? seconds : otherwise;
}

} // namespace

TEMailCfg& EMailCfg() {
    static TEMailCfg cfg;
    return cfg;
}

void SaveEMailCfg(TMyIniFile& store, const TEMailCfg& cfg) {
    store.NewSection(EMailSection);
    // "SMPTAddress" is the key every existing configuration file uses.
    store.WriteString("SMPTAddress", cfg.SMTPAddress);
    store.WriteString("ReplyTo", cfg.ReplyTo);
    store.WriteInteger("Encoding", cfg.Encoding);
    store.WriteInteger("Security", cfg.Security);
    store.WriteBool("AllowPlainAuth", cfg.AllowPlainAuth);
    store.WriteInteger("ConnectTimeout", cfg.ConnectTimeout);
    store.WriteInteger("ReplyTimeout", cfg.ReplyTimeout);
    if (!cfg.Authorization)
        return;
    store.WriteBool("Authorization", true);
    store.WriteString("UserName", StoredCredential(cfg.UserName, cfg.StoredUserName));
    store.WriteString("Password", StoredCredential(cfg.Password, cfg.StoredPassword));
}

void LoadEMailCfg(TMyIniFile& store, TEMailCfg& cfg) {
    if (!store.SelectSection(EMailSection))
        return;
    cfg.SMTPAddress = store.ReadString("SMPTAddress", cfg.SMTPAddress);
    cfg.ReplyTo = store.ReadString("ReplyTo", cfg.ReplyTo);
    cfg.Encoding = store.ReadInteger("Encoding", cfg.Encoding);
    cfg.Authorization = store.ReadBool("Authorization", cfg.Authorization);
    const TEMailCfg defaults;
    cfg.Security = store.ReadInteger("Security", cfg.Security);
    if (cfg.Security < EMailSecurityNone || cfg.Security > EMailSecurityTls)
        cfg.Security = defaults.Security;
    cfg.AllowPlainAuth = store.ReadBool("AllowPlainAuth", cfg.AllowPlainAuth);
    cfg.ConnectTimeout = AtLeastOne(store.ReadInteger("ConnectTimeout", cfg.ConnectTimeout),
                                    defaults.ConnectTimeout);
    cfg.ReplyTimeout =
        AtLeastOne(store.ReadInteger("ReplyTimeout", cfg.ReplyTimeout), defaults.ReplyTimeout);
    ReadCredential(store, "UserName", cfg.UserName, cfg.StoredUserName, "user name");
    ReadCredential(store, "Password", cfg.Password, cfg.StoredPassword, "password");
}

void SaveEMailCfg(TMyIniFile& store) {
    SaveEMailCfg(store, EMailCfg());
}

void LoadEMailCfg(TMyIniFile& store) {
    LoadEMailCfg(store, EMailCfg());
}

} // namespace quillery
