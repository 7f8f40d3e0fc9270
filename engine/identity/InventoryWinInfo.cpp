/*
 * Answers who is logged on, what the computer is called and which Windows runs, from the machine's
 * system calls and its registry. GetWindowsNameAndSP drives the version part:
 * GetWindowsVersionCode reduces platform, major and minor to a small code, and that code then
 * selects the name, the source of the service pack and the way the product type is found. Code 0
 * means the version has no entry here, so the name comes from the registry. Nothing is cached
 * between calls; failures come back as error texts, empty strings or 0.
 */
#include "engine/identity/InventoryWinInfo.h"

#include "engine/ExternalFunctions.h"
#include "engine/MyRegistryUnit.h"
#include "util/StringUtils.h"

#include <array>

namespace quillery {

namespace {

// The system error for "no user is logged on", the one failure GetUserLoginName may wait out.
constexpr std::uint32_t ErrorNotLoggedOn = 1245;

constexpr std::uint32_t PlatformWindows95 = 1;
constexpr std::uint32_t PlatformNT = 2;

// Product type of the extended version query.
constexpr std::uint8_t TypeWorkstation = 1;
constexpr std::uint8_t TypeServer = 3;
// Suite mask bits.
constexpr std::uint16_t SuiteEnterprise = 0x0002;
constexpr std::uint16_t SuiteDatacenter = 0x0080;
constexpr std::uint16_t SuitePersonal = 0x0200;

// Windows ME's "kernel32.dll", product version 4.90.
constexpr std::uint32_t WindowsMEKernel = 0x0004005A;

// A failed version query counts as not NT, so callers then take the Windows 95 family path.
bool IsNT(const TVersionInfo& version) {
    return version.Ok && version.Platform == PlatformNT;
}

// Maps the minor version to codes 1 to 5: below 10 is Windows 95, 10 to 89 is Windows 98, 90 is
// Windows ME. The service pack letter separates the editions, so 4.10 with " A " is trimmed to "A"
// and gives 4, Windows 98 SE.
int Windows95FamilyCode(Machine& machine, const TVersionInfo& version) {
    const std::string servicePack = TrimBlanks(version.ServicePackText);
    if (version.Minor < 10)
        return servicePack == "C" ? 2 : 1;
    if (version.Minor < 90) {
        // A system that reports a Windows 98 version but carries the 4.90 kernel is taken as
        // Windows ME. This must come before the letter test, which would otherwise settle on 3 or
        // 4.
        const auto kernel = machine.FileVersion("kernel32.dll");
        if (kernel && kernel->ProductVersionMS == WindowsMEKernel)
            return 5;
        return servicePack == "A" ? 4 : 3;
    }
    return version.Minor == 90 ? 5 : 0;
}

// Gives 6 to 8 for NT 3.1, 3.5 and 3.51, 9 for any NT 4, and 10 plus the minor for 5.0 to 5.2, so
// 5.1 becomes 11. Later major versions give 0 and are named from the registry.
int NTFamilyCode(const TVersionInfo& version) {
    switch (version.Major) {
    case 3:
        return version.Minor == 1 ? 6 : version.Minor == 5 ? 7 : version.Minor == 51 ? 8 : 0;
    case 4:
        return 9;
    case 5:
        return version.Minor <= 2 ? 10 + static_cast<int>(version.Minor) : 0;
    default:
        return 0;
    }
}

std::string WindowsVersionName(int code, std::uint32_t minor) {
    // The empty first entry lets the code serve directly as the index.
    static const std::array<const char*, 6> Windows95Family = {
        "", "Windows 95", "Windows 95 OSR2", "Windows 98", "Windows 98 SE", "Windows ME"};
    if (code >= 1 && code <= 5)
        return Windows95Family[static_cast<std::size_t>(code)];
    // These three codes share one text because the minor version completes it: code 8 with minor
    // 51 gives "Windows NT 3.51".
    if (code >= 6 && code <= 8)
        return "Windows NT 3." + std::to_string(minor);
    switch (code) {
    case 9:
        return "Windows NT 4." + std::to_string(minor);
    case 10:
        return "Windows 2000";
    case 11:
        return "Windows XP";
    case 12:
        return "Windows 2003";
    default:
        return "";
    }
}

std::string ProductTypeText(int type) {
    static const std::array<const char*, 7> Texts = {"",
                                                     "Workstation",
                                                     "Server",
                                                     "Advanced Server",
                                                     "Home Edition",
                                                     "Professional",
                                                     "Datacenter Server"};
    return type >= 1 && type <= 6 ? Texts[static_cast<std::size_t>(type)] : "";
}

// The product type from the extended version query; 0 when it does not tell.
int ProductTypeFromQuery(Machine& machine, int code) {
    // Code 12 and the Windows 95 family are not decided here; the 0 sends GetProductType on to the
    // registry.
    if (code != 9 && code != 10 && code != 11)
        return 0;
    // NT 4 answers the extended query only from Service Pack 6 on. The pack number for code 9
    // comes from the registry, so this check does not itself depend on that query.
    if (code == 9 && GetServicePack(machine, 9) < 6)
        return 0;
    const TVersionInfoEx extended = machine.GetVersionEx();
    if (!extended.Ok)
        return 0;
    const auto has = [&extended](std::uint16_t suite) { return (extended.SuiteMask & suite) != 0; };
    switch (code) {
    case 9:
        return extended.ProductType == TypeWorkstation ? 1 : 2;
    case 10:
        // Datacenter is tested first, so a system with both suite bits set gives 6 and not 3.
        if (extended.ProductType == TypeServer)
            return has(SuiteDatacenter) ? 6 : has(SuiteEnterprise) ? 3 : 2;
        // A product type that is neither workstation nor server, such as a domain controller,
        // gives 0 here and is left to the registry.
        return extended.ProductType == TypeWorkstation ? 5 : 0;
    default:
        if (extended.ProductType == TypeWorkstation)
            return has(SuitePersonal) ? 4 : 5;
        return 0;
    }
}

// The fallback when the extended query gives 0. The comparison ignores case, and a text that
// matches none of the three gives 0, which adds no product type to the name.
int ProductTypeFromRegistry(Machine& machine) {
    std::string type;
    ReadRegistryString(machine.GetRegistry(), TRegRoot::LocalMachine,
                       "System\\CurrentControlSet\\Control\\ProductOptions", "ProductType", type);
    if (SameText(type, "WINNT"))
        return 1;
    if (SameText(type, "SERVERNT"))
        return 3;
    if (SameText(type, "LANMANNT"))
        return 2;
    return 0;
}

// Each hexadecimal digit of the value read as a decimal digit in its place (0x0600 gives 600).
// Digits A to F count with their value, so 0x0A00 gives 1000.
std::uint64_t HexDigitsAsDecimal(std::uint32_t value) {
    std::uint64_t result = 0;
    std::uint64_t place = 1;
    for (; value != 0; value >>= 4, place *= 10)
        result += (value & 0xF) * place;
    return result;
}

} // namespace

// System messages usually end in a line break, which becomes a blank here: "Denied.\r\n" with code
// 5 gives "Denied. . Error code: 5".
std::string ErrorText(Machine& machine, std::uint32_t code) {
    std::string text;
    for (char c : machine.SystemErrorMessage(code)) {
        if (c == '\n')
            text += ' ';
        else if (c != '\r')
            text += c;
    }
    return text + ". Error code: " + std::to_string(code);
}

// The result alone does not tell a name from an error text. With wait there is no time limit: the
// loop ends when a name is returned or when a different error occurs.
std::string GetUserLoginName(Machine& machine, bool wait) {
    for (;;) {
        const TNamedResult result = machine.UserName();
        if (result.Ok)
            return result.Name;
        if (result.Error != ErrorNotLoggedOn || !wait)
            return ErrorText(machine, result.Error);
        machine.Sleep(250);
    }
}

std::string GetUserFullName(Machine& machine, const std::string& loginName,
                            const TProgress& progress) {
    if (!IsNT(machine.GetVersion()))
        return "";
    // A non-zero status, for instance for an unknown account, yields an empty name and no error
    // text.
    const TAccountInfo account = NetUserGetInfo(machine, loginName, progress);
    return account.Status == 0 ? account.FullName : "";
}

std::string GetHostName(Machine& machine) {
    const TNamedResult result = machine.ComputerName();
    return result.Ok ? result.Name.substr(0, 255) : ErrorText(machine, result.Error);
}

int GetWindowsVersionCode(Machine& machine) {
    const TVersionInfo version = machine.GetVersion();
    if (!version.Ok)
        return 0;
    if (version.Platform == PlatformWindows95)
        return Windows95FamilyCode(machine, version);
    if (version.Platform == PlatformNT)
        return NTFamilyCode(version);
    return 0;
}

// Codes 10 to 12 take the number from the extended query, and a failure there gives 0 without
// trying the registry. The other codes, 0 included, read the registry value.
int GetServicePack(Machine& machine, int code) {
    if (code >= 10 && code <= 12) {
        const TVersionInfoEx extended = machine.GetVersionEx();
        return extended.Ok ? extended.ServicePackMajor : 0;
    }
    std::uint32_t csdVersion = 0;
    if (!ReadRegistryInteger(machine.GetRegistry(), TRegRoot::LocalMachine,
                             "\\SYSTEM\\CurrentControlSet\\Control\\Windows", "CSDVersion",
                             csdVersion))
        return 0;
    // The service pack stands in the high byte of the value: 0x0600 becomes 600 and then 6, while
    // 0x0A00 becomes 1000 and then 10. A low byte such as 0x01 is dropped by the division.
    return static_cast<int>(HexDigitsAsDecimal(csdVersion) / 100);
}

int GetProductType(Machine& machine, int code) {
    const int type = ProductTypeFromQuery(machine, code);
    return type != 0 ? type : ProductTypeFromRegistry(machine);
}

void GetWindowsNameAndSP(Machine& machine, std::string& windowsName, std::string& windowsSP) {
    const TVersionInfo version = machine.GetVersion();
    const int code = GetWindowsVersionCode(machine);
    // With code 0 this leaves the name empty until the registry is read at the end.
    windowsName = WindowsVersionName(code, version.Minor);
    const int servicePack = GetServicePack(machine, code);
    windowsSP = servicePack >= 1 ? "SP" + std::to_string(servicePack) : "";
    // The product type is added to table names of the NT family only, turning "Windows XP" into
    // "Windows XP Professional". A name read from the registry is left as it stands.
    if (code != 0 && IsNT(version)) {
        const std::string type = ProductTypeText(GetProductType(machine, code));
        if (!type.empty())
            windowsName += " " + type;
    }
    if (code == 0) {
        // A failed version query makes IsNT false and so selects the key of the Windows 95 family.
        const char* key = IsNT(version) ? "Software\\Microsoft\\Windows NT\\CurrentVersion"
                                        : "Software\\Microsoft\\Windows\\CurrentVersion";
        ReadRegistryString(machine.GetRegistry(), TRegRoot::LocalMachine, key, "ProductName",
                           windowsName);
    }
}

} // namespace quillery
