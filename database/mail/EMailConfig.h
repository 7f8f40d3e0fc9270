// The e-mail notification settings (SMTP server, sender, character set, login) and their
// section "EMail" of "Inventory.ini".
#pragma once

#include <cstdint>
#include <string>

namespace quillery {

class TMyIniFile;

inline constexpr std::int32_t EMailEncodingWindows = 0;
inline constexpr std::int32_t EMailEncodingKOI8 = 1;

// How the connection to the SMTP server is secured.
inline constexpr std::int32_t EMailSecurityNone = 0;
inline constexpr std::int32_t EMailSecurityStartTlsOffered = 1;
inline constexpr std::int32_t EMailSecurityStartTlsRequired = 2;
inline constexpr std::int32_t EMailSecurityTls = 3;

struct TEMailCfg {
    // Host name or IPv4 address, optionally followed by ":" and a port (25 when absent).
    std::string SMTPAddress = "localhost";
    // The sender in "MAIL From:" and "From:".
    std::string ReplyTo = "administrator@localhost";
    std::int32_t Encoding = EMailEncodingWindows;
    bool Authorization = false;
    std::string UserName;
    // Held already base64-encoded, as the login sends it.
    std::string Password;
    // The stored forms of a login that could not be decoded (the key file "Inventory.key"
    // missing or damaged, or another installation's): written back unchanged while their field
    // stays empty, so that nothing stored is lost.
    std::string StoredUserName;
    std::string StoredPassword;
    // "Security": none, STARTTLS when the server offers it, STARTTLS required, or TLS from the
    // start (as on port 465). Any other stored value reads as the default.
    std::int32_t Security = EMailSecurityStartTlsOffered;
    // Lets the login cross an unencrypted connection to a server that is not this computer.
    bool AllowPlainAuth = false;
    // Seconds for connecting and for each reply; a value below 1 reads as the default.
    std::int32_t ConnectTimeout = 30;
    std::int32_t ReplyTimeout = 120;

    bool operator==(const TEMailCfg&) const = default;
};

// The process-wide settings.
TEMailCfg& EMailCfg();

// Adds a new section "EMail" to the store. The login ("Authorization", "UserName", "Password",
// the last two encoded) is written only when authorization is on.
void SaveEMailCfg(TMyIniFile& store, const TEMailCfg& cfg);
// Without a section "EMail" nothing changes; otherwise a key that is missing keeps its field. A
// login that cannot be decoded leaves its field empty, keeps its stored form and is told to
// the user in one line.
void LoadEMailCfg(TMyIniFile& store, TEMailCfg& cfg);

void SaveEMailCfg(TMyIniFile& store);
void LoadEMailCfg(TMyIniFile& store);

} // namespace quillery
