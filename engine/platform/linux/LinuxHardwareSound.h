// This host's sound cards as wave-output devices: the ALSA cards that can play.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace quillery {

// The short names of the cards in a /proc/asound/cards text, by card number order.
struct TAlsaCard {
    int Number = 0;
    std::string Name;
};
std::vector<TAlsaCard> ParseAlsaCards(const std::string& text);

// The names of the cards under an ALSA proc folder that have a playback device, cut to 31
// bytes (without splitting a character) as the wave-output capabilities hold them.
std::vector<std::string> AlsaPlaybackCards(const std::filesystem::path& asoundFolder);

} // namespace quillery
