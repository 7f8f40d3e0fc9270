#include "engine/platform/linux/LinuxSoftware.h"

#include "engine/MyRegistryUnit.h"
#include "engine/platform/linux/LinuxMachine.h"
#include "engine/platform/simulated/SimulatedMachine.h"
#include "engine/software/SoftwareDiscovery.h"
#include "support/Fixtures.h"
#include "support/Scratch.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace quillery {
namespace {

constexpr TRegRoot Hklm = TRegRoot::LocalMachine;
const std::string Uninstall = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall";

// Paragraphs as dpkg writes them: installed packages, a removed one with its configuration
// left, a half-installed one, one package for two architectures, field names in lower case,
// multi-line values whose continuation lines look like fields, and no line end at the end.
const char* const Status = R"(Package: acme-viewer
Status: install ok installed
Priority: optional
Architecture: amd64
Maintainer: Acme Packagers <pkg@acme.example>
Version: 2.1.0-7
Homepage: https://acme.example/viewer
Description: document viewer
 Version: 9.9 is mentioned in the description.
 .
 Homepage: not this one

Package: removed-tool
Status: deinstall ok config-files
Version: 1.0

Package: broken-tool
Status: install reinstreq half-installed
Version: 1.1

Package: libacme1
Status: install ok installed
Architecture: amd64
Version: 1.0-1
Maintainer: Acme Packagers <pkg@acme.example>

Package: libacme1
Status: install ok installed
Architecture: i386
Version: 1.0-1
Maintainer: Acme Packagers <pkg@acme.example>

package: lower-tool
status: install ok installed
version: 3)";

TEST(LinuxSoftwareTest, InstalledPackagesOfTheStatusText) {
    const std::vector<TInstalledPackage> packages = ParseDpkgStatus(Status);
    ASSERT_EQ(packages.size(), 4u);
    EXPECT_EQ(packages[0].Name, "acme-viewer");
    EXPECT_EQ(packages[0].Version, "2.1.0-7");
    EXPECT_EQ(packages[0].Maintainer, "Acme Packagers <pkg@acme.example>");
    EXPECT_EQ(packages[0].Homepage, "https://acme.example/viewer");
    EXPECT_EQ(packages[1].Architecture, "amd64");
    EXPECT_EQ(packages[2].Architecture, "i386");
    EXPECT_EQ(packages[3].Name, "lower-tool");
    EXPECT_EQ(packages[3].Version, "3");
    EXPECT_EQ(packages[3].Homepage, "");
}

class LinuxSoftwareFileTest : public ::testing::Test {
protected:
    const test_support::TScratchFolder Scratch;
    const std::filesystem::path File = Scratch.Write("status", Status);
};

TEST_F(LinuxSoftwareFileTest, OneInstallerManagedUninstallKeyPerPackage) {
    TSimulatedMachine machine;
    AddDpkgPackages(machine.RegistryData, File.string());
    EXPECT_EQ(machine.RegistryData.SubKeys(Hklm, Uninstall),
              (std::vector<std::string>{"acme-viewer", "libacme1", "libacme1:i386", "lower-tool"}));
    std::uint32_t installer = 0;
    EXPECT_TRUE(ReadRegistryInteger(machine.RegistryData, Hklm, Uninstall + "\\lower-tool",
                                    "WindowsInstaller", installer));
    EXPECT_EQ(installer, 1u);
    EXPECT_FALSE(machine.RegistryData.Value(Hklm, Uninstall + "\\lower-tool", "Publisher"));

    // The collection takes them without an uninstall command, each architecture once.
    std::vector<TSoftware> software;
    DiscoverSoftware(machine, software, true, false, false);
    ASSERT_EQ(software.size(), 4u);
    EXPECT_EQ(software[0].Name, "acme-viewer (amd64)");
    EXPECT_EQ(software[0].Version, "2.1.0-7");
    EXPECT_EQ(software[0].Developer, "Acme Packagers <pkg@acme.example>");
    EXPECT_EQ(software[0].HomePage, "https://acme.example/viewer");
    EXPECT_EQ(software[1].Name, "libacme1 (amd64)");
    EXPECT_EQ(software[2].Name, "libacme1 (i386)");
    EXPECT_EQ(software[3].Name, "lower-tool");
}

TEST_F(LinuxSoftwareFileTest, APackageNamedLikeTheBeginningOfAnotherIsStillListed) {
    std::ofstream(File, std::ios::binary)
        << "Package: cpp\nStatus: install ok installed\nVersion: 4:12.2.0-3\n"
           "Architecture: amd64\n\n"
           "Package: cppcheck\nStatus: install ok installed\nVersion: 2.10-2\n"
           "Architecture: amd64\n";
    TSimulatedMachine machine;
    AddDpkgPackages(machine.RegistryData, File.string());
    std::vector<TSoftware> software;
    DiscoverSoftware(machine, software, true, false, false);
    ASSERT_EQ(software.size(), 2u);
    EXPECT_EQ(software[0].Name, "cpp (amd64)");
    EXPECT_EQ(software[1].Name, "cppcheck (amd64)");
}

TEST(LinuxSoftwareTest, NoStatusFileAddsNothing) {
    TRegistryTree registry;
    AddDpkgPackages(registry, "/nonexistent/dpkg/status");
    EXPECT_FALSE(registry.KeyExists(Hklm, Uninstall));
}

TEST(LinuxSoftwareTest, NoStartMenuDesktopOrWindowsFolderOnThisHost) {
    TLinuxMachine machine;
    EXPECT_EQ(machine.WindowsFolder(), "");
    EXPECT_EQ(machine.SpecialFolderPath(11), std::nullopt);
    EXPECT_EQ(machine.SpecialFolderPath(16), std::nullopt);
    std::vector<TSoftware> software;
    DiscoverSoftware(machine, software, false, true, true);
    EXPECT_TRUE(software.empty());
}

TEST(LinuxSoftwareTest, VersionValuesOfAProgramFile) {
    TLinuxMachine machine;
    const std::string program = test_support::FixturePath("windows/acmeview.exe").string();
    EXPECT_EQ(machine.QueryFileVersionValue(program, "\\StringFileInfo\\040904E4\\ProductName"),
              std::string("Acme Viewer\0", 12));
    EXPECT_EQ(machine.QueryFileVersionValue("/nonexistent/program.exe", "\\"), std::nullopt);
}

} // namespace
} // namespace quillery
