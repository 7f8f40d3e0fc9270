/*
 * Builds the processor's name by reading the brand leaves in order, appending the register bytes
 * of each, and tidying the joined text.
 */
#include "engine/processor/CpuBrandString.h"

#include "engine/processor/CpuidAccess.h"

#include <cstdint>
#include <string_view>

namespace quillery {

namespace {

std::string FoldBlanks(std::string_view text) {
    std::string folded;
    for (const char c : text) {
        // A blank is dropped at the start or after another blank, so at most one can remain at the
        // end: "  A  B " becomes "A B " in this loop and "A B" after the last step.
        if (c == ' ' && (folded.empty() || folded.back() == ' '))
            continue;
        folded.push_back(c);
    }
    if (!folded.empty() && folded.back() == ' ')
        folded.pop_back();
    return folded;
}

} // namespace

std::string GetBrandString(Machine& machine) {
    std::string text;
    for (std::uint32_t leaf = CpuidBrandFirstLeaf; leaf <= CpuidBrandLastLeaf; ++leaf) {
        const TCpuidAnswer answer = QueryCpuid(machine, leaf);
        if (answer.Error != CpuidOk)
            return "";
        for (const std::uint32_t value : {answer.Registers.EAX, answer.Registers.EBX,
                                          answer.Registers.ECX, answer.Registers.EDX})
            AppendRegisterBytes(text, value);
    }
    if (const std::size_t end = text.find('\0'); end != std::string::npos)
        text.resize(end);
    return FoldBlanks(text);
}

} // namespace quillery
