// Owner-only files on the Windows API: a protected access list that grants the current user
// alone, so nothing inherited from the folder lets anyone else in.
#include "engine/platform/io/OwnerOnlyFile.h"

#include "engine/platform/io/win32/Win32SystemError.h"
#include "engine/platform/win32/Win32Api.h"
#include "engine/platform/win32/Win32Handle.h"

#include <aclapi.h>
#include <sddl.h>

#include <string>
#include <vector>

namespace quillery {

namespace {

// The security identifier of the user this process runs as, in the token's own buffer.
class TCurrentUser {
public:
    TCurrentUser() {
        HANDLE opened = nullptr;
        if (!::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, &opened))
            return;
        const TSystemHandle token(opened);
        DWORD size = 0;
        ::GetTokenInformation(token.Get(), TokenUser, nullptr, 0, &size);
        Buffer.resize(size);
        if (size == 0 || !::GetTokenInformation(token.Get(), TokenUser, Buffer.data(), size, &size))
            Buffer.clear();
    }

    PSID Sid() const {
        return Buffer.empty() ? nullptr
                              : reinterpret_cast<const TOKEN_USER*>(Buffer.data())->User.Sid;
    }

private:
    std::vector<unsigned char> Buffer;
};

// Frees memory the security functions allocated.
class TLocalMemory {
public:
    TLocalMemory() = default;
    TLocalMemory(const TLocalMemory&) = delete;
    TLocalMemory& operator=(const TLocalMemory&) = delete;
    ~TLocalMemory() {
        if (Memory != nullptr)
            ::LocalFree(Memory);
    }

    HLOCAL Memory = nullptr;
};

// "D:P(A;;FA;;;<user>)": a protected access list with one entry, full access for the user.
bool OwnerOnlyDescriptor(TLocalMemory& descriptor) {
    const TCurrentUser user;
    if (user.Sid() == nullptr)
        return false;
    TLocalMemory text;
    char* sid = nullptr;
    if (!::ConvertSidToStringSidA(user.Sid(), &sid))
        return false;
    text.Memory = sid;
    const std::string rule = std::string("D:P(A;;FA;;;") + sid + ")";
    PSECURITY_DESCRIPTOR made = nullptr;
    if (!::ConvertStringSecurityDescriptorToSecurityDescriptorA(rule.c_str(), SDDL_REVISION_1,
                                                                &made, nullptr))
        return false;
    descriptor.Memory = made;
    return true;
}

} // namespace

Result<TFile> CreateOwnerOnlyFile(const std::string& path) {
    ::DeleteFileA(path.c_str());
    TLocalMemory descriptor;
    if (!OwnerOnlyDescriptor(descriptor))
        return SystemError("make an owner-only access list for " + path);
    SECURITY_ATTRIBUTES attributes{};
    attributes.nLength = sizeof attributes;
    attributes.lpSecurityDescriptor = descriptor.Memory;
    const HANDLE file = ::CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &attributes,
                                      CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return SystemError("create " + path);
    return TFile(reinterpret_cast<TFile::THandle>(file));
}

bool IsOwnerOnlyFile(const std::string& path) {
    const DWORD attributes = ::GetFileAttributesA(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY))
        return false;
    const TCurrentUser user;
    if (user.Sid() == nullptr)
        return false;
    PACL list = nullptr;
    TLocalMemory descriptor;
    PSECURITY_DESCRIPTOR made = nullptr;
    if (::GetNamedSecurityInfoA(path.c_str(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr,
                                nullptr, &list, nullptr, &made) != ERROR_SUCCESS)
        return false;
    descriptor.Memory = made;
    // No access list at all lets everyone in.
    if (list == nullptr)
        return false;
    for (DWORD index = 0; index < list->AceCount; ++index) {
        void* entry = nullptr;
        if (!::GetAce(list, index, &entry))
            return false;
        const auto* header = static_cast<const ACE_HEADER*>(entry);
        if (header->AceType == ACCESS_DENIED_ACE_TYPE)
            continue;
        if (header->AceType != ACCESS_ALLOWED_ACE_TYPE)
            return false;
        // The system account reads every file whatever the list says, as root does elsewhere.
        const auto* allowed = static_cast<ACCESS_ALLOWED_ACE*>(entry);
        PSID sid = const_cast<DWORD*>(&allowed->SidStart);
        if (!::EqualSid(sid, user.Sid()) && !::IsWellKnownSid(sid, WinLocalSystemSid))
            return false;
    }
    return true;
}

} // namespace quillery
