// Files for the engines. Nothing is buffered, so write in large pieces. Failures throw a CException.
#pragma once

#include "platform/handles.h"

#include <functional>
#include <span>
#include <string>
#include <string_view>

/// The size of the pieces in which the engines move data.
constexpr size_t kTransferSize = 1 << 20;

using PieceConsumer = std::function<void(std::span<const BYTE>)>;

inline std::span<const BYTE> AsBytes(std::string_view text)
{
    return {reinterpret_cast<const BYTE*>(text.data()), text.size()};
}

/// A file on a disk: a device, a pipe or a console is refused with ERROR_OPEN_FAILED, and nothing is read from it.
class CFile
{
public:
    enum Mode
    {
        kRead,   // others may go on writing, renaming or deleting the file
        kUpdate, // an existing file, to read and write
        kCreate  // a new or emptied file, to read and write
    };

    explicit CFile(const std::wstring& path, Mode mode = kRead);

    HANDLE Handle() const { return m_file.Get(); }
    ULONGLONG Size() const;
    void Seek(ULONGLONG offset);

    /// Reads on; answers less than the buffer holds only at the end of the file.
    size_t Read(std::span<BYTE> buffer);
    /// Fills the whole buffer, or fails with ERROR_HANDLE_EOF. Leaves the position behind what it read.
    void ReadAt(ULONGLONG offset, std::span<BYTE> buffer) const;

    void Write(std::span<const BYTE> bytes);
    void Truncate(ULONGLONG size);
    void Close() { m_file.Reset(); }

protected:
    explicit CFile(CHandle file) : m_file(std::move(file)) {}

    CHandle m_file;
};

/// A file that is written under a temporary name beside `path`. Without a Commit it vanishes, and whatever lies at
/// `path` stays as it was.
class CAtomicFile : public CFile
{
public:
    explicit CAtomicFile(const std::wstring& path);
    virtual ~CAtomicFile();

    /// Closes the file and gives it its name.
    virtual void Commit();

private:
    std::wstring m_path;
    std::wstring m_temporaryPath; // empty once committed
};

/// Fails with ERROR_FILE_TOO_LARGE for a file of more than `limit` bytes.
std::string ReadWholeFile(const std::wstring& path, size_t limit);
/// Through a CAtomicFile.
void WriteWholeFile(const std::wstring& path, std::string_view bytes);

/// Replaces a file at `to`.
void RenameFile(const std::wstring& from, const std::wstring& to);
/// A file that does not exist is no failure.
void RemoveFile(const std::wstring& path);
/// Makes the folders on the way too. Fails with ERROR_BAD_PATHNAME where a parent is no shorter than its child.
void CreateFolders(const std::wstring& path);

bool IsFile(const std::wstring& path);
bool IsFolder(const std::wstring& path);
/// Whether both paths lead to one existing file or folder, however they are spelled.
bool IsSameFile(const std::wstring& first, const std::wstring& second);
std::wstring AbsolutePath(const std::wstring& path);
/// Whether a path leads to a file or folder on a disk by its form, and not to a device, a pipe, a console or a whole
/// volume. Windows takes a device's name for the device, also with an extension: `C:\files\AUX.txt` is `\\.\AUX`.
bool IsOnDisk(const std::wstring& path);
/// Fails with ERROR_OPEN_FAILED where IsOnDisk does not hold.
void RequireOnDisk(const std::wstring& path);
/// Whether a path leads to a device, a pipe or a console: by its form, or behind a name on a disk, as a link can.
/// Only the latter is opened, and nothing is read from it.
bool IsDevice(const std::wstring& path);
/// Whether a folder on a disk can be made or is there: no folder on its way bears a device's name, and no file lies
/// in its place.
bool IsFolderOnDisk(const std::wstring& path);
/// The last step of a path.
std::wstring_view LeafName(std::wstring_view path);

/// Tells the path of each file and folder in a folder.
void ForEachInFolder(const std::wstring& folder, const std::function<void(std::wstring path, bool isFolder)>& visit);

/// An extension begins with its dot; its case does not matter.
bool HasExtension(const std::wstring& path, const wchar_t* extension);
std::wstring WithExtension(const std::wstring& path, const wchar_t* extension);
