#include "admin/core/ShutDownSequence.h"

#include "util/Trace.h"

#include <utility>

namespace quillery {

void TShutDownSequence::Add(std::string label, std::function<void()> step) {
    Steps.push_back({std::move(label), std::move(step), nullptr});
}

void TShutDownSequence::AddCheck(std::string label, std::function<bool()> check) {
    Steps.push_back({std::move(label), nullptr, std::move(check)});
}

TShutDownResult TShutDownSequence::Run() {
    if (Done)
        return TShutDownResult::RanBefore;
    for (const TStep& step : Steps) {
        Trace(step.Label);
        if (step.Action)
            step.Action();
        if (step.Check && !step.Check())
            return TShutDownResult::Cancelled;
    }
    Done = true;
    return TShutDownResult::Finished;
}

} // namespace quillery
