// The Windows machine's file version resources, read through the system's version functions.
#include "engine/platform/win32/Win32Machine.h"

#include "engine/platform/win32/Win32Api.h"
#include "engine/platform/win32/Win32ErrorMode.h"

#include <cstring>
#include <vector>

namespace quillery {

namespace {

// The version block of a file given by path or by a system file's name; empty when it has none.
std::vector<char> LoadVersionBlock(const std::string& file) {
    const TQuietErrorMode quiet;
    DWORD ignored = 0;
    const DWORD size = ::GetFileVersionInfoSizeA(file.c_str(), &ignored);
    if (size == 0)
        return {};
    std::vector<char> block(size);
    if (!::GetFileVersionInfoA(file.c_str(), 0, size, block.data()))
        return {};
    return block;
}

// A sub-block's value as a pointer into the block and the bytes up to the block's end.
struct TValue {
    const char* Data = nullptr;
    UINT Length = 0;
    std::size_t Available = 0;
};

std::optional<TValue> QueryValue(const std::vector<char>& block, const std::string& subBlock) {
    void* data = nullptr;
    UINT length = 0;
    if (block.empty() || !::VerQueryValueA(block.data(), subBlock.c_str(), &data, &length) ||
        data == nullptr)
        return std::nullopt;
    const char* at = static_cast<const char*>(data);
    const char* end = block.data() + block.size();
    if (at < block.data() || at >= end)
        return TValue{at, length, length};
    return TValue{at, length, static_cast<std::size_t>(end - at)};
}

// The names of a sub-block path, empty pieces dropped.
std::vector<std::string> PathNames(const std::string& subBlock) {
    std::vector<std::string> names;
    std::string name;
    for (const char c : subBlock + '\\') {
        if (c != '\\') {
            name += c;
        } else if (!name.empty()) {
            names.push_back(name);
            name.clear();
        }
    }
    return names;
}

// The values of the string tables ("\StringFileInfo\<table>\<name>") are texts.
bool IsStringValue(const std::string& subBlock) {
    const std::vector<std::string> names = PathNames(subBlock);
    return names.size() == 3 && ::lstrcmpiA(names[0].c_str(), "StringFileInfo") == 0;
}

} // namespace

std::optional<TFileVersion> TWin32Machine::FileVersion(const std::string& path) {
    const std::vector<char> block = LoadVersionBlock(path);
    const std::optional<TValue> root = QueryValue(block, "\\");
    if (!root || root->Length < sizeof(VS_FIXEDFILEINFO) ||
        root->Available < sizeof(VS_FIXEDFILEINFO))
        return std::nullopt;
    VS_FIXEDFILEINFO fixed{};
    std::memcpy(&fixed, root->Data, sizeof fixed);
    return TFileVersion{fixed.dwProductVersionMS, fixed.dwProductVersionLS};
}

// A text is given up to its terminator, which follows when the system counts it; the count may
// be in characters rather than bytes, so the text is measured by its terminator instead.
std::optional<std::string> TWin32Machine::QueryFileVersionValue(const std::string& file,
                                                                const std::string& subBlock) {
    const std::vector<char> block = LoadVersionBlock(file);
    const std::optional<TValue> value = QueryValue(block, subBlock);
    if (!value)
        return std::nullopt;
    if (!IsStringValue(subBlock)) {
        const std::size_t length =
            value->Length < value->Available ? value->Length : value->Available;
        return std::string(value->Data, length);
    }
    if (value->Length == 0)
        return std::string();
    const std::size_t length = ::strnlen(value->Data, value->Available);
    std::string text(value->Data, length);
    if (value->Length > length && length < value->Available)
        text += '\0';
    return text;
}

} // namespace quillery
