// An environment variable set or removed for a scope, restored afterwards to what it was.
#pragma once

#include <optional>
#include <string>

namespace quillery::test_support {

class TScopedVariable {
public:
    // Sets the variable to the value, or removes it when there is none.
    TScopedVariable(std::string name, const std::optional<std::string>& value);
    ~TScopedVariable();
    TScopedVariable(const TScopedVariable&) = delete;
    TScopedVariable& operator=(const TScopedVariable&) = delete;

private:
    std::string Name;
    std::optional<std::string> Previous;
};

} // namespace quillery::test_support
