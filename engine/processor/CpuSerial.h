// The processor serial number, offered by processors with the serial-number feature.
#pragma once

#include "engine/platform/Machine.h"

#include <string>

namespace quillery {

// Six groups of four upper-case hexadecimal digits joined by "-": the signature, then EDX and
// ECX of leaf 3. Empty without the instruction, without the feature, below model 7, or when
// leaf 3 cannot be read.
std::string GetProcessorSerial(Machine& machine);

} // namespace quillery
