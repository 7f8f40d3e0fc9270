// This host's processor: the CPUID instruction, the processor count, the clock, priorities.
// Priorities are the process's nice value (class) and the calling thread's real-time
// scheduling priority (thread, 0 for ordinary scheduling); raising them needs privileges and
// is left undone without them.
#include "engine/platform/ProcessorInstructions.h"
#include "engine/platform/linux/LinuxMachine.h"
#include "engine/platform/linux/LinuxRegistryView.h"
#include "util/StringUtils.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <fstream>
#include <optional>
#include <pthread.h>
#include <sched.h>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

namespace quillery {

namespace {

const char* const ProcessorKey = "HARDWARE\\DESCRIPTION\\System\\CentralProcessor\\0";

// The highest clock cpufreq reports for the first processor, in kHz.
std::optional<std::uint32_t> CpufreqMegahertz() {
    std::ifstream in("/sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq");
    unsigned long kilohertz = 0;
    if (!(in >> kilohertz) || kilohertz == 0)
        return std::nullopt;
    // Adding 500 rounds to the nearest megahertz: 2899800 kHz gives 2900300 / 1000 = 2900, where
    // plain division would give 2899.
    return static_cast<std::uint32_t>((kilohertz + 500) / 1000);
}

// The first "cpu MHz" line of /proc/cpuinfo, rounded.
std::optional<std::uint32_t> CpuinfoMegahertz() {
    std::ifstream in("/proc/cpuinfo");
    std::string line;
    while (std::getline(in, line)) {
        // A search from the back limited to position 0 can match only at the start of the line, so
        // this is a prefix test.
        if (line.rfind("cpu MHz", 0) != 0)
            continue;
        const std::size_t colon = line.find(':');
        if (colon == std::string::npos)
            return std::nullopt;
        // from_chars does not skip leading blanks, so they are cut first: "cpu MHz : 2893.202"
        // leaves "2893.202", which becomes 2893.
        const std::string_view number =
            TrimLeftOf(std::string_view(line).substr(colon + 1), BlanksAndTabs);
        if (number.empty())
            return std::nullopt;
        double megahertz = 0;
        const auto [end, error] =
            std::from_chars(number.data(), number.data() + number.size(), megahertz);
        // Written as a negated comparison so that NaN, which from_chars can parse, is refused too.
        // The upper bound is the largest 32-bit value, so the cast below cannot overflow.
        if (error != std::errc() || !(megahertz >= 1) || megahertz > 4294967295.0)
            return std::nullopt;
        return static_cast<std::uint32_t>(std::lround(megahertz));
    }
    return std::nullopt;
}

} // namespace

// The cpufreq maximum is preferred, with the cpuinfo clock as fallback. When neither can be read,
// the key is still created but gets no "~MHz" value.
void AddProcessorKeys(TRegistryTree& registry) {
    registry.CreateKey(TRegRoot::LocalMachine, ProcessorKey);
    std::optional<std::uint32_t> megahertz = CpufreqMegahertz();
    if (!megahertz)
        megahertz = CpuinfoMegahertz();
    if (megahertz)
        registry.SetDWord(TRegRoot::LocalMachine, ProcessorKey, "~MHz", *megahertz);
}

std::optional<TCpuidRegisters> TLinuxMachine::Cpuid(std::uint32_t leaf) {
    return ExecuteCpuid(leaf);
}

std::uint32_t TLinuxMachine::ProcessorType() {
#if defined(__x86_64__)
    return 8664;
#elif defined(__i386__)
    return 586;
#else
    return 0;
#endif
}

std::uint32_t TLinuxMachine::ProcessorCount() {
    const long online = ::sysconf(_SC_NPROCESSORS_ONLN);
    // sysconf gives -1 on failure, so the count is never below 1.
    return online > 0 ? static_cast<std::uint32_t>(online) : 1;
}

std::uint64_t TLinuxMachine::TimeStampCounter() {
    return ReadTimeStampCounter();
}

TPriorities TLinuxMachine::GetPriorities() {
    TPriorities priorities;
    // A nice value of -1 is valid and looks just like getpriority's failure result, so errno is
    // cleared before the call and decides afterwards.
    errno = 0;
    const int nice = ::getpriority(PRIO_PROCESS, 0);
    if (errno == 0)
        priorities.Class = nice;
    int policy = SCHED_OTHER;
    sched_param parameters{};
    // Under other policies Thread keeps its default.
    if (::pthread_getschedparam(::pthread_self(), &policy, &parameters) == 0 &&
        (policy == SCHED_FIFO || policy == SCHED_RR))
        priorities.Thread = parameters.sched_priority;
    return priorities;
}

void TLinuxMachine::SetPriorities(const TPriorities& priorities) {
    ::setpriority(PRIO_PROCESS, 0, priorities.Class);
    sched_param parameters{};
    // SCHED_OTHER accepts only priority 0, so zero and negative values become 0 with that policy,
    // while 10 selects SCHED_FIFO at 10. Both calls' results are ignored, so a refusal leaves the
    // old priority in force.
    parameters.sched_priority = priorities.Thread > 0 ? priorities.Thread : 0;
    ::pthread_setschedparam(::pthread_self(), priorities.Thread > 0 ? SCHED_FIFO : SCHED_OTHER,
                            &parameters);
}

TPriorities TLinuxMachine::HighestPriorities() {
    // Lower nice values are favoured and -20 is the lowest, whereas for SCHED_FIFO the larger
    // number wins.
    return {-20, ::sched_get_priority_max(SCHED_FIFO)};
}

} // namespace quillery
