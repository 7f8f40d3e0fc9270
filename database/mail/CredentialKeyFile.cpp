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
    if (FileExistsAt(path)) {
        const TFileHandle file = OpenFile(path, FileRead);
        if (file == InvalidFile)
            return std::nullopt;
        std::string text;
        char buffer[4096];
        long got = 0;
        while ((got = ReadFile(file, buffer, sizeof buffer)) > 0)
            text.append(buffer, static_cast<std::size_t>(got));
        CloseFile(file);
        if (got < 0)
            return std::nullopt;
        return ParseCredentialKey(text);
    }
    if (!createWhenMissing)
        return std::nullopt;
    const std::optional<TCredentialKey> key = GenerateCredentialKey();
    if (!key ||
        SaveFileSafely(path, CredentialKeyText(*key), TFileAccess::OwnerOnly) != TSaveResult::Saved)
        return std::nullopt;
    return key;
}

} // namespace quillery
