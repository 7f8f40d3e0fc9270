#include "engine/platform/win32/Win32Registry.h"

#include "engine/platform/win32/Win32Api.h"

namespace quillery {

namespace {

HKEY RootKey(TRegRoot root) {
    switch (root) {
    case TRegRoot::LocalMachine:
        return HKEY_LOCAL_MACHINE;
    case TRegRoot::CurrentUser:
        return HKEY_CURRENT_USER;
    case TRegRoot::ClassesRoot:
        return HKEY_CLASSES_ROOT;
    case TRegRoot::Users:
        return HKEY_USERS;
    case TRegRoot::CurrentConfig:
        return HKEY_CURRENT_CONFIG;
    }
    return nullptr;
}

// The key path as the system takes it: leading, repeated and trailing backslashes dropped, so
// that every path the engine may write names the same key as in the in-memory registry.
std::string SystemPath(const std::string& key) {
    std::string path;
    for (std::size_t at = 0; at < key.size(); ++at) {
        if (key[at] != '\\')
            path += key[at];
        else if (!path.empty() && path.back() != '\\')
            path += '\\';
    }
    if (!path.empty() && path.back() == '\\')
        path.pop_back();
    return path;
}

bool IsText(DWORD type) {
    return type == REG_SZ || type == REG_EXPAND_SZ || type == REG_MULTI_SZ;
}

// A key opened for reading, closed at the end of its scope.
class TOpenKey {
public:
    TOpenKey(TRegRoot root, const std::string& key) {
        const HKEY parent = RootKey(root);
        if (parent == nullptr ||
            ::RegOpenKeyExA(parent, SystemPath(key).c_str(), 0, KEY_READ, &Handle) != ERROR_SUCCESS)
            Handle = nullptr;
    }
    TOpenKey(const TOpenKey&) = delete;
    TOpenKey& operator=(const TOpenKey&) = delete;
    ~TOpenKey() {
        if (Handle != nullptr)
            ::RegCloseKey(Handle);
    }

    explicit operator bool() const { return Handle != nullptr; }
    HKEY Get() const { return Handle; }

private:
    HKEY Handle = nullptr;
};

} // namespace

bool TWin32Registry::KeyExists(TRegRoot root, const std::string& key) const {
    return static_cast<bool>(TOpenKey(root, key));
}

std::vector<std::string> TWin32Registry::SubKeys(TRegRoot root, const std::string& key) const {
    std::vector<std::string> names;
    const TOpenKey opened(root, key);
    if (!opened)
        return names;
    // Key names are at most 255 characters; in a multi-byte code page that may take more bytes.
    std::string name(512, '\0');
    for (DWORD index = 0;;) {
        DWORD length = static_cast<DWORD>(name.size());
        const LONG status = ::RegEnumKeyExA(opened.Get(), index, name.data(), &length, nullptr,
                                            nullptr, nullptr, nullptr);
        if (status == ERROR_MORE_DATA) {
            name.resize(name.size() * 2);
            continue;
        }
        if (status != ERROR_SUCCESS)
            break;
        names.emplace_back(name.data(), length);
        ++index;
    }
    return names;
}

std::optional<TRegValue> TWin32Registry::Value(TRegRoot root, const std::string& key,
                                               const std::string& name) const {
    const TOpenKey opened(root, key);
    if (!opened)
        return std::nullopt;
    DWORD type = REG_NONE;
    DWORD size = 0;
    if (::RegQueryValueExA(opened.Get(), name.c_str(), nullptr, &type, nullptr, &size) !=
        ERROR_SUCCESS)
        return std::nullopt;
    std::string data;
    // The value may grow between the two calls; ask again with the size the system names.
    for (;;) {
        data.resize(size);
        DWORD got = size;
        const LONG status = ::RegQueryValueExA(opened.Get(), name.c_str(), nullptr, &type,
                                               reinterpret_cast<BYTE*>(data.data()), &got);
        if (status == ERROR_MORE_DATA && got > size) {
            size = got;
            continue;
        }
        if (status != ERROR_SUCCESS)
            return std::nullopt;
        data.resize(got);
        break;
    }
    // Texts are held without terminators; a multi-string keeps the zero bytes between its items.
    if (IsText(type))
        while (!data.empty() && data.back() == '\0')
            data.pop_back();
    return TRegValue{static_cast<TRegType>(type), std::move(data)};
}

} // namespace quillery
