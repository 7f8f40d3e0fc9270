/*
 * Checks the Windows name, service pack, product type, host name and user texts against a
 * simulated machine. GetWindowsNameAndSP names a version by its code; named NT versions get a
 * product type appended, and code 0 takes its name from the registry. The user tests script the
 * answers of the login query and the accounts, and end with a collection run that joins both.
 * Table tests reuse one machine, so they remove leftover values before each row.
 */
#include "engine/identity/InventoryWinInfo.h"

#include "engine/CollectInventory.h"
#include "engine/platform/simulated/SimulatedMachine.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quillery {
namespace {

using Lines = std::vector<std::string>;

constexpr TRegRoot Hklm = TRegRoot::LocalMachine;
const char* const CsdKey = "SYSTEM\\CurrentControlSet\\Control\\Windows";
const char* const ProductOptionsKey = "System\\CurrentControlSet\\Control\\ProductOptions";
const char* const NTCurrentVersion = "Software\\Microsoft\\Windows NT\\CurrentVersion";
const char* const WindowsCurrentVersion = "Software\\Microsoft\\Windows\\CurrentVersion";

constexpr std::uint32_t Windows95 = 1;
constexpr std::uint32_t NT = 2;

class WindowsEdition : public ::testing::Test {
protected:
    void SetVersion(std::uint32_t platform, std::uint32_t major, std::uint32_t minor,
                    const std::string& servicePack = "") {
        Machine.Version = {true, platform, major, minor, servicePack};
    }
    void SetServicePackValue(std::uint32_t value) {
        Machine.RegistryData.SetDWord(Hklm, CsdKey, "CSDVersion", value);
    }
    void SetProductOptions(const std::string& type) {
        Machine.RegistryData.SetString(Hklm, ProductOptionsKey, "ProductType", type);
    }
    // Name and service pack text as the report shows them.
    std::pair<std::string, std::string> NameAndSP() {
        // Filled beforehand so that a result left unwritten shows up as "stale" instead of passing
        // for empty.
        std::pair<std::string, std::string> result{"stale", "stale"};
        GetWindowsNameAndSP(Machine, result.first, result.second);
        return result;
    }

