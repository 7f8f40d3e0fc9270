// The machine the programs collect: the one described by the folder QUILLERY_MACHINE names,
// else this host (NewHostMachine, defined by the host backend the program links).
#pragma once

#include "engine/platform/Machine.h"

#include <memory>
#include <string>

namespace quillery {

// None, with the reason in error, when QUILLERY_MACHINE names a folder that cannot be loaded.
std::unique_ptr<Machine> CreateMachine(std::string& error);

} // namespace quillery
