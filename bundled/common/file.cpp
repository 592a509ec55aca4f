/*
 * Opens, reads, writes and replaces files through Win32, and judges where paths lead. A path is
 * first judged by its form: AbsolutePath resolves it, and DiskRootLength measures the part that
 * names a disk, with 0 for anything else. CFile opens only what passes, and then asks the handle
 * for its type as well. CAtomicFile writes to a temporary neighbour of its target, which Commit
 * renames over the target and the destructor deletes if no Commit succeeded.
 */
#include "common/file.h"

#include "platform/exceptions.h"
#include "platform/text.h"

#include <optional>
#include <tuple>

namespace
{
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// Does not throw. Callers test the handle and read GetLastError at once, before another call can
// change it.
CHandle Open(const std::wstring& path, DWORD access, DWORD sharing, DWORD disposition, DWORD flags = 0)
{
    return CHandle(CreateFileW(path.c_str(), access, sharing, nullptr, disposition, flags, nullptr));
}

// Others may read the file meanwhile, but neither write, rename nor delete it. This holds for its
// owner too, who must close it before a rename.
CHandle OpenToWrite(const std::wstring& path, DWORD disposition)
{
    return Open(path, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, disposition);
}

// Volume serial number and file index together tell files apart. Access 0 asks for no data, and
// the backup flag is what lets a folder be opened.
std::optional<std::tuple<DWORD, DWORD, DWORD>> Identity(const std::wstring& path)
{
    const CHandle file = Open(path, 0, kShareAll, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS);
    BY_HANDLE_FILE_INFORMATION info;
    if (!file || !GetFileInformationByHandle(file.Get(), &info))
        return std::nullopt;
    return std::tuple(info.dwVolumeSerialNumber, info.nFileIndexHigh, info.nFileIndexLow);
}

std::wstring ParentOf(const std::wstring& absolutePath) { return absolutePath.substr(0, absolutePath.rfind(L'\\')); }

// The length up to the last dot of the last name, or of the whole path if that name has none: 8
// for `C:\a.b\c.txt`, 11 for `C:\a.b\file`, whose only dot belongs to a folder.
size_t StemLength(std::wstring_view path)
{
    const std::wstring_view name = LeafName(path);
    return path.size() - name.size() + std::min(name.rfind(L'.'), name.size());
}

bool StartsWithNoCase(std::wstring_view text, std::wstring_view start)
{
    return text.size() >= start.size() && _wcsnicmp(text.data(), start.data(), start.size()) == 0;
}

/// The end of the server and share names of `\\server\share\`, whose start is at `from`; 0 without both.
size_t ShareEnd(std::wstring_view path, size_t from)
{
    const size_t server = path.find(L'\\', from);
    // Refuses an empty server name, a missing share and an empty share name. `\\server\` gives 0,
    // while `\\server\share\x` gives 14, the position of the backslash after the share.
    if (server == from || server == path.npos || server + 1 == path.size() || path[server + 1] == L'\\')
        return 0;
    return std::min(path.find(L'\\', server + 1), path.size());
}

/// How much of an absolute path names its disk: `C:\`, `\\server\share` or one of their forms under `\\?\` and
/// `\\.\`. 0 for a path that leads elsewhere: to a device, a pipe, a console or a whole volume.
size_t DiskRootLength(std::wstring_view path)
{
    const bool local = path.starts_with(LR"(\\?\)") || path.starts_with(LR"(\\.\)");
    const size_t start = local ? 4 : 0;
    const std::wstring_view rest = path.substr(start);
    // `C:\` gives 3 and `\\?\C:\` gives 7. The backslash is required, since `\\.\C:` without it is
    // the whole volume.
    if (rest.size() >= 3 && iswalpha(rest[0]) && rest[1] == L':' && rest[2] == L'\\')
        return start + 3;
    if (!local && path.starts_with(LR"(\\)"))
        return ShareEnd(path, 2);
    if (local && StartsWithNoCase(rest, L"UNC\\"))
        return ShareEnd(path, start + 4);
    // Here too the backslash after the brace must be there, and it counts as part of the root.
    if (const size_t end = rest.find(L"}\\"); local && StartsWithNoCase(rest, L"Volume{") && end != rest.npos)
        return start + end + 2;
    return 0;
}

/// For a device that hides behind a name on a disk.
void RequireDiskFile(const CHandle& file)
{
    if (GetFileType(file.Get()) != FILE_TYPE_DISK)
        ThrowWin32(ERROR_OPEN_FAILED);
}

/// A device, a pipe or a console is never opened: a read of it may wait for ever, or never end.
CHandle OpenOnDisk(const std::wstring& path, CFile::Mode mode)
{
    RequireOnDisk(path);
    CHandle file = mode == CFile::kRead ? Open(path, GENERIC_READ, kShareAll, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN)
                                        : OpenToWrite(path, mode == CFile::kCreate ? CREATE_ALWAYS : OPEN_EXISTING);
    if (!file)
        ThrowLastError();
    RequireDiskFile(file);
    return file;
}
} // namespace

