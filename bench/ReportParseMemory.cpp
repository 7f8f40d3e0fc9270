// Peak memory of parsing one hostile report: builds a report of the given shape up to the given
// size, parses it as the receiving server does and prints how far the process's peak resident
// size grew, as a multiple of the report's size. With a number of entries, only that many lines
// of the shape are written (the receiving server takes no report with more) and the rest of the
// report is a line the parse skips.
//
// Usage: ReportParseMemory [sections|subsections|entries|long-entries|names] [bytes] [entries]
#include "database/records/ReportParser.h"
#include "engine/DeviceClasses.h"
#include "util/SectionedText.h"

#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

long PeakKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// One line of the shape, numbered so that names differ where that costs the store more.
std::string Line(std::string_view shape, std::size_t n) {
    if (shape == "subsections")
        return " [s]\r\n";
    if (shape == "entries")
        return "a=\r\n";
    if (shape == "long-entries")
        return " key-past-the-short-" + std::to_string(n) + "=value-past-the-short\r\n";
    if (shape == "names")
        return "[section-name-past-short-" + std::to_string(n) + "]\r\n";
    return "[s]\r\n";
}

} // namespace

int main(int argc, char** argv) {
    const std::string_view shape = argc > 1 ? argv[1] : "sections";
    const std::size_t size = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 8388608;
    const std::size_t entries = argc > 3 ? std::strtoull(argv[3], nullptr, 10) : size;
    std::string text = "[General]\r\n HostName=ws-bench\r\n";
    for (std::size_t n = 0; n < entries && text.size() < size; ++n)
        text += Line(shape, n);
    text.resize(size, 'x');
    quillery::TDeviceClassTable classes;
    quillery::RegisterAgentDeviceClasses(classes);
    const long before = PeakKilobytes();
    const auto inventory = quillery::GetInventoryFromStr(text, classes);
    const long after = PeakKilobytes();
    const double grown = static_cast<double>(after - before) * 1024.0;
    std::printf("%s: %zu bytes, %zu entries, peak grew by %.1f MiB = %.1f x the report (%s)\n",
                std::string(shape).c_str(), size, quillery::CountSectionedEntries(text),
                grown / 1048576.0, grown / static_cast<double>(size),
                inventory ? "parsed" : "not a report");
    return 0;
}
