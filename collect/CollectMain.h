// The agent's main flow: banner, command line, collection, saving and sending.
#pragma once

#include "engine/Console.h"
#include "engine/platform/Machine.h"

#include <string>
#include <vector>

namespace quillery {

// Runs the agent with the parameters (without the program name); the exit status is always 0.
int RunZevezez(const std::vector<std::string>& parameters, Machine& machine, TConsole& console);

} // namespace quillery
