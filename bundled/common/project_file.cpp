/*
 * Stores project fields as one flat run of bytes behind a 24-byte header. The writer gathers the
 * fields in memory, and Save puts header and fields into one atomic file. The reader checks the
 * header, loads the rest and compares the checksum before it hands out a field; after that, each
 * read takes bytes from the front of what is left. The fields carry no names or types, so they
 * must be read in the order and with the types in which they were written.
 */
#include "common/project_file.h"

#include "common/file.h"
#include "platform/exceptions.h"
#include "platform/text.h"

#include <TQ_OrvaneSDK.h>

#include <array>

namespace
{
constexpr std::array kSignature = {'O', 'R', 'V', 'A', 'N', 'P', 'R', 'J'};
constexpr uint32_t kVersion = 1;
constexpr size_t kLargestFile = 512 << 20;

// Goes to the file as it lies in memory, so the order and widths of the members are the format: 8
// + 4 + 4 + 8 bytes leave no padding.
struct Header
{
    std::array<char, 8> signature;
    uint32_t version;
    ProjectFileKind kind;
    uint64_t checksum; // of the fields
};
static_assert(sizeof(Header) == 24);

template <class T>
std::span<BYTE> WritableBytes(T* data, size_t count = 1)
{
    return {reinterpret_cast<BYTE*>(data), count * sizeof(T)};
}

template <class T>
std::string_view BytesOf(const T* data, size_t count = 1)
{
    return {reinterpret_cast<const char*>(data), count * sizeof(T)};
}
} // namespace

uint64_t Checksum(std::string_view bytes)
{
    // FNV-1a
    uint64_t hash = 0xCBF29CE484222325;
    for (const unsigned char byte : bytes)
        hash = (hash ^ byte) * 0x100000001B3;
    return hash;
}

void CProjectWriter::Bytes(std::string_view bytes)
{
    // The count is in bytes, so a text of 3 characters is stored as 6 and then 6 bytes.
    Number<uint32_t>(bytes.size());
    m_fields += bytes;
}

void CProjectWriter::Text(std::wstring_view text) { Bytes(BytesOf(text.data(), text.size())); }

void CProjectWriter::Settings(const BurnSettings& settings) { m_fields += BytesOf(&settings); }

void CProjectWriter::Save(const std::wstring& path, ProjectFileKind kind) const
{
    if (m_fields.size() > kLargestFile)
        ThrowWin32(ERROR_FILE_TOO_LARGE);
    const Header header{kSignature, kVersion, kind, Checksum(m_fields)};
    CAtomicFile file(path);
    file.Write(AsBytes(BytesOf(&header)));
    file.Write(AsBytes(m_fields));
    file.Commit();
}

CProjectReader::CProjectReader(const std::wstring& path, ProjectFileKind kind)
{
    CFile file(path);
    Header header;
    // The length is tested first, so the unset header of a file under 24 bytes is never looked at.
    if (file.Read(WritableBytes(&header)) != sizeof header || header.signature != kSignature ||
        header.version != kVersion || header.kind != kind)
        ThrowWin32(ERROR_BAD_FORMAT);

    // The whole header has been read, so this does not wrap below zero.
    const ULONGLONG size = file.Size() - sizeof header;
    Require(size <= kLargestFile);
    m_fields.resize(size);
    file.ReadAt(sizeof header, WritableBytes(m_fields.data(), m_fields.size()));
    Require(Checksum(m_fields) == header.checksum);
}

std::string_view CProjectReader::Bytes() { return Take(Number<uint32_t>()); }

std::wstring CProjectReader::Text()
{
    const std::string_view bytes = Bytes();
    Require(bytes.size() % sizeof(wchar_t) == 0);
    std::wstring text(bytes.size() / sizeof(wchar_t), L'\0');
    // Copied bytewise, because a field can begin at an odd address.
    bytes.copy(reinterpret_cast<char*>(text.data()), bytes.size());
    Require(text.find(L'\0') == text.npos);
    return text;
}

BurnSettings CProjectReader::Settings()
{
    BurnSettings settings;
    Take(sizeof settings).copy(reinterpret_cast<char*>(&settings), sizeof settings);
    Require(settings.copies >= 0 && settings.useImage >= DIRECT_CD && settings.useImage <= WRITE_IMAGE);
    Require(FieldText(settings.title).size() < sizeof settings.title);
    Require(FieldText(settings.bootImage).size() < sizeof settings.bootImage);
    settings.size = sizeof settings;
    return settings;
}

void CProjectReader::Require(bool sound)
{
    if (!sound)
        ThrowWin32(ERROR_FILE_CORRUPT);
}

std::string_view CProjectReader::Take(size_t size)
{
    // Compared with what is left, because a sum of position and size could overflow. With 10 bytes
    // of which 8 are read, a size of 3 fails.
    Require(size <= m_fields.size() - m_nPosition);
    return std::string_view(m_fields).substr(std::exchange(m_nPosition, m_nPosition + size), size);
}
