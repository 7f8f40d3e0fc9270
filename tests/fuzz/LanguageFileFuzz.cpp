// The language file on any text: its lines loaded over the program's messages, the messages
// written as a language file read back as that file, and an upgrade leaves the file with exactly
// the program's keys.
#include "FuzzSupport.h"

#include "localization/LanguageFile.h"
#include "localization/LanguageLines.h"
#include "localization/LanguageUpgrade.h"
#include "localization/MessageTable.h"
#include "localization/StrHolder.h"
#include "util/SortedNames.h"

#include <optional>
#include <string>
#include <vector>

using namespace quillery;

namespace {

TSortedNames KeysOf(const std::vector<std::string>& lines) {
    TSortedNames keys;
    for (const std::string& line : lines)
        if (const std::optional<TKeyLine> parsed = ParseKeyLine(line))
            keys.Add(parsed->Key);
    return keys;
}

// Equal ignoring case, as keys compare.
bool SameKeys(const TSortedNames& a, const TSortedNames& b) {
    if (a.Count() != b.Count())
        return false;
    for (const std::string& key : a)
        if (!b.Contains(key))
            return false;
    return true;
}

const TStrHolder& Messages() {
    static const TStrHolder messages = [] {
        TStrHolder holder;
        RegisterMessages(holder);
        return holder;
    }();
    return messages;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::string> lines = SplitLines(fuzz::Text(data, size));
    TStrHolder loaded = Messages();
    loaded.LoadLines(lines);

    std::vector<std::string> written;
    loaded.Fill(written);
    TStrHolder reread = Messages();
    reread.LoadLines(written);
    std::vector<std::string> rewritten;
    reread.Fill(rewritten);
    fuzz::Check(rewritten == written, "a written file reads back as it was written");

    std::vector<std::string> current;
    Messages().Fill(current);
    std::vector<std::string> upgraded = lines;
    Upgrage(upgraded, current);
    fuzz::Check(SameKeys(KeysOf(upgraded), KeysOf(current)),
                "an upgraded file has the program's keys");
    return 0;
}
