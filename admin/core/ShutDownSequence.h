// The main window's shut-down: named steps run once, in the order they were added, each traced
// under its label first; a second run does nothing.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace quillery {

class TShutDownSequence {
public:
    void Add(std::string label, std::function<void()> step);
    // Runs every step once; false when it ran before.
    bool Run();
    bool HasRun() const { return Done; }

private:
    struct TStep {
        std::string Label;
        std::function<void()> Action;
    };
    std::vector<TStep> Steps;
    bool Done = false;
};

} // namespace quillery
