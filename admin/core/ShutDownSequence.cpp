/*
 * Stores labelled steps and plays them back under one flag.
 */
#include "admin/core/ShutDownSequence.h"

#include "util/Trace.h"

#include <utility>

namespace quillery {

void TShutDownSequence::Add(std::string label, std::function<void()> step) {
    Steps.push_back({std::move(label), std::move(step)});
}

bool TShutDownSequence::Run() {
    if (Done)
        return false;
    // Set before the steps, so a step that calls Run again gets false.
    Done = true;
    for (const TStep& step : Steps) {
        Trace(step.Label);
        if (step.Action)
            step.Action();
    }
    return true;
}

} // namespace quillery
