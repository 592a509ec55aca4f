/*
 * Describes files of the computer and reads them, holding each to the size its Source recorded.
 * CopySource lets a CSourceReader fill the free room of the transfer buffer directly, piece by
 * piece.
 */
#include "common/source.h"

#include "platform/exceptions.h"

#include <atomic>
#include <ctime>

namespace
{
constexpr uint64_t Join(DWORD high, DWORD low) { return uint64_t{high} << 32 | low; }
} // namespace

uint64_t Source::NextSerial()
{
    // Atomic, so that sources made on several threads at once still get different serials; the
    // first is 1.
    static constinit std::atomic<uint64_t> last = 0;
    return ++last;
}

formats::Node Describe(const std::wstring& path)
{
    RequireOnDisk(path);
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data))
    {
        // Kept now, because the calls in IsDevice may replace the last error.
        const HRESULT failure = LastErrorResult();
        if (IsDevice(path)) // which Wine does not describe
            ThrowWin32(ERROR_OPEN_FAILED);
        throw CException(failure);
    }
    formats::Node node;
    node.folder = data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY;
    node.hidden = data.dwFileAttributes & FILE_ATTRIBUTE_HIDDEN;
    node.modified =
        formats::TimeFromTicks(Join(data.ftLastWriteTime.dwHighDateTime, data.ftLastWriteTime.dwLowDateTime));
    node.size = node.folder ? 0 : Join(data.nFileSizeHigh, data.nFileSizeLow);
    return node;
}

formats::Time Now() { return _time64(nullptr); }

void RequireUnchanged(const Source& source)
{
    const formats::Node now = Describe(source.path);
    if (now.folder || now.size != source.size)
        ThrowWin32(ERROR_FILE_INVALID);
}

size_t CSourceReader::Read(std::span<BYTE> buffer)
{
    // Asking for one byte too many shows a file that has grown, and spares every file a query of its size.
    const size_t count = m_file.Read(buffer.first(std::min<uint64_t>(buffer.size(), m_nLeft + 1)));
    // With 5 bytes left and room for 8, 6 are asked for: 5 is right, 6 means grown, fewer means
    // shrunk.
    if (count != std::min<uint64_t>(buffer.size(), m_nLeft))
        ThrowWin32(ERROR_FILE_INVALID);
    m_nLeft -= count;
    return count;
}

// Does not flush: the tail stays in the output, so that the next source can share its piece.
void CopySource(const Source& source, CTransferBuffer& output)
{
    CSourceReader reader(source);
    for (bool more = true; more;)
    {
        const std::span<BYTE> room = output.Room();
        const size_t count = reader.Read(room);
        // A full piece may have been the last one. One more read then answers 0, and it also
        // notices growth.
        more = count == room.size();
        output.Filled(count);
    }
}
