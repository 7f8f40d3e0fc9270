/*
 * Tests how the mail settings are written to and read from the [EMail] section of an ini store.
 * The helpers Saved and Loaded turn settings into text and back, so most tests compare whole texts
 * or whole TEMailCfg values. User name and password pass through the credential encoding, which
 * needs the key file in the program folder and a registered machine; the fixture provides both.
 * The tests also settle what remains when the section, a key, a valid value or the credential key
 * is absent.
 */
#include "database/mail/EMailConfig.h"

#include "database/mail/CredentialSetting.h"
#include "database/store/MyIniFile.h"
#include "engine/platform/simulated/SimulatedMachine.h"

#include "database/DatabaseTestSupport.h"
#include "support/ScriptedInteraction.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace quillery {
namespace {

using test::TProgramFolder;

class EMailConfigStorage : public ::testing::Test {
protected:
    void SetUp() override {
        Computer.Computer = {true, "MAILHOST-PC", 0};
        SetCredentialMachine(&Computer);
    }
    // Undoes both pieces of process-wide state, the machine pointer and the settings behind
    // EMailCfg(), so that later tests do not inherit them.
    void TearDown() override {
        SetCredentialMachine(nullptr);
        EMailCfg() = TEMailCfg();
    }

    // Writes into an empty store, so the text holds nothing but what SaveEMailCfg put there.
    static std::string Saved(const TEMailCfg& cfg) {
        TMyIniFile store;
        SaveEMailCfg(store, cfg);
        return store.GetText();
    }
    // Authorization has to be on, because without it the login is left out of the stored text.
    static TEMailCfg WithLogin(const std::string& userName, const std::string& password) {
        TEMailCfg cfg;
        cfg.Authorization = true;
        cfg.UserName = userName;
        cfg.Password = password;
        return cfg;
    }
    // The cfg passed in is the state before loading. Fields the text does not supply keep its
    // values, which is how the tests tell "kept" from "reset to default".
    static TEMailCfg Loaded(const std::string& text, TEMailCfg cfg = TEMailCfg()) {
        TMyIniFile store;
        store.SetText(text);
        LoadEMailCfg(store, cfg);
        return cfg;
    }

