/*
 * Checks how the Windows name, version and service pack are put together from registry values.
 * Each case fills a simulated machine's registry and platform number, then compares the three
 * texts that GetWindowsVersion returns. Platform 2 reads the NT key and platform 1 the other one;
 * a failed version query falls back to the latter.
 */
#include "admin/core/WindowsVersion.h"

#include "engine/platform/simulated/SimulatedMachine.h"

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>

namespace quillery {
namespace {

const char* const NTKey = "Software\\Microsoft\\Windows NT\\CurrentVersion";
const char* const WindowsKey = "Software\\Microsoft\\Windows\\CurrentVersion";

struct TVersionCase {
    const char* Name;
    std::uint32_t Platform;
    std::map<std::string, std::string> NTValues;
    std::map<std::string, std::string> WindowsValues;
    TWindowsVersion Expected;

    // GoogleTest finds this by argument lookup and prints the case's name instead of the raw bytes
    // of the struct.
    friend void PrintTo(const TVersionCase& c, std::ostream* out) { *out << c.Name; }
};

class WindowsVersion : public ::testing::TestWithParam<TVersionCase> {};

TEST_P(WindowsVersion, ReadsTheFamilysKey) {
    const TVersionCase& c = GetParam();
    TSimulatedMachine machine;
    // The numbers 5 and 1 are the same in every case while the expected versions differ, so the
    // version text has to come from the registry.
    machine.Version = {true, c.Platform, 5, 1, ""};
    for (const auto& [name, value] : c.NTValues)
        machine.RegistryData.SetString(TRegRoot::LocalMachine, NTKey, name, value);
    // Several cases fill both keys, so reading the wrong family's key shows up as a wrong product
    // name.
    for (const auto& [name, value] : c.WindowsValues)
        machine.RegistryData.SetString(TRegRoot::LocalMachine, WindowsKey, name, value);
    const TWindowsVersion version = GetWindowsVersion(machine);
    EXPECT_EQ(version.ProductName, c.Expected.ProductName);
    EXPECT_EQ(version.Version, c.Expected.Version);
    EXPECT_EQ(version.ServicePack, c.Expected.ServicePack);
}

// The spaces around the A matter: the sub-version is appended as it stands, giving "4.10.2222 A "
// with the trailing space kept.
const std::map<std::string, std::string> Windows98Values{{"ProductName", "Microsoft Windows 98"},
                                                         {"VersionNumber", "4.10.2222"},
                                                         {"SubVersionNumber", " A "}};

INSTANTIATE_TEST_SUITE_P(
    Families, WindowsVersion,
    ::testing::Values(
        TVersionCase{"NTWithBuild",
                     2,
                     {{"ProductName", "Microsoft Windows XP"},
                      {"CurrentVersion", "5.1"},
                      {"CurrentBuildNumber", "2600"},
                      {"CSDVersion", "Service Pack 2"}},
                     Windows98Values,
                     {"Microsoft Windows XP", "5.1 build 2600", "Service Pack 2"}},
        TVersionCase{"NTWithoutBuild",
                     2,
                     {{"ProductName", "Microsoft Windows 2000"}, {"CurrentVersion", "5.0"}},
                     {},
                     {"Microsoft Windows 2000", "5.0", ""}},
        TVersionCase{"NTBuildOnly", 2, {{"CurrentBuildNumber", "3790"}}, {}, {"", "3790", ""}},
        TVersionCase{"NTWithoutKey", 2, {}, Windows98Values, {"", "", ""}},
        TVersionCase{"Windows98",
                     1,
                     {{"ProductName", "Microsoft Windows XP"}, {"CSDVersion", "Service Pack 2"}},
                     Windows98Values,
                     {"Microsoft Windows 98", "4.10.2222 A ", ""}}),
    [](const ::testing::TestParamInfo<TVersionCase>& info) { return info.param.Name; });

TEST(WindowsVersion, AFailedVersionQueryReadsLikeTheOlderFamily) {
    TSimulatedMachine machine;
    // The platform is 2, yet the leading false marks the query as failed, so the number must not
    // be used and "95" wins over "NT".
    machine.Version = {false, 2, 5, 1, ""};
    machine.RegistryData.SetString(TRegRoot::LocalMachine, NTKey, "ProductName", "NT");
    machine.RegistryData.SetString(TRegRoot::LocalMachine, WindowsKey, "ProductName", "95");
    EXPECT_EQ(GetWindowsVersion(machine).ProductName, "95");
}

} // namespace
} // namespace quillery
