// What the fuzz harnesses share: the input as text, a check that turns a broken property into
// a finding, and a program folder of the harness's own for code that resolves names in it.
#pragma once

#include "engine/DeviceClasses.h"
#include "support/ProgramHome.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace quillery::fuzz {

inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// A property the harness asserts: when it does not hold, the input is a finding (the abort
// makes the fuzzer keep it).
inline void Check(bool holds, const char* property) {
    if (holds)
        return;
    std::fprintf(stderr, "Property broken: %s\n", property);
    std::abort();
}

// The agent's device classes in the process-wide table, registered once.
inline void RegisterDeviceClasses() {
    if (DeviceClassTable().Count() == 0)
        RegisterAgentDeviceClasses(DeviceClassTable());
}

// The administrator's program as the harness runs it: the device classes, and a scratch folder
// that stands in for the program's folder for the whole run, made on the first call and
// removed when the run ends.
inline void PrepareProgram() {
    RegisterDeviceClasses();
    static const test_support::TProgramHome home{"Inventory"};
}

} // namespace quillery::fuzz
