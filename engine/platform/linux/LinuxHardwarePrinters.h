// This host's printers as the print spooler's configuration lists them: local when the device
// URI names a device of this computer, a connection to the URI's server otherwise.
#pragma once

#include "engine/platform/Machine.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace quillery {

// The printers of a printers.conf text in file order. The port is the device URI without any
// user name or password; the driver is the make and model, or "Unknown".
std::vector<TPrinterInfo> ParseCupsPrinters(const std::string& text);
// None when the file cannot be read (no spooler, or no permission).
std::optional<std::vector<TPrinterInfo>> ReadCupsPrinters(const std::filesystem::path& file);

} // namespace quillery
