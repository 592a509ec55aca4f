#include "drive/raw_sector.h"

#include "cue/cue_sheet.h"
#include "formats/volume.h"

#include <array>
#include <cstring>

using formats::kBlockSize;

namespace
{
constexpr size_t kHeaderOffset = 12;
constexpr size_t kDataOffset = 16;
constexpr size_t kChecksumOffset = kDataOffset + kBlockSize;
constexpr BYTE kMode1 = 1;
/// Addresses count the two seconds before the first track.
constexpr DWORD kLeadSectors = 2 * kSectorsPerSecond;

// From the header on, a sector is a table of these rows and columns, which the P parity extends by two rows.
constexpr size_t kRows = 24;
constexpr size_t kColumns = 86;
constexpr size_t kTableSize = (kRows + 2) * kColumns;
constexpr size_t kDiagonals = (kRows + 2) * 2;

constexpr auto kChecksumTable = [] {
    constexpr DWORD kReversedPolynomial = 0xD8018001;
    std::array<DWORD, 256> table;
    for (DWORD byte = 0; byte < table.size(); ++byte)
    {
        table[byte] = byte;
        for (int bit = 0; bit < 8; ++bit)
            table[byte] = (table[byte] >> 1) ^ (table[byte] & 1 ? kReversedPolynomial : 0);
    }
    return table;
}();

// Arithmetic in the field GF(256) of the parity codes.
constexpr BYTE Twice(BYTE value) { return (value << 1) ^ (value & 0x80 ? 0x1D : 0); }

constexpr auto kThirdOf = [] {
    std::array<BYTE, 256> table{};
    for (size_t value = 0; value < table.size(); ++value)
        table[Twice(value) ^ value] = value;
    return table;
}();

/// The two Reed-Solomon bytes of `count` bytes of the table that lie `step` apart, wrapping round.
void AddParity(const BYTE* table, size_t position, size_t step, size_t count, BYTE& first, BYTE& second)
{
    BYTE sum = 0, weighted = 0;
    for (; count > 0; --count)
    {
        sum ^= table[position];
        weighted = Twice(weighted ^ table[position]);
        if (position += step; position >= kTableSize)
            position -= kTableSize;
    }
    first = kThirdOf[Twice(weighted) ^ sum];
    second = first ^ sum;
}

BYTE Bcd(DWORD value) { return value / 10 * 16 + value % 10; }
} // namespace

void EncodeSector(DWORD number, const BYTE* block, BYTE* sector)
{
    memset(sector, 0, kRawSectorSize);
    memset(sector + 1, 0xFF, kHeaderOffset - 2);

    BYTE* const table = sector + kHeaderOffset;
    const DWORD address = number + kLeadSectors, seconds = address / kSectorsPerSecond;
    const BYTE header[] = {Bcd(seconds / 60), Bcd(seconds % 60), Bcd(address % kSectorsPerSecond), kMode1};
    memcpy(table, header, sizeof header);
    memcpy(sector + kDataOffset, block, kBlockSize);

    DWORD checksum = 0;
    for (const BYTE byte : std::span(sector, kChecksumOffset))
        checksum = (checksum >> 8) ^ kChecksumTable[BYTE(checksum ^ byte)];
    memcpy(sector + kChecksumOffset, &checksum, sizeof checksum);

    BYTE* const p = table + kRows * kColumns;
    for (size_t column = 0; column < kColumns; ++column)
        AddParity(table, column, kColumns, kRows, p[column], p[kColumns + column]);
    // The diagonals run through pairs of bytes, one for each half of a pair.
    BYTE* const q = table + kTableSize;
    for (size_t line = 0; line < kDiagonals; ++line)
        AddParity(table, line / 2 * kColumns + line % 2, kColumns + 2, kColumns / 2, q[line], q[kDiagonals + line]);
}

void ReadSectorData(const CFile& image, ULONGLONG offset, std::span<BYTE> buffer)
{
    while (!buffer.empty())
    {
        const size_t within = offset % kBlockSize, count = std::min(kBlockSize - within, buffer.size());
        image.ReadAt(offset / kBlockSize * kRawSectorSize + kDataOffset + within, buffer.first(count));
        offset += count;
        buffer = buffer.subspan(count);
    }
}
