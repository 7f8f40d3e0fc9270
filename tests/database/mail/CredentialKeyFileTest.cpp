/*
 * Covers the file that holds the credential key and the encoding that relies on it. The first
 * group of tests calls LoadCredentialKey and SaveFileSafely on a path of its own and checks
 * creation, reuse, damage and file permissions. The second group goes through the one-argument
 * EncodeCredential and DecodeCredential, which find the key file in the program folder and take
 * the computer name from a simulated machine set beforehand.
 */
#include "database/mail/CredentialKeyFile.h"
#include "database/mail/CredentialSetting.h"
#include "database/mail/Credentials.h"
#include "engine/files/MyFile.h"
#include "engine/platform/io/File.h"
#include "engine/platform/io/OwnerOnlyFile.h"
#include "engine/platform/simulated/SimulatedMachine.h"

#include "database/DatabaseTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace quillery {
namespace {

namespace fs = std::filesystem;
using test::TProgramFolder;

constexpr fs::perms GroupOrOthers = fs::perms::group_all | fs::perms::others_all;

// Reads the permission bits directly through the standard library, as a check independent of
// IsOwnerOnlyFile.
bool OwnerOnly(const fs::path& path) {
    return (fs::status(path).permissions() & GroupOrOthers) == fs::perms::none;
}

class CredentialKeyFile : public ::testing::Test {
protected:
    TProgramFolder Folder;
    // Initialised from Folder, so it must stay declared after it.
    std::string Path = (Folder.Root / "Inventory.key").string();
};

TEST_F(CredentialKeyFile, CreatedOnceOwnerOnlyAndReused) {
    const std::optional<TCredentialKey> created = LoadCredentialKey(Path, true);
    ASSERT_TRUE(created);
    EXPECT_TRUE(OwnerOnly(Path));
    EXPECT_TRUE(IsOwnerOnlyFile(Path));
    const std::string text = TProgramFolder::Read(Path);

    // Permission to create must not replace a key that is already there: a new key could not
    // decode texts stored under the old one.
    EXPECT_EQ(LoadCredentialKey(Path, true), created);
    EXPECT_EQ(LoadCredentialKey(Path, false), created);
    EXPECT_EQ(TProgramFolder::Read(Path), text);
    // The count below includes the key file itself, so 2 leaves room for just one other entry in
    // the folder; a leftover temporary file would make it 3.
    EXPECT_EQ(text, CredentialKeyText(*created));
    // Nothing is left beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(Folder.Root), fs::directory_iterator()), 2);
}

TEST_F(CredentialKeyFile, MissingFileIsNotCreatedUnlessAsked) {
    EXPECT_FALSE(LoadCredentialKey(Path, false));
    EXPECT_FALSE(fs::exists(Path));
}

// A damaged key file must survive even when creation is allowed, since overwriting it would end
// any chance of restoring the key.
TEST_F(CredentialKeyFile, DamagedFileIsKeptAndGivesNoKey) {
    const std::optional<TCredentialKey> key = LoadCredentialKey(Path, true);
    ASSERT_TRUE(key);
    std::string text = TProgramFolder::Read(Path);
    // "DecodingExponent=" is 17 characters long, so this is the position of the first digit, and
    // digits + 31 is the last of 32.
    const std::size_t digits = text.find("DecodingExponent=") + 17;
    // Picks a digit that differs from the present one and is still valid hexadecimal, so the file
    // stays well formed and only the key's numbers stop matching.
    text[digits + 31] = text[digits + 31] == '1' ? '3' : '1';
    TProgramFolder::Write(Path, text);

    EXPECT_FALSE(LoadCredentialKey(Path, true));
    EXPECT_EQ(TProgramFolder::Read(Path), text);
}

TEST_F(CredentialKeyFile, TextParsing) {
    const std::optional<TCredentialKey> key = GenerateCredentialKey();
    ASSERT_TRUE(key);
    EXPECT_EQ(ParseCredentialKey(CredentialKeyText(*key)), key);
    EXPECT_FALSE(ParseCredentialKey(""));
    // A modulus without the exponents is not a key, however valid its digits are.
    EXPECT_FALSE(ParseCredentialKey("[Credentials]\r\n Modulus=" + ToHex(key->Modulus) + "\r\n"));
}

TEST_F(CredentialKeyFile, OwnerOnlySaveNarrowsAnOpenFile) {
    TProgramFolder::Write(Path, "old");
    // Opens the file to everyone first; otherwise the narrow permissions afterwards might simply
    // have been there from the start.
    fs::permissions(Path, fs::perms::all);
    ASSERT_FALSE(IsOwnerOnlyFile(Path));

    ASSERT_EQ(SaveFileSafely(Path, "new", TFileAccess::OwnerOnly), TSaveResult::Saved);
    EXPECT_EQ(TProgramFolder::Read(Path), "new");
    EXPECT_TRUE(OwnerOnly(Path));
}

TEST_F(CredentialKeyFile, OwnerOnlySaveIntoAMissingFolderFails) {
    EXPECT_NE(SaveFileSafely((Folder.Root / "absent" / "Inventory.key").string(), "x",
                             TFileAccess::OwnerOnly),
              TSaveResult::Saved);
}

// The configuration's credentials: the key file in the program folder, the machine's name.
class InstallationCredentials : public ::testing::Test {
protected:
    void SetUp() override {
        // The first field tells whether the name could be obtained; the failing case below clears
        // it and leaves the name empty.
        Computer.Computer = {true, "ACCOUNTING-7", 0};
        SetCredentialMachine(&Computer);
    }
    // The machine is registered by pointer and belongs to the fixture, so it must be unregistered
    // before the fixture is destroyed.
    void TearDown() override { SetCredentialMachine(nullptr); }

