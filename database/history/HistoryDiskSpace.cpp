#include "database/history/HistoryDiskSpace.h"

#include "database/history/HistoryMessages.h"

#include <iomanip>
#include <sstream>

namespace quillery {

std::string DiskSpaceText(std::int64_t bytes, const std::locale& locale) {
    std::ostringstream text;
    text.imbue(locale);
    text << std::fixed << std::setprecision(2)
         << static_cast<double>(bytes) / 1024.0 / 1024.0 / 1024.0;
    return text.str() + " " + HistoryMessage("Gb");
}

} // namespace quillery
