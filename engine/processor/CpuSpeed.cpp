/*
 * Derives the clock from time-stamp ticks and, separately, rounds a given speed to a nominal one;
 * neither function calls the other.
 */
#include "engine/processor/CpuSpeed.h"

namespace quillery {

namespace {

constexpr std::uint32_t SettleMilliseconds = 10;
constexpr std::uint32_t MeasureMilliseconds = 500;
constexpr std::uint32_t TicksPerMHz = MeasureMilliseconds * 1000;

} // namespace

std::int32_t MeasureSpeed(Machine& machine) {
    const TPriorities saved = machine.GetPriorities();
    const TPriorities highest = machine.HighestPriorities();
    // The class goes up first, with the thread's own priority kept, and then the thread; after the
    // measurement the two steps are undone in reverse.
    machine.SetPriorities({highest.Class, saved.Thread});
    machine.SetPriorities(highest);
    machine.Sleep(SettleMilliseconds);
    const std::uint64_t start = machine.TimeStampCounter();
    machine.Sleep(MeasureMilliseconds);
    const std::uint64_t end = machine.TimeStampCounter();
    machine.SetPriorities({highest.Class, saved.Thread});
    machine.SetPriorities(saved);
    const auto ticks = static_cast<std::uint32_t>(end - start);
    // Adding half the divisor rounds to the nearest MHz: 224800000 ticks are 449.6 MHz and give
    // 450.
    return static_cast<std::int32_t>((ticks + TicksPerMHz / 2) / TicksPerMHz);
}

std::int32_t SnapToNominalSpeed(std::int32_t speed) {
    // Wide arithmetic keeps a speed near the top of the range defined.
    const std::int64_t shifted = static_cast<std::int64_t>(speed) + 4;
    // The added 4 turns "4 below to 4 above" a nominal value into "0 to 8 above" it: 447 becomes
    // 451, its rest 51 lies within 50 to 58, and the result is 450.
    const std::int64_t rest = shifted % 100;
    const std::int64_t hundreds = shifted - rest;
    for (const std::int64_t nominal : {0, 33, 50, 66})
        if (nominal <= rest && rest <= nominal + 8)
            return static_cast<std::int32_t>(hundreds + nominal);
    return speed;
}

} // namespace quillery
