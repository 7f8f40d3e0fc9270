// This computer's processor: the CPUID and time-stamp counter instructions, the system
// information's processor type and count, and the priorities of the process and the calling
// thread, numbered as the system numbers them (priority class, thread priority level).
#include "engine/platform/win32/Win32Machine.h"

#include "engine/platform/ProcessorInstructions.h"
#include "engine/platform/win32/Win32Api.h"

namespace quillery {

std::optional<TCpuidRegisters> TWin32Machine::Cpuid(std::uint32_t leaf) {
    return ExecuteCpuid(leaf);
}

std::uint32_t TWin32Machine::ProcessorType() {
    SYSTEM_INFO info{};
    ::GetSystemInfo(&info);
    return info.dwProcessorType;
}

std::uint32_t TWin32Machine::ProcessorCount() {
    SYSTEM_INFO info{};
    ::GetSystemInfo(&info);
    return info.dwNumberOfProcessors;
}

std::uint64_t TWin32Machine::TimeStampCounter() {
    return ReadTimeStampCounter();
}

TPriorities TWin32Machine::GetPriorities() {
    TPriorities priorities;
    priorities.Class = static_cast<std::int32_t>(::GetPriorityClass(::GetCurrentProcess()));
    priorities.Thread = ::GetThreadPriority(::GetCurrentThread());
    return priorities;
}

// A priority the system refuses (a class of 0 or an error level read back) leaves that
// priority as it is.
void TWin32Machine::SetPriorities(const TPriorities& priorities) {
    ::SetPriorityClass(::GetCurrentProcess(), static_cast<DWORD>(priorities.Class));
    ::SetThreadPriority(::GetCurrentThread(), priorities.Thread);
}

TPriorities TWin32Machine::HighestPriorities() {
    return {REALTIME_PRIORITY_CLASS, THREAD_PRIORITY_TIME_CRITICAL};
}

} // namespace quillery
