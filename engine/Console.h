// Where the agent's messages go: plain lines, and indented lines for progress and errors.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace quillery {

class TConsole {
public:
    virtual ~TConsole() = default;
    // Writes the text as it stands, line ends included.
    virtual void Write(std::string_view text) = 0;
    void Line(std::string_view text) {
        Write(text);
        Write("\n");
    }
    // Two blanks, then the text.
    void Indented(std::string_view text) {
        Write("  ");
        Line(text);
    }
};

// Collects everything written; for tests and for callers that show the text elsewhere.
class TStringConsole : public TConsole {
public:
    void Write(std::string_view text) override { Text.append(text); }
    std::string Text;
};

// Receives the text of each collection step.
using TProgress = std::function<void(const std::string&)>;

} // namespace quillery
