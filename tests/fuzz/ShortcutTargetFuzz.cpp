// The shell link reader on any bytes: a target it finds is a path, never a zero byte in it.
#include "FuzzSupport.h"

#include "engine/software/ShortcutTarget.h"

#include <string>

using namespace quillery;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string target = ParseShortcutTarget(fuzz::Text(data, size));
    fuzz::Check(target.find('\0') == std::string::npos, "a target holds no zero byte");
    return 0;
}
