#include "database/mail/EMailConfig.h"

#include "database/mail/CredentialSetting.h"
#include "database/store/MyIniFile.h"

namespace quillery {

namespace {

constexpr std::string_view EMailSection = "EMail";

// The stored form is decoded only when the key is there: a missing key keeps the field.
void ReadCredential(const TMyIniFile& store, std::string_view key, std::string& field) {
    if (store.ValueExists(key))
        field = DecodeCredential(store.ReadString(key, ""));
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
    if (!cfg.Authorization)
        return;
    store.WriteBool("Authorization", true);
    store.WriteString("UserName", EncodeCredential(cfg.UserName));
    store.WriteString("Password", EncodeCredential(cfg.Password));
}

void LoadEMailCfg(TMyIniFile& store, TEMailCfg& cfg) {
    if (!store.SelectSection(EMailSection))
        return;
    cfg.SMTPAddress = store.ReadString("SMPTAddress", cfg.SMTPAddress);
    cfg.ReplyTo = store.ReadString("ReplyTo", cfg.ReplyTo);
    cfg.Encoding = store.ReadInteger("Encoding", cfg.Encoding);
    cfg.Authorization = store.ReadBool("Authorization", cfg.Authorization);
    ReadCredential(store, "UserName", cfg.UserName);
    ReadCredential(store, "Password", cfg.Password);
}

void SaveEMailCfg(TMyIniFile& store) {
    SaveEMailCfg(store, EMailCfg());
}

void LoadEMailCfg(TMyIniFile& store) {
    LoadEMailCfg(store, EMailCfg());
}

} // namespace quillery
