/*
 * Checks how the monitors, display adapters and audio outputs of a Linux host are described. Two
 * helpers assemble EDID blocks for the monitor name parser, and a fixture writes card and
 * connector folders that DrmCards reads into a list; the primary card, preferred mode and names
 * are then derived from that list. The last test asks a TLinuxMachine about the real host, so it
 * fixes bounds and relations, not particular devices.
 */
#include "engine/platform/linux/LinuxHardwareDisplay.h"

#include "engine/hardware/HardwareInfo.h"
#include "engine/platform/linux/LinuxMachine.h"
#include "support/Scratch.h"

#include <gtest/gtest.h>

using namespace quillery;
namespace fs = std::filesystem;

namespace {

// An EDID base block with the given 18-byte descriptors from offset 54.
std::string Edid(const std::vector<std::string>& descriptors) {
    // The explicit length keeps the header whole, because its first byte is zero and would end a
    // plain literal.
    std::string edid("\x00\xFF\xFF\xFF\xFF\xFF\xFF\x00", 8);
    edid.resize(54, '\x11');
    for (const std::string& descriptor : descriptors)
        edid += descriptor;
    // Four descriptors fit, ending at byte 126. Unused slots become zeros, and anything beyond 128
    // bytes is cut off.
    edid.resize(128, '\0');
    return edid;
}

// Three zero bytes, the tag and another zero take five of the 18 bytes, which leaves 13 for text.
// Shorter text is padded with blanks, longer text is cut.
std::string TextDescriptor(unsigned char tag, const std::string& text) {
    std::string descriptor("\0\0\0", 3);
    descriptor += static_cast<char>(tag);
    descriptor += '\0';
    descriptor += text;
    descriptor.resize(18, ' ');
    return descriptor;
}

// DRM entries in a temporary folder as /sys/class/drm lists them.
class LinuxDrm : public ::testing::Test {
protected:
    void Write(const fs::path& file, const std::string& content) {
        test_support::WriteFile(file, content);
    }
    // Writing the flag also brings the card's folder into being, so a card needs no other entry to
    // be listed.
    void Card(const std::string& name, bool bootVga) {
        Write(Root / name / "device" / "boot_vga", bootVga ? "1\n" : "0\n");
    }
    // The name carries its card's name in front, as in card0-DP-1. The edid and modes files exist
    // even when empty.
    void Connector(const std::string& name, const std::string& status, const std::string& edid = "",
                   const std::string& modes = "") {
        Write(Root / name / "status", status + "\n");
        Write(Root / name / "edid", edid);
        Write(Root / name / "modes", modes);
    }
    static std::vector<std::string> Names(const std::vector<TDrmConnector>& connectors) {
        std::vector<std::string> names;
        for (const TDrmConnector& connector : connectors)
            names.push_back(connector.Name);
        return names;
    }

    const test_support::TScratchFolder Scratch;
    const fs::path Root = Scratch.Path();
};

} // namespace

TEST(LinuxEdid, TheMonitorNameDescriptorGivesTheName) {
    const std::string range = TextDescriptor(0xFD, "\x38\x4c\x1e\x53\x11");
    // A name ends at a line break or after all 13 characters, and trailing blanks are dropped.
    // Tags 0xFD, 0xFE and 0xFF give no name, nor does a block of 127 bytes or one without the
    // header.
    const struct {
        std::string Edid;
        std::string Name;
    } cases[] = {
        {Edid({range, TextDescriptor(0xFC, "DELL U2415\n  ")}), "DELL U2415"},
        {Edid({TextDescriptor(0xFF, "CFV9N5C3ACTL\n"), TextDescriptor(0xFC, "ABCDEFGHIJKLM")}),
         "ABCDEFGHIJKLM"},
        {Edid({TextDescriptor(0xFC, "LG TV  \n")}), "LG TV"},
        {Edid({range, TextDescriptor(0xFE, "LP156WF6\n")}), ""},
        // A detailed timing (non-zero pixel clock) is no descriptor of text.
        {Edid({std::string("\x02\x3a") + TextDescriptor(0xFC, "Timing").substr(2)}), ""},
        {Edid({TextDescriptor(0xFC, "DELL U2415\n")}).substr(0, 127), ""},
        {std::string(128, '\0'), ""},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EdidMonitorName(c.Edid), c.Name) << c.Name;
}

