// Optional system functions: a library found among the loaded modules or loaded, and a
// function of it bound by name.
#pragma once

#include "engine/platform/win32/Win32Api.h"
#include "engine/platform/win32/Win32ErrorMode.h"

#include <string>

namespace quillery {

// The library stays loaded for the life of the process, as the functions bound from it expect.
// Only the system folder's copy is loaded: the agent often runs from a shared folder, where a
// planted file of the same name would otherwise be found first and run.
inline HMODULE FindLibrary(const std::string& library) {
    if (const HMODULE loaded = ::GetModuleHandleA(library.c_str()))
        return loaded;
    char folder[MAX_PATH];
    const UINT length = ::GetSystemDirectoryA(folder, MAX_PATH);
    if (length == 0 || length >= MAX_PATH)
        return nullptr;
    const std::string path = std::string(folder, length) + "\\" + library;
    const TQuietErrorMode quiet;
    return ::LoadLibraryA(path.c_str());
}

// The function as a pointer of its own signature; null when the library lacks it.
template <typename Function> Function BindFunction(HMODULE library, const char* name) {
    if (library == nullptr)
        return nullptr;
    // Through the generic function pointer type, which any function pointer converts to.
    return reinterpret_cast<Function>(
        reinterpret_cast<void (*)()>(::GetProcAddress(library, name)));
}

} // namespace quillery