    TSimulatedMachine Machine;
};

// On the Windows 95 family the trimmed service pack letter separates editions: " C " makes 4.0 the
// OSR2 and "  A " makes 4.10 the SE, while B changes nothing. Minor numbers count as ranges, so
// 4.9 is still 95 and 4.89 still 98. Code 0 falls back to ProductName, from the Windows NT key on
// platform 2 and from the Windows key otherwise.
TEST_F(WindowsEdition, EveryVersionHasItsCodeAndName) {
    struct TCase {
        std::uint32_t Platform, Major, Minor;
        std::string ServicePack;
        // The high and low words of the kernel32.dll file version are major and minor: 0x0004005A
        // is 4.90 and turns a reported 4.10 into Windows ME, while 0x0004000A is 4.10 and changes
        // nothing.
        std::optional<std::uint32_t> Kernel32;
        int Code;
        std::string Name;
    };
    const TCase cases[] = {
        {Windows95, 4, 0, "", {}, 1, "Windows 95"},
        {Windows95, 4, 0, "B", {}, 1, "Windows 95"},
        {Windows95, 4, 0, " C ", {}, 2, "Windows 95 OSR2"},
        {Windows95, 4, 9, "C", {}, 2, "Windows 95 OSR2"},
        {Windows95, 4, 10, "", {}, 3, "Windows 98"},
        {Windows95, 4, 10, "  A ", {}, 4, "Windows 98 SE"},
        {Windows95, 4, 89, "A", {}, 4, "Windows 98 SE"},
        {Windows95, 4, 10, "A", 0x0004000A, 4, "Windows 98 SE"},
        {Windows95, 4, 10, "A", 0x0004005A, 5, "Windows ME"},
        {Windows95, 4, 10, "", 0x0004005A, 5, "Windows ME"},
        {Windows95, 4, 90, "", {}, 5, "Windows ME"},
        {Windows95, 4, 91, "", {}, 0, "Windows family product"},
        {NT, 3, 1, "", {}, 6, "Windows NT 3.1"},
        {NT, 3, 5, "", {}, 7, "Windows NT 3.5"},
        {NT, 3, 51, "", {}, 8, "Windows NT 3.51"},
        {NT, 3, 0, "", {}, 0, "NT family product"},
        {NT, 4, 0, "", {}, 9, "Windows NT 4.0"},
        {NT, 5, 0, "", {}, 10, "Windows 2000"},
        {NT, 5, 1, "", {}, 11, "Windows XP"},
        {NT, 5, 2, "", {}, 12, "Windows 2003"},
        {NT, 5, 3, "", {}, 0, "NT family product"},
        {NT, 6, 1, "", {}, 0, "NT family product"},
        {NT, 10, 0, "", {}, 0, "NT family product"},
        {0, 5, 1, "", {}, 0, "Windows family product"},
        {3, 5, 1, "", {}, 0, "Windows family product"},
    };
    // With no extended query and no ProductType value, no product type is appended, so the table
    // can hold the bare names.
    Machine.VersionEx.Ok = false;
    Machine.RegistryData.SetString(Hklm, NTCurrentVersion, "ProductName", "NT family product");
    Machine.RegistryData.SetString(Hklm, WindowsCurrentVersion, "ProductName",
                                   "Windows family product");
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name + " " + std::to_string(c.Major) + "." + std::to_string(c.Minor) + " '" +
                     c.ServicePack + "'");
        SetVersion(c.Platform, c.Major, c.Minor, c.ServicePack);
        Machine.FileVersions.clear();
        if (c.Kernel32)
            Machine.FileVersions["kernel32.dll"] = {*c.Kernel32, 0};
        EXPECT_EQ(GetWindowsVersionCode(Machine), c.Code);
        EXPECT_EQ(NameAndSP(), std::make_pair(c.Name, std::string()));
    }
}

// A failed query gives code 0 and is named from the Windows key; without a ProductName there, both
// texts are empty.
TEST_F(WindowsEdition, FailedVersionQueryIsNamedFromTheRegistry) {
    Machine.Version.Ok = false;
    EXPECT_EQ(GetWindowsVersionCode(Machine), 0);
    EXPECT_EQ(NameAndSP(), std::make_pair(std::string(), std::string()));

    Machine.RegistryData.SetString(Hklm, WindowsCurrentVersion, "ProductName", "Some Windows");
    EXPECT_EQ(NameAndSP().first, "Some Windows");
}

// Each hexadecimal digit is weighted as a decimal one and the sum is divided by 100, so 0x0650
// gives 650 and then 6. Digits above 9 carry over: 0x1F00 is 1*1000 + 15*100 = 2500 and gives 25,
// and 0x00FF is 15*10 + 15 = 165 and gives 1. A missing value gives 0.
TEST_F(WindowsEdition, ServicePackValueReadsItsHexadecimalDigitsAsDecimal) {
    struct TCase {
        std::optional<std::uint32_t> Value;
        int ServicePack;
    };
    const TCase cases[] = {
        {0x0100, 1},  {0x0600, 6},  {0x0650, 6},  {0x0099, 0}, {0x0000, 0},    {{}, 0},
        {0x0A00, 10}, {0x0B50, 11}, {0x1F00, 25}, {0x00FF, 1}, {0x10000, 100},
    };
    SetVersion(NT, 4, 0);
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Value ? std::to_string(*c.Value) : "none");
        Machine.RegistryData.DeleteValue(Hklm, CsdKey, "CSDVersion");
        if (c.Value)
            SetServicePackValue(*c.Value);
        EXPECT_EQ(GetServicePack(Machine, 9), c.ServicePack);
    }
}

