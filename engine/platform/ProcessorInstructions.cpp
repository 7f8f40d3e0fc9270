/*
 * Wraps the cpuid and rdtsc instructions in functions that compile for any processor, choosing the
 * x86 path at compile time.
 */
#include "engine/platform/ProcessorInstructions.h"

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#include <x86intrin.h>
#define QUILLERY_X86 1
#endif

namespace quillery {

std::optional<TCpuidRegisters> ExecuteCpuid(std::uint32_t leaf) {
#ifdef QUILLERY_X86
#ifdef __i386__
    // A 32-bit build may meet a processor without the instruction.
    if (__get_cpuid_max(0, nullptr) == 0)
        return std::nullopt;
#endif
    TCpuidRegisters registers;
    // The 0 is the subleaf, so a leaf with several subleaves gives its first.
    __cpuid_count(leaf, 0, registers.EAX, registers.EBX, registers.ECX, registers.EDX);
    return registers;
#else
    (void)leaf;
    return std::nullopt;
#endif
}

std::uint64_t ReadTimeStampCounter() {
#ifdef QUILLERY_X86
    return __rdtsc();
#else
    return 0;
#endif
}

} // namespace quillery
