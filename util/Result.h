// What an operation that can fail gives back: its value, or the error that stopped it (the
// system's or the module's error number and a one-line text). Errors travel as results between
// modules, never as exceptions.
#pragma once

#include <string>
#include <utility>
#include <variant>

namespace quillery {

struct TError {
    int Code = 0;     // the error number; 0 where only the text says what went wrong
    std::string Text; // single line, ready for a message or a log
};

template <class T> class Result {
public:
    Result(T value) : State(std::move(value)) {}
    Result(TError error) : State(std::move(error)) {}

    bool Ok() const { return State.index() == 0; }
    explicit operator bool() const { return Ok(); }

    // Only on success.
    T& Value() { return std::get<0>(State); }
    const T& Value() const { return std::get<0>(State); }
    // Only on failure.
    const TError& Error() const { return std::get<1>(State); }

private:
    std::variant<T, TError> State;
};

template <> class Result<void> {
public:
    Result() = default;
    Result(TError error) : Failure(std::move(error)), Failed(true) {}

    bool Ok() const { return !Failed; }
    explicit operator bool() const { return Ok(); }
    const TError& Error() const { return Failure; }

private:
    TError Failure;
    bool Failed = false;
};

} // namespace quillery
