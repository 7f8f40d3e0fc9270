// The agent's command line: output folder, receiving addresses, time-out and filter switches.
#pragma once

#include "engine/CollectSettings.h"
#include "engine/Console.h"
#include "engine/DeviceClasses.h"

#include <string>
#include <vector>

namespace quillery {

// The usage text shown for an empty command line, line ends included.
std::string UsageText(const TDeviceClassTable& classes);

// Adds the items of an address list ("a; b:5555;c") to the list, skipping empty and
// repeated items.
void ParseAddressList(const std::string& text, TNameList& addresses);

// Applies the parameters to the settings and the class flags. False when nothing is to be
// collected: no parameters (the usage text is shown) or an invalid parameter (reported).
bool ParseCommandLine(const std::vector<std::string>& parameters, TCollectSettings& settings,
                      TDeviceClassTable& classes, TConsole& console);

} // namespace quillery