    TProgramFolder Folder;
    TSimulatedMachine Computer;
};

TEST_F(InstallationCredentials, KeyFileMadeOnTheFirstEncodingBesideTheConfiguration) {
    EXPECT_EQ(CredentialKeyFilePath(), (Folder.Root / "Inventory.key").string());
    // Neither an empty text nor a decoding attempt may create a key file; only encoding something
    // does.
    EXPECT_EQ(EncodeCredential(""), "");
    EXPECT_EQ(DecodeCredential("00112233445566778899AABBCCDDEEFF"), "");
    EXPECT_FALSE(fs::exists(CredentialKeyFilePath()));

    const std::string stored = EncodeCredential("mailer");
    ASSERT_TRUE(fs::exists(CredentialKeyFilePath()));
    EXPECT_TRUE(IsOwnerOnlyFile(CredentialKeyFilePath()));
    // Six characters fit into one 15-character block, which is written as 32 hexadecimal digits.
    EXPECT_EQ(stored.size(), 32u);
    EXPECT_EQ(DecodeCredential(stored), "mailer");

    const std::optional<TCredentialKey> key = LoadCredentialKey(CredentialKeyFilePath(), false);
    ASSERT_TRUE(key);
    // Encoding again with the key and name passed explicitly shows which key and which name the
    // short form used.
    EXPECT_EQ(stored, EncodeCredential("mailer", *key, std::string("ACCOUNTING-7")));
}

TEST_F(InstallationCredentials, ComputerNameThatCannotBeObtainedLeavesTheTextUnmasked) {
    // Changed after SetUp registered the machine; this works because the machine is asked for its
    // name when a text is encoded.
    Computer.Computer = {false, "", 5};
    const std::string stored = EncodeCredential("mailer");
    const std::optional<TCredentialKey> key = LoadCredentialKey(CredentialKeyFilePath(), false);
    ASSERT_TRUE(key);
    EXPECT_EQ(stored, EncodeCredential("mailer", *key, std::nullopt));
}

TEST_F(InstallationCredentials, NoKeyNoStoredValue) {
    // The file exists but holds no key. Encoding then gives an empty result instead of falling
    // back to the plain text.
    TProgramFolder::Write(CredentialKeyFilePath(), "[Credentials]\r\n");
    EXPECT_EQ(EncodeCredential("mailer"), "");
}

} // namespace
} // namespace quillery
