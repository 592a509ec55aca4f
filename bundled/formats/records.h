// What the on-disc records are made of. They have no padding, so they are copied to and from a disc as they stand.
#pragma once

#include "formats/fault.h"
#include "formats/volume.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <string_view>

namespace formats
{

static_assert(std::endian::native == std::endian::little);

/// A number at any alignment, in the given byte order.
template <class Number, std::endian order>
class TStored
{
public:
    TStored() = default;
    TStored(Number value) : m_bytes(Ordered(std::bit_cast<Array>(value))) {}
    operator Number() const { return std::bit_cast<Number>(Ordered(m_bytes)); }

private:
    using Array = std::array<uint8_t, sizeof(Number)>;

    static Array Ordered(Array bytes)
    {
        if constexpr (order != std::endian::native)
            std::ranges::reverse(bytes);
        return bytes;
    }

    Array m_bytes{};
};

using Le16 = TStored<uint16_t, std::endian::little>;
using Le32 = TStored<uint32_t, std::endian::little>;
using Le64 = TStored<uint64_t, std::endian::little>;
using Be32 = TStored<uint32_t, std::endian::big>;

constexpr uint64_t OffsetOf(uint64_t block) { return block * kBlockSize; }

template <class Record>
ByteView BytesOf(const Record& record)
{
    static_assert(alignof(Record) == 1 && std::is_trivially_copyable_v<Record>);
    return {reinterpret_cast<const uint8_t*>(&record), sizeof(record)};
}

inline void Append(Bytes& bytes, ByteView more) { bytes.insert(bytes.end(), more.begin(), more.end()); }

/// Fills with zeros up to a multiple of the unit.
inline void Pad(Bytes& bytes, size_t unit = kBlockSize) { bytes.resize((bytes.size() + unit - 1) / unit * unit); }

inline Bytes Padded(Bytes bytes)
{
    Pad(bytes);
    return bytes;
}

template <class Record>
Bytes BlockOf(const Record& record)
{
    Bytes block(kBlockSize);
    std::ranges::copy(BytesOf(record), block.begin());
    return block;
}

/// Bytes that were read from a disc are taken apart only through these two, which fail rather than overrun.
inline ByteView Slice(ByteView bytes, uint64_t offset, uint64_t size)
{
    Require(offset <= bytes.size() && size <= bytes.size() - offset);
    return bytes.subspan(offset, size);
}

template <class Record>
Record Load(ByteView bytes, uint64_t offset = 0)
{
    Record record;
    std::memcpy(static_cast<void*>(&record), Slice(bytes, offset, sizeof(record)).data(), sizeof(record));
    return record;
}

/// Whether a field that is filled with zeros, or full, holds exactly this text.
template <size_t N>
bool Holds(const char (&field)[N], std::string_view text)
{
    return std::string_view(field, std::find(field, field + N, '\0')) == text;
}

} // namespace formats