    TProgramFolder Folder;
    TSimulatedMachine Computer;
};

// Without authorization no login is stored; the connection's security and time-outs are.
TEST_F(EMailConfigStorage, WithoutAuthorizationNoLogin) {
    TEMailCfg cfg;
    cfg.SMTPAddress = "smtp.office.example:587";
    cfg.ReplyTo = "inventory@office.example";
    cfg.Encoding = EMailEncodingKOI8;
    cfg.UserName = "clerk";
    cfg.Password = "c2VjcmV0";
    // The whole text is compared, so the order of the keys, the leading space and the line ends
    // are fixed too. Authorization, UserName and Password must not appear, although both login
    // fields are filled.
    EXPECT_EQ(Saved(cfg), "[EMail]\r\n"
                          " SMPTAddress=smtp.office.example:587\r\n"
                          " ReplyTo=inventory@office.example\r\n"
                          " Encoding=1\r\n"
                          " Security=1\r\n"
                          " AllowPlainAuth=0\r\n"
                          " ConnectTimeout=30\r\n"
                          " ReplyTimeout=120\r\n");

    // So the login is not kept across a restart.
    const TEMailCfg back = Loaded(Saved(cfg));
    EXPECT_FALSE(back.Authorization);
    EXPECT_EQ(back.UserName, "");
    EXPECT_EQ(back.Password, "");
    EXPECT_EQ(back.Encoding, EMailEncodingKOI8);
}

TEST_F(EMailConfigStorage, LoginStoredEncodedAndRestored) {
    // Both values are 16 characters long, one more than a block holds, so each takes two blocks
    // and 64 digits below.
    const TEMailCfg cfg = WithLogin("sixteen-chars-ab", "c2VjcmV0IHBhc3M=");
    const std::string text = Saved(cfg);

    TMyIniFile store;
    store.SetText(text);
    ASSERT_TRUE(store.SelectSection("EMail"));
    EXPECT_EQ(store.ReadString("Authorization", ""), "1");
    EXPECT_EQ(store.ReadString("UserName", "").size(), 64u);
    EXPECT_EQ(store.ReadString("Password", "").size(), 64u);
    EXPECT_EQ(text.find("sixteen"), std::string::npos);

    // Comparing the whole structure also shows that the fields left at their defaults survive the
    // trip.
    EXPECT_EQ(Loaded(text), cfg);
}

TEST_F(EMailConfigStorage, MissingSectionKeepsEveryField) {
    TEMailCfg current;
    current.SMTPAddress = "mail.site";
    current.Authorization = true;
    current.UserName = "kept";
    // Another section alone must change nothing, not even the login fields.
    EXPECT_EQ(Loaded("[Config]\r\n Port=9997\r\n", current), current);
    EXPECT_EQ(Loaded(""), TEMailCfg());
}

TEST_F(EMailConfigStorage, MissingKeysKeepTheirFields) {
    TEMailCfg current;
    current.ReplyTo = "kept@site";
    current.Encoding = EMailEncodingKOI8;
    current.UserName = "kept user";
    // Encoding=x is not a number and counts as missing, so the earlier value stays. The absent
    // UserName key leaves its field alone as well.
    const TEMailCfg back = Loaded("[EMail]\r\n SMPTAddress=relay\r\n Encoding=x\r\n", current);
    EXPECT_EQ(back.SMTPAddress, "relay");
    EXPECT_EQ(back.ReplyTo, "kept@site");
    EXPECT_EQ(back.Encoding, EMailEncodingKOI8);
    EXPECT_EQ(back.UserName, "kept user");
}

// A login that cannot be decoded reads empty, is told once per field, and is written back as it
// was stored, whether the key file is missing, damaged, or the text was never this key's. A
// value the user enters afterwards replaces it.
TEST_F(EMailConfigStorage, StoredLoginThatCannotBeDecodedIsKeptAsStored) {
    // Encoding the login also creates the key file, so its text can be read only after this line.
    const std::string encoded = Saved(WithLogin("clerk", "c2VjcmV0"));
    const std::string keyFile = CredentialKeyFilePath();
    const std::string keyText = TProgramFolder::Read(keyFile);
    const struct {
        const char* Case;
        std::string Key; // empty: no key file
        std::string Stored;
        bool NewValueStored = true; // a damaged key file cannot encode one
    } cases[] = {
        {"no key file", "", encoded},
        {"damaged key file", "[Credentials]\r\n Modulus=12\r\n", encoded, false},
        {"not this key's", keyText,
         "[EMail]\r\n SMPTAddress=localhost\r\n ReplyTo=administrator@localhost\r\n"
         " Encoding=0\r\n Security=1\r\n AllowPlainAuth=0\r\n ConnectTimeout=30\r\n"
         " ReplyTimeout=120\r\n Authorization=1\r\n UserName=plain name\r\n Password=0A0B\r\n",
         true},
    };
    for (const auto& c : cases) {
        // Each case starts without a key file, because the previous one may have left or created
        // one.
        std::filesystem::remove(keyFile);
        if (!c.Key.empty())
            TProgramFolder::Write(keyFile, c.Key);
        // Must exist before loading, since it collects the error messages raised there. A new one
        // per case keeps the counts separate.
        test_support::TScriptedInteraction user;
        const TEMailCfg back = Loaded(c.Stored);
        EXPECT_EQ(back.UserName, "") << c.Case;
        EXPECT_EQ(back.Password, "") << c.Case;
        const std::string line = " cannot be decoded: the key file " + keyFile +
                                 " is missing or damaged. It is kept as stored.";
        // Comparing the full list shows that each field is reported exactly once, user name first.
        EXPECT_EQ(user.Texts("error"),
                  (std::vector<std::string>{"The stored SMTP user name" + line,
                                            "The stored SMTP password" + line}))
            << c.Case;
        // The settings still carry the undecoded texts behind the empty fields; otherwise saving
        // them would wipe the stored login.
        EXPECT_EQ(Saved(back), c.Stored) << c.Case;

        TEMailCfg changed = back;
        changed.UserName = "new clerk";
        // With no key file, encoding makes a new key and the new name reads back. A damaged file
        // is not replaced, so nothing can be encoded and the name reads empty.
        EXPECT_EQ(Loaded(Saved(changed)).UserName, c.NewValueStored ? "new clerk" : "") << c.Case;
    }
}

// A section of an older version has none of the new keys: TLS when the server offers it, the
// login never in the clear, the standard time-outs. Values out of range read as defaults too.
TEST_F(EMailConfigStorage, SecurityAndTimeOuts) {
    const TEMailCfg defaults;
    // Security accepts 0 and 3 but falls back to 1 for -1 and 4. A time-out of 0, a negative one
    // or a non-number reads as 30 for connecting and 120 for the reply.
    const struct {
        const char* Keys;
        std::int32_t Security;
        bool AllowPlainAuth;
        std::int32_t ConnectTimeout;
        std::int32_t ReplyTimeout;
    } cases[] = {
        {"", 1, false, 30, 120},
        {" Security=0\r\n AllowPlainAuth=1\r\n ConnectTimeout=5\r\n ReplyTimeout=7\r\n", 0, true, 5,
         7},
        {" Security=3\r\n", 3, false, 30, 120},
        {" Security=4\r\n ConnectTimeout=0\r\n ReplyTimeout=-1\r\n", 1, false, 30, 120},
        {" Security=-1\r\n ConnectTimeout=x\r\n", 1, false, 30, 120},
    };
    for (const auto& c : cases) {
        const TEMailCfg back = Loaded("[EMail]\r\n SMPTAddress=relay\r\n" + std::string(c.Keys));
        EXPECT_EQ(back.Security, c.Security) << c.Keys;
        EXPECT_EQ(back.AllowPlainAuth, c.AllowPlainAuth) << c.Keys;
        EXPECT_EQ(back.ConnectTimeout, c.ConnectTimeout) << c.Keys;
        EXPECT_EQ(back.ReplyTimeout, c.ReplyTimeout) << c.Keys;
        // Values replaced by defaults must be stable: saving and loading once more may not change
        // them.
        EXPECT_EQ(Loaded(Saved(back)), back) << c.Keys;
    }
}

TEST_F(EMailConfigStorage, ProcessWideSettingsRoundTrip) {
    // Without this the login would not be stored and the user name could not come back.
    EMailCfg().Authorization = true;
    EMailCfg().UserName = "a";
    TMyIniFile store;
    SaveEMailCfg(store);
    const TEMailCfg saved = EMailCfg();
    // Clears the shared settings, so that equality below can only come from the store.
    EMailCfg() = TEMailCfg();
    LoadEMailCfg(store);
    EXPECT_EQ(EMailCfg(), saved);
}

} // namespace
} // namespace quillery
