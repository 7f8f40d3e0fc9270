/*
 * Saves a variable's value before changing it and puts it back on destruction; a variable that was
 * unset is kept as no value, so restoring removes it again instead of leaving it empty.
 */
#include "support/Environment.h"

#include <cstdlib>
#include <utility>

namespace quillery::test_support {

namespace {

void Assign(const std::string& name, const std::optional<std::string>& value) {
    if (value)
        ::setenv(name.c_str(), value->c_str(), 1);
    else
        ::unsetenv(name.c_str());
}

} // namespace

TScopedVariable::TScopedVariable(std::string name, const std::optional<std::string>& value)
    : Name(std::move(name)) {
    if (const char* current = std::getenv(Name.c_str()))
        Previous = current;
    Assign(Name, value);
}

TScopedVariable::~TScopedVariable() {
    Assign(Name, Previous);
}

} // namespace quillery::test_support
