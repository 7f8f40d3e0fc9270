#include "engine/platform/linux/LinuxHardwareSound.h"

#include "support/Scratch.h"

#include <gtest/gtest.h>

using namespace quillery;
namespace fs = std::filesystem;

namespace {

const char* const Cards =
    " 0 [PCH            ]: HDA-Intel - HDA Intel PCH\n"
    "                      HDA Intel PCH at 0xf7f10000 irq 32\n"
    " 1 [C920           ]: USB-Audio - HD Pro Webcam C920\n"
    "                      HD Pro Webcam C920 at usb-0000:00:14.0-3, high speed\n"
    "10 [Headset        ]: USB-Audio - Haut-parleurs et écouteurs, côté gauche\n"
    "                      Headset at usb-0000:00:14.0-4, full speed\n"
    " 2 [NVidia         ]: HDA-Intel - HDA NVidia\n"
    "                      HDA NVidia at 0xf7080000 irq 17\n";

class LinuxSound : public ::testing::Test {
protected:
    void Write(const fs::path& file, const std::string& content) {
        test_support::WriteFile(file, content);
    }

    const test_support::TScratchFolder Scratch;
    const fs::path Root = Scratch.Path();
};

} // namespace

TEST(LinuxSoundCards, EveryCardOfTheListHasItsShortName) {
    const std::vector<TAlsaCard> cards = ParseAlsaCards(Cards);
    ASSERT_EQ(cards.size(), 4u);
    EXPECT_EQ(cards[0].Number, 0);
    EXPECT_EQ(cards[0].Name, "HDA Intel PCH");
    EXPECT_EQ(cards[1].Name, "HD Pro Webcam C920");
    EXPECT_EQ(cards[2].Number, 2);
    EXPECT_EQ(cards[2].Name, "HDA NVidia");
    EXPECT_EQ(cards[3].Number, 10);
    EXPECT_TRUE(ParseAlsaCards("--- no soundcards ---\n").empty());
}

// The webcam only records; the long name is cut before the character that does not fit.
TEST_F(LinuxSound, CardsThatCanPlayAreTheWaveOutputDevices) {
    Write(Root / "cards", Cards);
    Write(Root / "card0" / "pcm0p" / "info", "");
    Write(Root / "card0" / "pcm0c" / "info", "");
    Write(Root / "card1" / "pcm0c" / "info", "");
    Write(Root / "card2" / "pcm3p" / "info", "");
    Write(Root / "card10" / "pcm0p" / "info", "");
    EXPECT_EQ(AlsaPlaybackCards(Root), (std::vector<std::string>{"HDA Intel PCH", "HDA NVidia",
                                                                 "Haut-parleurs et écouteurs, c"}));
}

TEST_F(LinuxSound, NoSoundSystemMeansNoDevices) {
    EXPECT_TRUE(AlsaPlaybackCards(Root / "missing").empty());
}
