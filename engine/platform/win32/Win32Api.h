// The Windows API for the win32 backend: the system headers with the function-name macros that
// would rename the machine interface's own methods (GetVersionEx, EnumPrinters, ...) and the
// platform layer's functions (ReadTimeStampCounter) undone.
#pragma once

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif

#include <windows.h>
#include <winsock2.h>

#undef GetVersionEx
#undef EnumPrinters
#undef EnumDisplayDevices
#undef EnumDisplaySettings
#undef ReadTimeStampCounter