TEST_F(LinuxDrm, CardsComeInNumberOrderWithTheirConnectors) {
    Card("card10", false);
    Card("card2", false);
    Card("card0", true);
    Connector("card0-HDMI-A-1", "connected", Edid({TextDescriptor(0xFC, "DELL U2415\n")}),
              "1920x1200\n1920x1080\n");
    Connector("card0-DP-1", "disconnected");
    Connector("card0-eDP-1", "connected", "", "2560x1440\n");
    Connector("card10-VGA-1", "unknown");
    // Neither this entry nor the version file is a card, so the list still has three.
    Write(Root / "renderD128" / "dev", "226:128\n");
    Write(Root / "version", "drm 1.1.0 20060810\n");

    const std::vector<TDrmCard> cards = DrmCards(Root);
    ASSERT_EQ(cards.size(), 3u);
    EXPECT_EQ(cards[0].Name, "card0");
    // Ordered by number: as text, card10 would come before card2.
    EXPECT_EQ(cards[1].Name, "card2");
    EXPECT_EQ(cards[2].Name, "card10");
    EXPECT_TRUE(cards[0].BootVga);
    // The card prefix is gone and the order is by byte value, which puts the lower-case eDP-1
    // last.
    EXPECT_EQ(Names(cards[0].Connectors), (std::vector<std::string>{"DP-1", "HDMI-A-1", "eDP-1"}));
    EXPECT_EQ(Names(cards[0].ConnectedConnectors()),
              (std::vector<std::string>{"HDMI-A-1", "eDP-1"}));
    EXPECT_TRUE(cards[0].Attached());
    EXPECT_FALSE(cards[1].Attached());
    // Its one connector has the status "unknown", which does not count as connected.
    EXPECT_FALSE(cards[2].Attached());

    const std::vector<TDrmConnector> monitors = cards[0].ConnectedConnectors();
    EXPECT_EQ(DrmMonitorName(monitors[0]), "DELL U2415");
    // Its EDID is empty, so the connector's name stands in for the monitor's.
    EXPECT_EQ(DrmMonitorName(monitors[1]), "eDP-1");
    // A card without a device link is named by itself.
    EXPECT_EQ(DrmAdapterName(cards[1], Root / "pci.ids"), "card2");

    // The first line of the first connected connector's modes wins, 1920x1200 here. That line
    // holds a size alone, so depth and frequency stay 0.
    const std::optional<TDisplayMode> preferred = DrmPreferredMode(cards[0]);
    ASSERT_TRUE(preferred);
    EXPECT_EQ(preferred->Width, 1920);
    EXPECT_EQ(preferred->Height, 1200);
    EXPECT_EQ(preferred->BitsPerPixel, 0);
    EXPECT_EQ(preferred->Frequency, 0);
    EXPECT_FALSE(DrmPreferredMode(cards[1]));
}

TEST_F(LinuxDrm, ThePrimaryCardIsTheBootCardElseTheFirstWithAMonitorElseTheFirst) {
    // The answer is an optional index into the list, so having no cards differs from choosing card
    // 0.
    EXPECT_FALSE(PrimaryDrmCard(DrmCards(Root)));
    Card("card0", false);
    Card("card1", false);
    EXPECT_EQ(PrimaryDrmCard(DrmCards(Root)), 0u);
    Connector("card1-HDMI-A-1", "connected");
    EXPECT_EQ(PrimaryDrmCard(DrmCards(Root)), 1u);
    // The boot card has no monitor and still wins over card1, which has one.
    Card("card2", true);
    EXPECT_EQ(PrimaryDrmCard(DrmCards(Root)), 2u);
}

TEST_F(LinuxDrm, AMonitorWithoutAListedModeGivesNoPreferredMode) {
    Card("card0", true);
    // Connected but without modes, so the search has to move on to HDMI-A-2.
    Connector("card0-HDMI-A-1", "connected", "", "");
    Connector("card0-HDMI-A-2", "connected", "", "1280x1024\n");
    const std::optional<TDisplayMode> preferred = DrmPreferredMode(DrmCards(Root)[0]);
    ASSERT_TRUE(preferred);
    EXPECT_EQ(preferred->Width, 1280);
    EXPECT_EQ(preferred->Height, 1024);
}

// Whatever this host has, its display enumeration ends and every answer is usable.
TEST(LinuxDisplayHost, TheEnumerationEndsAndNamesEveryAdapterAndMonitor) {
    TLinuxMachine machine;
    TDisplayDevice adapter;
    std::uint32_t index = 0;
    // An empty name asks for adapters, an adapter's name for its monitors. Indexes start at 0 but
    // display names at 1.
    for (; machine.EnumDisplayDevices("", index, adapter); ++index) {
        EXPECT_EQ(adapter.DeviceName, "\\\\.\\DISPLAY" + std::to_string(index + 1));
        EXPECT_FALSE(adapter.DeviceString.empty());
        TDisplayDevice monitor;
        for (std::uint32_t j = 0; machine.EnumDisplayDevices(adapter.DeviceName, j, monitor); ++j)
            EXPECT_FALSE(monitor.DeviceString.empty());
        // Stops the test if the enumeration never reports its end.
        ASSERT_LT(index, 64u);
    }
    // A host without adapters must not report display capabilities either.
    if (index == 0) {
        EXPECT_FALSE(machine.DisplayDeviceCaps());
    }
    for (std::uint32_t device = 0; device < machine.WaveOutCount(); ++device) {
        const std::optional<std::string> name = machine.WaveOutProductName(device);
        ASSERT_TRUE(name);
        // The Windows product name field has 32 characters, the last of them the terminator.
        EXPECT_LE(name->size(), 31u);
    }
    // The count itself is the first index out of range.
    EXPECT_FALSE(machine.WaveOutProductName(machine.WaveOutCount()));
}
