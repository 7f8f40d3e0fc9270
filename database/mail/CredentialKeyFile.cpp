/*
 * Stores the credential key as hexadecimal values in an INI text and loads it back, creating the
 * file on request. Every loaded key passes the usability check before a caller sees it.
 */
#include "database/mail/CredentialKeyFile.h"

#include "database/store/MyIniFile.h"
#include "engine/files/MyFile.h"
#include "engine/platform/io/File.h"

namespace quillery {

namespace {
constexpr std::string_view KeySection = "Credentials";
}

std::string CredentialKeyText(const TCredentialKey& key) {
    TMyIniFile store;
    store.NewSection(KeySection);
    store.WriteString("Modulus", ToHex(key.Modulus));
    store.WriteString("EncodingExponent", ToHex(key.EncodingExponent));
    store.WriteString("DecodingExponent", ToHex(key.DecodingExponent));
    return store.GetText();
}

std::optional<TCredentialKey> ParseCredentialKey(std::string_view text) {
    TMyIniFile store;
    store.SetText(text);
    if (!store.SelectSection(KeySection))
        return std::nullopt;
    // The value names must match those written by CredentialKeyText. One value that does not parse
    // rejects the whole key.
    const std::optional<TUInt128> modulus = FromHex(store.ReadString("Modulus", ""));
    const std::optional<TUInt128> encoding = FromHex(store.ReadString("EncodingExponent", ""));
    const std::optional<TUInt128> decoding = FromHex(store.ReadString("DecodingExponent", ""));
    if (!modulus || !encoding || !decoding)
        return std::nullopt;
    const TCredentialKey key{*modulus, *encoding, *decoding};
    if (!IsUsableCredentialKey(key))
        return std::nullopt;
    return key;
}

std::optional<TCredentialKey> LoadCredentialKey(const std::string& path, bool createWhenMissing) {
    if (path.empty())
        return std::nullopt;
    // Once the file exists, this branch always returns: an unreadable or unusable file yields no
    // key and is not replaced, even with createWhenMissing. A new key could not decode what was
    // encoded under the old one.
    if (FileExistsAt(path)) {
        Result<TFile> file = OpenFile(path, FileRead);
        if (!file)
            return std::nullopt;
        std::string text;
        char buffer[4096];
        for (;;) {
            const Result<std::size_t> got = file.Value().Read(buffer, sizeof buffer);
            if (!got)
                return std::nullopt;
            // A read may return less than the buffer holds; only a read of 0 bytes marks the end.
            if (got.Value() == 0)
                return ParseCredentialKey(text);
            text.append(buffer, got.Value());
        }
    }
    if (!createWhenMissing)
        return std::nullopt;
    const std::optional<TCredentialKey> key = GenerateCredentialKey();
    // The key is handed out only after it has been saved, since credentials encoded under an
    // unsaved key could not be decoded after a restart.
    if (!key ||
        SaveFileSafely(path, CredentialKeyText(*key), TFileAccess::OwnerOnly) != TSaveResult::Saved)
        return std::nullopt;
    return key;
}

} // namespace quillery
