// The current display mode as the kernel's mode setting reports it for a DRM card node.
#pragma once

#include "engine/platform/Machine.h"

#include <optional>
#include <string>

namespace quillery {

// The mode of the card's first active display pipe, with the depth of the picture it shows (0
// when that cannot be read); none when the node cannot be opened or nothing is shown.
std::optional<TDisplayMode> DrmCurrentMode(const std::string& node);

} // namespace quillery
