// The reversible encoding of the SMTP user name and password in the configuration: masked with
// the computer's name, transformed in 15-byte blocks under the installation's key, written as
// uppercase hexadecimal.
#pragma once

#include "database/mail/CredentialKey.h"

#include <optional>
#include <string>
#include <string_view>

namespace quillery {

// Without a computer name the text is not masked. A text whose masked form ends in a zero byte
// carries the count of padding bytes plus one in the 16th byte of its last block, since the
// zero padding alone could not tell where it ends; every other text is encoded plainly.
std::string EncodeCredential(std::string_view text, const TCredentialKey& key,
                             const std::optional<std::string>& computerName);
// Empty for a text that this key did not produce: a character that is not a hexadecimal digit,
// a byte count that is not a multiple of 16, a block the key cannot have written.
std::string DecodeCredential(std::string_view text, const TCredentialKey& key,
                             const std::optional<std::string>& computerName);

} // namespace quillery