TEST_F(WindowsEdition, ServicePackTextFollowsTheVersion) {
    // Up to NT 4.0 the registry value tells; 2000, XP and 2003 ask the extended query.
    SetServicePackValue(0x0300);
    // The registry says 3 and the extended query says 2, so the text tells which source was used.
    Machine.VersionEx = {true, 1, 0, 2};
    SetVersion(NT, 4, 0);
    EXPECT_EQ(NameAndSP().second, "SP3");
    SetVersion(Windows95, 4, 10);
    EXPECT_EQ(NameAndSP().second, "SP3");
    for (std::uint32_t minor : {0u, 1u, 2u}) {
        SetVersion(NT, 5, minor);
        EXPECT_EQ(NameAndSP().second, "SP2");
    }
    // The registry is no substitute here: its value 3 is still set, yet a failed query gives 0 and
    // an empty text for 2003.
    Machine.VersionEx.Ok = false;
    EXPECT_EQ(GetServicePack(Machine, 12), 0);
    EXPECT_EQ(NameAndSP().second, "");
    // A version the engine does not name still has its service pack from the registry.
    SetVersion(NT, 6, 0);
    EXPECT_EQ(NameAndSP().second, "SP3");

    Machine.RegistryData.DeleteValue(Hklm, CsdKey, "CSDVersion");
    SetVersion(NT, 4, 0);
    EXPECT_EQ(NameAndSP().second, "");
}

// Where the extended query is asked and succeeds, type 1 is a workstation edition, and type 3 on
// 2000 goes by suite bits, 0x80 before 0x02, so 0x0082 is Datacenter. Type 2 on 2000 and type 3 on
// XP use the registry, as does a failed query: WINNT gives Workstation, LANMANNT Server and
// SERVERNT Advanced Server, in upper or lower case. An unknown or missing text adds nothing.
TEST_F(WindowsEdition, ProductTypeFromTheExtendedQueryOrElseTheRegistry) {
    struct TCase {
        std::uint32_t Major, Minor;
        std::optional<std::uint32_t> ServicePackValue;
        TVersionInfoEx Extended;
        std::optional<std::string> Registry;
        std::string Name;
    };
    // The type field is 1 although the query failed; the 2000 row expects Advanced Server from the
    // registry, so the field must be ignored.
    const TVersionInfoEx failed{false, 1, 0, 0};
    const TCase cases[] = {
        // NT 4.0 asks the extended query from service pack 6 on.
        {4, 0, 0x0500, {true, 1, 0, 0}, "SERVERNT", "Windows NT 4.0 Advanced Server"},
        {4, 0, 0x0500, {true, 1, 0, 0}, {}, "Windows NT 4.0"},
        {4, 0, 0x0600, {true, 1, 0, 0}, "SERVERNT", "Windows NT 4.0 Workstation"},
        {4, 0, 0x0600, {true, 2, 0, 0}, "WINNT", "Windows NT 4.0 Server"},
        {4, 0, 0x0600, {true, 3, 0, 0}, "WINNT", "Windows NT 4.0 Server"},
        {4, 0, 0x0600, failed, "WinNT", "Windows NT 4.0 Workstation"},
        // 2000
        {5, 0, {}, {true, 3, 0x0082, 4}, "WINNT", "Windows 2000 Datacenter Server"},
        {5, 0, {}, {true, 3, 0x0002, 4}, "WINNT", "Windows 2000 Advanced Server"},
        {5, 0, {}, {true, 3, 0x0200, 4}, "WINNT", "Windows 2000 Server"},
        {5, 0, {}, {true, 1, 0x0082, 4}, "SERVERNT", "Windows 2000 Professional"},
        {5, 0, {}, {true, 2, 0x0080, 4}, "LANMANNT", "Windows 2000 Server"},
        {5, 0, {}, {true, 2, 0, 4}, {}, "Windows 2000"},
        {5, 0, {}, failed, "servernt", "Windows 2000 Advanced Server"},
        // XP
        {5, 1, {}, {true, 1, 0x0200, 1}, "LANMANNT", "Windows XP Home Edition"},
        {5, 1, {}, {true, 1, 0x0082, 1}, "LANMANNT", "Windows XP Professional"},
        {5, 1, {}, {true, 3, 0x0200, 1}, "LANMANNT", "Windows XP Server"},
        {5, 1, {}, failed, "WINNT", "Windows XP Workstation"},
        // 2003 and NT 3.x have only the registry.
        {5, 2, {}, {true, 3, 0x0080, 0}, {}, "Windows 2003"},
        {5, 2, {}, {true, 3, 0x0080, 0}, "SERVERNT", "Windows 2003 Advanced Server"},
        {3, 51, {}, {true, 1, 0, 0}, "WINNT", "Windows NT 3.51 Workstation"},
        {3, 51, {}, {true, 1, 0, 0}, "Terminal", "Windows NT 3.51"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name + " / " + c.Registry.value_or("no value"));
        SetVersion(NT, c.Major, c.Minor);
        Machine.VersionEx = c.Extended;
        // The values of the previous row must go, because a missing value is a case of its own.
        Machine.RegistryData.DeleteValue(Hklm, CsdKey, "CSDVersion");
        if (c.ServicePackValue)
            SetServicePackValue(*c.ServicePackValue);
        Machine.RegistryData.DeleteValue(Hklm, ProductOptionsKey, "ProductType");
        if (c.Registry)
            SetProductOptions(*c.Registry);
        EXPECT_EQ(NameAndSP().first, c.Name);
    }
}

