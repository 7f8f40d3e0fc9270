// MakeShortcut.exe: writes a shell link file through the shell's link object, as Windows itself
// does, for the Wine suite's Start-menu fixture.
//   MakeShortcut <link file> <target> [arguments] [working folder]
#include <cstdio>
#include <objbase.h>
#include <shlobj.h>
#include <windows.h>

namespace {

// Releases a COM interface when the step that obtained it ends.
template <typename Interface> class ComPtr {
public:
    ComPtr() = default;
    // A copy would release the same reference a second time.
    ComPtr(const ComPtr&) = delete;
    ComPtr& operator=(const ComPtr&) = delete;
    ~ComPtr() {
        // Still null when the call that should have filled it failed.
        if (pointer_ != nullptr)
            pointer_->Release();
    }
    Interface* operator->() const { return pointer_; }
    Interface** out() { return &pointer_; }
    // For calls that hand out an interface as void**. The pointer should be null beforehand,
    // because a held one would be overwritten without its release.
    void** outVoid() { return reinterpret_cast<void**>(&pointer_); }

private:
    Interface* pointer_ = nullptr;
};

// Reports a failed step and returns true, so that callers can leave at once. Success codes other
// than S_OK pass as well.
bool failed(HRESULT result, const char* step) {
    if (SUCCEEDED(result))
        return false;
    std::fprintf(stderr, "MakeShortcut: %s failed (0x%08lx)\n", step,
                 static_cast<unsigned long>(result));
    return true;
}

// The setters change the link object in memory, and Save writes the file. Each early return
// releases the interfaces obtained so far.
int writeLink(const wchar_t* linkFile, const wchar_t* target, const wchar_t* arguments,
              const wchar_t* workingFolder) {
    ComPtr<IShellLinkW> link;
    if (failed(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                link.outVoid()),
               "CoCreateInstance(CLSID_ShellLink)"))
        return 1;
    if (failed(link->SetPath(target), "IShellLinkW::SetPath"))
        return 1;
    if (failed(link->SetArguments(arguments), "IShellLinkW::SetArguments"))
        return 1;
    if (failed(link->SetWorkingDirectory(workingFolder), "IShellLinkW::SetWorkingDirectory"))
        return 1;
    ComPtr<IPersistFile> file;
    if (failed(link->QueryInterface(IID_IPersistFile, file.outVoid()), "QueryInterface"))
        return 1;
    if (failed(file->Save(linkFile, TRUE), "IPersistFile::Save"))
        return 1;
    return 0;
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    // argc counts the program name too, so two to four arguments are accepted. Status 2 marks
    // wrong usage, 1 a failed step.
    if (argc < 3 || argc > 5) {
        std::fprintf(stderr, "usage: MakeShortcut <link file> <target> [arguments] "
                             "[working folder]\n");
        return 2;
    }
    if (failed(CoInitialize(nullptr), "CoInitialize"))
        return 1;
    // The interfaces live inside writeLink, so they are released before CoUninitialize closes COM.
    const int status =
        writeLink(argv[1], argv[2], argc > 3 ? argv[3] : L"", argc > 4 ? argv[4] : L"");
    CoUninitialize();
    return status;
}
