// The installation's credential encoding as the configuration uses it: the key from the key
// file beside "Inventory.ini" and the name of the computer the program runs on.
#pragma once

#include <string>
#include <string_view>

namespace quillery {

class Machine;

inline constexpr std::string_view CredentialKeyFileName = "Inventory.key";

// Not owned; while none is set the computer's name cannot be obtained and texts are not masked.
void SetCredentialMachine(Machine* machine);
// The key file in the program's folder.
std::string CredentialKeyFilePath();

// Under the installation's key, made and saved on the first encoding of a non-empty text.
// Without a key (the file unreadable or damaged, the random source or the save failing) both
// give an empty text, so nothing is stored that could not be read back.
std::string EncodeCredential(std::string_view text);
std::string DecodeCredential(std::string_view text);

} // namespace quillery
