// The main window's shut-down: named steps run once, in the order they were added, each traced
// under its label first; a second run does nothing. A check among them may call the shut-down
// off (the user chose to stay): the steps after it do not run and the sequence may run again.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace quillery {

enum class TShutDownResult { Finished, Cancelled, RanBefore };

class TShutDownSequence {
public:
    void Add(std::string label, std::function<void()> step);
    // A step whose false calls the shut-down off.
    void AddCheck(std::string label, std::function<bool()> check);
    // Runs the steps in order unless they ran to the end before.
    TShutDownResult Run();
    bool HasRun() const { return Done; }

private:
    struct TStep {
        std::string Label;
        std::function<void()> Action;
        std::function<bool()> Check;
    };
    std::vector<TStep> Steps;
    bool Done = false;
};

} // namespace quillery
