// Keeps the system from showing its own error dialogs (a "no disk" box for an empty removable
// drive, a missing-component box for a library) while a query runs; the earlier mode returns
// at the end of the scope.
#pragma once

#include "engine/platform/win32/Win32Api.h"

namespace quillery {

class TQuietErrorMode {
public:
    TQuietErrorMode() : Previous(::SetErrorMode(0)) {
        ::SetErrorMode(Previous | SEM_FAILCRITICALERRORS);
    }
    TQuietErrorMode(const TQuietErrorMode&) = delete;
    TQuietErrorMode& operator=(const TQuietErrorMode&) = delete;
    ~TQuietErrorMode() { ::SetErrorMode(Previous); }

private:
    UINT Previous;
};

} // namespace quillery