CFile::CFile(const std::wstring& path, Mode mode) : m_file(OpenOnDisk(path, mode)) {}

ULONGLONG CFile::Size() const
{
    LARGE_INTEGER size;
    if (!GetFileSizeEx(Handle(), &size))
        ThrowLastError();
    return size.QuadPart;
}

void CFile::Seek(ULONGLONG offset)
{
    if (!SetFilePointerEx(Handle(), {.QuadPart = static_cast<LONGLONG>(offset)}, nullptr, FILE_BEGIN))
        ThrowLastError();
}

size_t CFile::Read(std::span<BYTE> buffer)
{
    DWORD count;
    if (!ReadFile(Handle(), buffer.data(), buffer.size(), &count, nullptr))
        ThrowLastError();
    return count;
}

void CFile::ReadAt(ULONGLONG offset, std::span<BYTE> buffer) const
{
    // On a synchronous handle the OVERLAPPED only supplies the offset, in two halves: 0x140000000
    // becomes OffsetHigh 1 and Offset 0x40000000.
    OVERLAPPED position{};
    position.Offset = static_cast<DWORD>(offset);
    position.OffsetHigh = offset >> 32;
    DWORD count = 0;
    // An empty buffer skips the read and passes the check below with 0 of 0 bytes, so an empty
    // file can be read whole.
    if (!buffer.empty() && !ReadFile(Handle(), buffer.data(), buffer.size(), &count, &position))
        ThrowLastError();
    if (count != buffer.size())
        ThrowWin32(ERROR_HANDLE_EOF);
}

void CFile::Write(std::span<const BYTE> bytes)
{
    DWORD count;
    if (!WriteFile(Handle(), bytes.data(), bytes.size(), &count, nullptr))
        ThrowLastError();
    if (count != bytes.size())
        ThrowWin32(ERROR_DISK_FULL);
}

void CFile::Truncate(ULONGLONG size)
{
    // SetEndOfFile acts at the file pointer, so this also moves the position, and a size beyond
    // the end makes the file grow.
    Seek(size);
    if (!SetEndOfFile(Handle()))
        ThrowLastError();
}

// The base starts without a file, and the loop opens it. An absolute path keeps the target the
// same if the current folder changes before Commit.
CAtomicFile::CAtomicFile(const std::wstring& path) : CFile(CHandle()), m_path(AbsolutePath(path))
{
    if (IsFolder(m_path))
        ThrowWin32(ERROR_ACCESS_DENIED);
    if (IsDevice(m_path)) // which the rename would replace
        ThrowWin32(ERROR_OPEN_FAILED);
    // A short name of its own, because the target's name may leave no room for an ending.
    for (DWORD number = GetCurrentThreadId(); !m_file; ++number)
    {
        m_temporaryPath = ParentOf(m_path) + Format(L"\\~%x.tmp", number);
        m_file = OpenToWrite(m_temporaryPath, CREATE_NEW);
        // A taken name leads to the next number; any other error ends the search. The destructor
        // does not run when a constructor throws, so a file of somebody else's under the last name
        // tried is not deleted.
        if (!m_file && GetLastError() != ERROR_FILE_EXISTS)
            ThrowLastError();
    }
}

CAtomicFile::~CAtomicFile()
{
    Close();
    if (!m_temporaryPath.empty())
        DeleteFileW(m_temporaryPath.c_str());
}

void CAtomicFile::Commit()
{
    // The rename needs the handle closed. If it fails, the temporary path is still set, and the
    // destructor removes the file.
    Close();
    RenameFile(m_temporaryPath, m_path);
    // The name is free for others from here on, so the destructor must no longer delete what bears
    // it.
    m_temporaryPath.clear();
}

std::string ReadWholeFile(const std::wstring& path, size_t limit)
{
    const CFile file(path);
    // The size is taken once and checked before memory is allocated. A file that grows afterwards
    // is read up to this size; one that shrinks fails with ERROR_HANDLE_EOF.
    const ULONGLONG size = file.Size();
    if (size > limit)
        ThrowWin32(ERROR_FILE_TOO_LARGE);
    std::string bytes(size, '\0');
    file.ReadAt(0, {reinterpret_cast<BYTE*>(bytes.data()), bytes.size()});
    return bytes;
}

void WriteWholeFile(const std::wstring& path, std::string_view bytes)
{
    CAtomicFile file(path);
    file.Write(AsBytes(bytes));
    file.Commit();
}

void RenameFile(const std::wstring& from, const std::wstring& to)
{
    // Without MOVEFILE_COPY_ALLOWED, a move of a file to another volume fails instead of becoming
    // a copy.
    if (!MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING))
        ThrowLastError();
}

void RemoveFile(const std::wstring& path)
{
    if (!DeleteFileW(path.c_str()) && GetLastError() != ERROR_FILE_NOT_FOUND && GetLastError() != ERROR_PATH_NOT_FOUND)
        ThrowLastError();
}

