// Handles of the system that close when their object goes, by the close function of their kind:
// open devices and process tokens (CloseHandle), folder listings (FindClose).
#pragma once

#include "engine/platform/win32/Win32Api.h"

#include <utility>

namespace quillery {

template <BOOL(WINAPI* Close)(HANDLE)> class THandle {
public:
    THandle() = default;
    explicit THandle(HANDLE handle) : Handle(handle) {}
    THandle(THandle&& other) noexcept : Handle(std::exchange(other.Handle, INVALID_HANDLE_VALUE)) {}
    THandle& operator=(THandle&& other) noexcept {
        if (this != &other) {
            Reset();
            Handle = std::exchange(other.Handle, INVALID_HANDLE_VALUE);
        }
        return *this;
    }
    THandle(const THandle&) = delete;
    THandle& operator=(const THandle&) = delete;
    ~THandle() { Reset(); }

    // The system gives either null or INVALID_HANDLE_VALUE for no handle, by function.
    explicit operator bool() const { return Handle != INVALID_HANDLE_VALUE && Handle != nullptr; }
    HANDLE Get() const { return Handle; }

private:
    void Reset() {
        if (*this)
            Close(Handle);
        Handle = INVALID_HANDLE_VALUE;
    }

    HANDLE Handle = INVALID_HANDLE_VALUE;
};

using TSystemHandle = THandle<::CloseHandle>;
using TFindHandle = THandle<::FindClose>;

} // namespace quillery
