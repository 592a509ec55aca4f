#include "support/files.h"

#include "platform/handles.h"
#include "platform/text.h"

#include <random>
#include <stdexcept>

namespace
{
void Require(bool done, const char* action, const std::wstring& path)
{
    if (!done)
        throw std::runtime_error(Format("cannot %s %s: error %u", action, ToAnsi(path).c_str(), GetLastError()));
}

CHandle Open(const std::wstring& path, DWORD access, DWORD disposition)
{
    CHandle file(CreateFileW(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                             disposition, 0, nullptr));
    Require(bool(file), "open", path);
    return file;
}

void MakeParent(const std::wstring& path)
{
    if (const size_t separator = path.find_last_of(L"\\/"); separator != path.npos)
        MakeFolders(path.substr(0, separator));
}
} // namespace

void WriteBytes(const std::wstring& path, std::string_view bytes)
{
    MakeParent(path);
    DWORD written;
    Require(WriteFile(Open(path, GENERIC_WRITE, CREATE_ALWAYS).Get(), bytes.data(), bytes.size(), &written, nullptr),
            "write", path);
}

std::string ReadBytes(const std::wstring& path)
{
    const CHandle file = Open(path, GENERIC_READ, OPEN_EXISTING);
    std::string bytes(GetFileSize(file.Get(), nullptr), '\0');
    DWORD read;
    Require(ReadFile(file.Get(), bytes.data(), bytes.size(), &read, nullptr), "read", path);
    return bytes;
}

void MakeFolders(const std::wstring& path)
{
    if (Exists(path))
        return;
    MakeParent(path);
    Require(CreateDirectoryW(path.c_str(), nullptr) || Exists(path), "create", path);
}

bool Exists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

std::wstring FullPath(const std::wstring& path)
{
    std::wstring full(GetFullPathNameW(path.c_str(), 0, nullptr, nullptr), L'\0');
    full.resize(GetFullPathNameW(path.c_str(), full.size(), full.data(), nullptr));
    return full;
}

std::string Noise(size_t size, unsigned seed)
{
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (size_t at = 0; at < size; at += sizeof(uint32_t))
    {
        const uint32_t word = random();
        memcpy(&bytes[at], &word, std::min(sizeof word, size - at));
    }
    return bytes;
}