void CreateFolders(const std::wstring& path)
{
    if (IsFolder(path))
        return;
    const std::wstring folder = AbsolutePath(path);
    if (const std::wstring parent = ParentOf(folder); parent.find(L'\\') != parent.npos)
    {
        // Windows makes a device's path of a name such as AUX, and the parent of `\\.\` is `\\.\` again.
        if (AbsolutePath(parent).size() >= folder.size())
            ThrowWin32(ERROR_BAD_PATHNAME);
        // For `C:\a\b` this makes `C:\a` first, whose own parent `C:` has no backslash and so ends
        // the recursion.
        CreateFolders(parent);
    }
    if (CreateDirectoryW(folder.c_str(), nullptr))
        return;
    // Kept before IsFolder, whose call can overwrite the last error.
    const HRESULT failure = LastErrorResult();
    if (!IsFolder(folder)) // someone else may have been faster
        throw CException(failure);
}

bool IsFile(const std::wstring& path)
{
    // INVALID_FILE_ATTRIBUTES has the folder bit too.
    return !(GetFileAttributesW(path.c_str()) & FILE_ATTRIBUTE_DIRECTORY);
}

bool IsFolder(const std::wstring& path)
{
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool IsSameFile(const std::wstring& first, const std::wstring& second)
{
    const auto identity = Identity(first);
    // The first test matters: two paths that cannot be opened both give nullopt, and these would
    // compare equal.
    return identity && identity == Identity(second);
}

std::wstring AbsolutePath(const std::wstring& path)
{
    // Asked for the size, Windows counts the terminating null; on success it does not. For `C:\a`
    // that is 5, then 4. A second answer that is no smaller than the buffer means that the path
    // has grown in between.
    std::wstring full(GetFullPathNameW(path.c_str(), 0, nullptr, nullptr), L'\0');
    const DWORD length = GetFullPathNameW(path.c_str(), full.size(), full.data(), nullptr);
    if (length == 0 || length >= full.size())
        ThrowWin32(ERROR_INVALID_NAME);
    full.resize(length);
    return full;
}

bool IsOnDisk(const std::wstring& path) { return !path.empty() && DiskRootLength(AbsolutePath(path)) > 0; }

void RequireOnDisk(const std::wstring& path)
{
    // An empty path is left to fail as a missing file does.
    if (!path.empty() && !IsOnDisk(path))
        ThrowWin32(ERROR_OPEN_FAILED);
}

bool IsDevice(const std::wstring& path)
{
    if (!path.empty() && !IsOnDisk(path))
        return true;
    const CHandle file = Open(path, 0, kShareAll, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS);
    return file && GetFileType(file.Get()) != FILE_TYPE_DISK;
}

bool IsFolderOnDisk(const std::wstring& path)
{
    std::wstring folder = AbsolutePath(path);
    const size_t root = DiskRootLength(folder);
    if (root == 0)
        return false;
    // Drops trailing backslashes but never cuts into the root: `C:\a\` becomes `C:\a`, and `C:\`
    // stays.
    folder.erase(std::max(root, folder.find_last_not_of(L'\\') + 1));
    // Windows takes a device's name for the device wherever it stands, so no folder on the way may bear one.
    for (size_t end = folder.find(L'\\', root);; end = folder.find(L'\\', end + 1))
    {
        // Tests each prefix in turn: for `C:\a\b` first `C:\a`, then, with end at npos, the whole
        // path.
        if (!IsOnDisk(folder.substr(0, end)))
            return false;
        if (end == folder.npos)
            return !IsFile(folder);
    }
}

// Without a separator, npos + 1 wraps to 0 and the whole path is the name. A path that ends in a
// separator gives an empty one.
std::wstring_view LeafName(std::wstring_view path) { return path.substr(path.find_last_of(L"\\/") + 1); }

void ForEachInFolder(const std::wstring& folder, const std::function<void(std::wstring path, bool isFolder)>& visit)
{
    WIN32_FIND_DATAW found;
    const CFindHandle search(FindFirstFileW(JoinPath(folder, L"*").c_str(), &found));
    if (!search)
        ThrowLastError();
    do
    {
        if (const std::wstring_view name = found.cFileName; name != L"." && name != L"..")
            visit(JoinPath(folder, name), found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
    } while (FindNextFileW(search.Get(), &found));
    // FindNextFileW answers FALSE at the end and on failure alike; only the last error tells them
    // apart.
    if (GetLastError() != ERROR_NO_MORE_FILES)
        ThrowLastError();
}

bool HasExtension(const std::wstring& path, const wchar_t* extension)
{
    // Points at the last dot, or at the terminating null when there is none, so `a.tar.gz` has the
    // extension `.gz`.
    return _wcsicmp(path.c_str() + StemLength(path), extension) == 0;
}

std::wstring WithExtension(const std::wstring& path, const wchar_t* extension)
{
    return path.substr(0, StemLength(path)) + extension;
}
