/*
 * Ties the credential encoding to this installation: each non-empty text has the key loaded afresh
 * and the computer's name asked of the registered machine. The mask only comes off under the name
 * it was put on with, so the machine must be set before either direction is used.
 */
#include "database/mail/CredentialSetting.h"

#include "database/mail/CredentialKeyFile.h"
#include "database/mail/Credentials.h"
#include "engine/files/ProgramPaths.h"
#include "engine/platform/Machine.h"

#include <optional>

namespace quillery {

namespace {

Machine* CredentialMachine = nullptr;

std::optional<std::string> ComputerName() {
    if (!CredentialMachine)
        return std::nullopt;
    const TNamedResult name = CredentialMachine->ComputerName();
    if (!name.Ok)
        return std::nullopt;
    return name.Name;
}

} // namespace

void SetCredentialMachine(Machine* machine) {
    CredentialMachine = machine;
}

std::string CredentialKeyFilePath() {
    return ProgramFilePath(CredentialKeyFileName);
}

std::string EncodeCredential(std::string_view text) {
    if (text.empty())
        return {};
    const std::optional<TCredentialKey> key = LoadCredentialKey(CredentialKeyFilePath(), true);
    return key ? EncodeCredential(text, *key, ComputerName()) : std::string();
}

std::string DecodeCredential(std::string_view text) {
    if (text.empty())
        return {};
    // No key is made here, because a new one could not decode text written under another.
    const std::optional<TCredentialKey> key = LoadCredentialKey(CredentialKeyFilePath(), false);
    return key ? DecodeCredential(text, *key, ComputerName()) : std::string();
}

} // namespace quillery
