// The credential decoding on any text: a stored value decodes or gives nothing, any text
// encoded decodes back to itself, and a key file's text gives a usable key or none.
#include "FuzzSupport.h"

#include "database/mail/CredentialKeyFile.h"
#include "database/mail/Credentials.h"
#include "database/mail/FixedCredentialKey.h"

#include <optional>
#include <string>

using namespace quillery;

namespace {

// Each block costs a modular power, slow under the fuzzer's coverage; two blocks already take
// every path of the block transform and the padding, and key files are a few lines.
constexpr std::size_t LongestStoredText = 64;
constexpr std::size_t LongestPlainText = 30;
constexpr std::size_t LongestKeyFile = 512;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > LongestKeyFile)
        return 0;
    const std::string_view text = fuzz::Text(data, size);
    const TCredentialKey& key = test::FixedCredentialKey;
    // The computer's name masks after the block transform, so one decoding takes every path.
    if (size <= LongestStoredText)
        DecodeCredential(text, key, std::nullopt);
    if (size <= LongestPlainText) {
        const std::optional<std::string> computer = "ADMINPC";
        fuzz::Check(DecodeCredential(EncodeCredential(text, key, computer), key, computer) == text,
                    "an encoded text decodes");
    }
    if (const std::optional<TCredentialKey> parsed = ParseCredentialKey(text)) {
        fuzz::Check(IsUsableCredentialKey(*parsed), "a key read is usable");
        fuzz::Check(ParseCredentialKey(CredentialKeyText(*parsed)) == parsed,
                    "a key written reads back");
    }
    return 0;
}
