// The files of the computer that a disc's content comes from. Failures throw a CException.
#pragma once

#include "common/transfer_buffer.h"
#include "formats/volume.h"

/// A file as it was when it was added. It never changes, so a project and its jobs share it.
struct Source
{
    std::wstring path;
    uint64_t size = 0;
    bool encrypted = false;
    uint64_t serial = NextSerial(); // tells the files of one burn apart

    static uint64_t NextSerial();
};

/// The date, the hidden attribute and the size of a file or folder of the computer. Fails like RequireOnDisk.
formats::Node Describe(const std::wstring& path);

formats::Time Now();

/// Fails for a source that has vanished, with ERROR_FILE_INVALID for one whose size has changed, and with
/// ERROR_OPEN_FAILED for a device, a pipe or a console.
void RequireUnchanged(const Source& source);

/// Reads a source from its start to its end, and fails like RequireUnchanged.
class CSourceReader
{
public:
    explicit CSourceReader(const Source& source) : m_file(source.path), m_nLeft(source.size) {}

    /// Answers less than the buffer holds only at the end.
    size_t Read(std::span<BYTE> buffer);

private:
    CFile m_file;
    uint64_t m_nLeft;
};

/// Puts out a source's bytes as they are, and fails like RequireUnchanged.
void CopySource(const Source& source, CTransferBuffer& output);