// ProductType is set for both versions, but Windows 98 is not NT and NT 10.0 has no code, so
// neither name gets a suffix. GetProductType still answers 1 for code 0; it is the naming that
// leaves the type out.
TEST_F(WindowsEdition, ProductTypeIsAddedOnlyToNamedNTVersions) {
    SetProductOptions("WINNT");
    Machine.RegistryData.SetString(Hklm, NTCurrentVersion, "ProductName", "Windows 10 Pro");
    SetVersion(Windows95, 4, 10);
    EXPECT_EQ(NameAndSP().first, "Windows 98");
    SetVersion(NT, 10, 0);
    EXPECT_EQ(NameAndSP().first, "Windows 10 Pro");
    EXPECT_EQ(GetProductType(Machine, 0), 1);
}

class UserIdentity : public ::testing::Test {
protected:
    void SetUp() override {
        Machine.ErrorMessages[1245] = "The user is not logged on.\r\n";
        Machine.ErrorMessages[5] = "Access is denied.\r\n";
    }
    void AddAccountQuery() { Machine.AddLibrary("netapi32.dll", {"NetUserGetInfo"}); }
    std::string FullName(const std::string& login) {
        return GetUserFullName(Machine, login,
                               [this](const std::string& text) { Reported.push_back(text); });
    }

    TSimulatedMachine Machine;
    Lines Reported;
};

// Each line break becomes one space, the final one too, and then ". Error code: 87" is appended;
// this is why a space stands before the second full stop.
TEST_F(UserIdentity, ErrorTextIsOneLineWithTheCode) {
    Machine.ErrorMessages[87] = "The parameter\r\nis incorrect.\r\n";
    EXPECT_EQ(ErrorText(Machine, 87), "The parameter is incorrect. . Error code: 87");
    Machine.Computer = {false, "", 87};
    EXPECT_EQ(GetHostName(Machine), "The parameter is incorrect. . Error code: 87");
}

TEST_F(UserIdentity, NoUserLoggedOnGivesTheErrorTextWithoutWaiting) {
    // Answers are used up one per query. The second would give clerk3, so the error text shows
    // that the first one was final.
    Machine.UserNames = {{false, "", 1245}, {true, "clerk3", 0}};
    EXPECT_EQ(GetUserLoginName(Machine, false), "The user is not logged on. . Error code: 1245");
    EXPECT_TRUE(Machine.Sleeps.empty());
}

