// The key file that holds the installation's credential key beside the configuration, readable
// and writable by its owner alone.
#pragma once

#include "database/mail/CredentialKey.h"

#include <optional>
#include <string>
#include <string_view>

namespace quillery {

// The sectioned text of the key file: section "Credentials" with "Modulus", "EncodingExponent"
// and "DecodingExponent" as 32 hexadecimal digits each.
std::string CredentialKeyText(const TCredentialKey& key);
// None unless the text holds all three numbers and they form a usable key.
std::optional<TCredentialKey> ParseCredentialKey(std::string_view text);

// The key held in the file. When the file does not exist and createWhenMissing is set, a new
// key is made and saved there first. A file that exists but cannot be read or holds no usable
// key gives none and is left as it is, so a key that stored values depend on is never replaced.
std::optional<TCredentialKey> LoadCredentialKey(const std::string& path, bool createWhenMissing);

} // namespace quillery
