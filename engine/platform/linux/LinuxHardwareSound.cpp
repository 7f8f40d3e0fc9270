/*
 * Lists the sound cards that can play, under names short enough for the wave-output answers. The
 * cards text is parsed into numbers and names sorted by number; each number then leads to a card
 * folder, whose entries show whether the card has a playback device.
 */
#include "engine/platform/linux/LinuxHardwareSound.h"

#include "engine/platform/linux/LinuxDeviceSysfs.h"
#include "util/StringUtils.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <sstream>

namespace quillery {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t MaxProductNameBytes = 31;

// At most the given number of bytes, ending before a UTF-8 sequence that does not fit whole.
std::string CutAtCharacter(const std::string& text, std::size_t bytes) {
    if (text.size() <= bytes)
        return text;
    std::size_t cut = bytes;
    // Bytes of the form 10xxxxxx continue a character. With 30 ASCII bytes and a two-byte
    // character, index 31 is such a byte, so the cut moves back to 30 and drops that character
    // whole.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        --cut;
    return text.substr(0, cut);
}

bool CanPlay(const fs::path& cardFolder) {
    const std::vector<fs::path> entries = ListFolder(cardFolder);
    return std::any_of(entries.begin(), entries.end(), [](const fs::path& entry) {
        const std::string name = entry.filename().string();
        // ALSA names playback devices like "pcm0p" and capture devices like "pcm0c"; the length
        // check demands something between "pcm" and "p".
        return name.rfind("pcm", 0) == 0 && name.size() > 4 && name.back() == 'p';
    });
}

} // namespace

// Each card has a line " 0 [PCH            ]: HDA-Intel - HDA Intel PCH" followed by a line
// with its long name.
std::vector<TAlsaCard> ParseAlsaCards(const std::string& text) {
    std::vector<TAlsaCard> cards;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        std::size_t at = line.find_first_not_of(' ');
        if (at == std::string::npos || !std::isdigit(static_cast<unsigned char>(line[at])))
            continue;
        const std::size_t close = line.find("]:", at);
        // A long-name line may start with a digit too, so the bracketed id is also required. A
        // missing "[" gives npos, which is greater than close and skips the line.
        if (close == std::string::npos || line.find('[', at) > close)
            continue;
        TAlsaCard card;
        card.Number = static_cast<int>(std::strtol(line.c_str() + at, nullptr, 10));
        // The search starts after the id, and the blanks around the dash keep "HDA-Intel" whole.
        // Without a dash, everything after "]:" is the name.
        const std::size_t dash = line.find(" - ", close);
        const std::string name =
            dash == std::string::npos ? line.substr(close + 2) : line.substr(dash + 3);
        card.Name = TrimRightOf(TrimLeftOf(name, BlanksAndTabs), BlanksTabsAndReturns);
        cards.push_back(std::move(card));
    }
    std::sort(cards.begin(), cards.end(),
              [](const TAlsaCard& a, const TAlsaCard& b) { return a.Number < b.Number; });
    return cards;
}

std::vector<std::string> AlsaPlaybackCards(const fs::path& asoundFolder) {
    std::vector<std::string> names;
    for (const TAlsaCard& card : ParseAlsaCards(ReadBinaryAttribute(asoundFolder / "cards")))
        if (CanPlay(asoundFolder / ("card" + std::to_string(card.Number))))
            names.push_back(CutAtCharacter(card.Name, MaxProductNameBytes));
    return names;
}

} // namespace quillery