TEST_F(UserIdentity, WaitingRetriesEvery250MillisecondsUntilAUserLogsOn) {
    Machine.UserNames = {
        {false, "", 1245}, {false, "", 1245}, {false, "", 1245}, {true, "clerk3", 0}};
    EXPECT_EQ(GetUserLoginName(Machine, true), "clerk3");
    EXPECT_EQ(Machine.Sleeps, (std::vector<std::uint32_t>{250, 250, 250}));
}

// Error 1245 keeps the wait going, but error 5 ends it after one pause, and the answer clerk3
// behind it is not reached.
TEST_F(UserIdentity, WaitingEndsAtAnyOtherError) {
    Machine.UserNames = {{false, "", 1245}, {false, "", 5}, {true, "clerk3", 0}};
    EXPECT_EQ(GetUserLoginName(Machine, true), "Access is denied. . Error code: 5");
    EXPECT_EQ(Machine.Sleeps, (std::vector<std::uint32_t>{250}));
}

// The login is matched regardless of case. An account without a full name and an unknown account
// both give an empty text, and neither is reported.
TEST_F(UserIdentity, FullNameComesFromTheAccountQuery) {
    AddAccountQuery();
    Machine.Accounts["clerk3"] = {0, "Clara Clerk"};
    Machine.Accounts["nameless"] = {0, ""};
    EXPECT_EQ(FullName("CLERK3"), "Clara Clerk");
    EXPECT_EQ(FullName("nameless"), "");
    EXPECT_EQ(FullName("DOMAIN\\visitor"), "");
    EXPECT_TRUE(Reported.empty());
}

TEST_F(UserIdentity, FullNameNeedsTheNTFamily) {
    AddAccountQuery();
    Machine.Accounts["clerk3"] = {0, "Clara Clerk"};
    Machine.Version = {true, Windows95, 4, 10, ""};
    EXPECT_EQ(FullName("clerk3"), "");
    // Even the missing library is not reported now, so the platform is checked before the library
    // is needed.
    Machine.Libraries.clear();
    EXPECT_EQ(FullName("clerk3"), "");
    EXPECT_TRUE(Reported.empty());
}

// The two calls fail at different steps, first at the library, then at the function in it, and
// each adds one line to Reported.
TEST_F(UserIdentity, MissingAccountQueryIsReportedAndLeavesNoName) {
    Machine.Accounts["clerk3"] = {0, "Clara Clerk"};
    EXPECT_EQ(FullName("clerk3"), "");
    Machine.AddLibrary("netapi32.dll", {"NetApiBufferFree"});
    EXPECT_EQ(FullName("clerk3"), "");
    EXPECT_EQ(Reported, (Lines{"  Library not found: netapi32.dll",
                               "  Function not found: netapi32.dll::NetUserGetInfo"}));
}

// The account query finds nothing for visitor, so the login name itself stays in the inventory
// instead of an empty text.
TEST_F(UserIdentity, CollectionReplacesTheLoginByAKnownFullName) {
    AddAccountQuery();
    Machine.Accounts["clerk3"] = {0, "Clara Clerk"};
    struct TCase {
        std::string Login;
        std::string Expected;
    };
    for (const TCase& c : {TCase{"clerk3", "Clara Clerk"}, TCase{"visitor", "visitor"}}) {
        SCOPED_TRACE(c.Login);
        Machine.UserNames = {{true, c.Login, 0}};
        TDeviceClassTable classes;
        RegisterAgentDeviceClasses(classes);
        TInventory inventory;
        CollectInventoryInto(inventory, TCollectSettings(), classes, Machine,
                             [](const std::string&) {});
        EXPECT_EQ(inventory.UserName, c.Expected);
    }
}

} // namespace
} // namespace quillery
