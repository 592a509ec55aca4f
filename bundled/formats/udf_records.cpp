/*
 * Seals descriptors for writing and checks them when they are read. Both ways use the same Crc
 * over the body and Checksum over the tag.
 */
#include "formats/udf_records.h"

#include <numeric>

namespace formats::udf
{
namespace
{

constexpr uint16_t kCrcPolynomial = 0x1021;

constexpr auto kCrcTable = [] {
    std::array<uint16_t, 256> table{};
    for (unsigned byte = 0; byte < table.size(); ++byte)
    {
        uint16_t crc = byte << 8;
        for (int bit = 0; bit < 8; ++bit)
            crc = crc << 1 ^ (crc & 0x8000 ? kCrcPolynomial : 0);
        // An entry is what a byte leaves after its 8 shifts: for byte 1 only the last shift
        // carries out a bit, which gives 0x1021.
        table[byte] = crc;
    }
    return table;
}();

uint16_t Crc(ByteView bytes)
{
    uint16_t crc = 0;
    for (const uint8_t byte : bytes)
        crc = crc << 8 ^ kCrcTable[crc >> 8 ^ byte];
    return crc;
}

uint8_t Checksum(const Tag& tag)
{
    const ByteView bytes = BytesOf(tag);
    // Leaves its own field out, so the result is the same before and after that is filled in.
    return std::accumulate(bytes.begin(), bytes.end(), 0) - tag.checksum;
}

} // namespace

void Seal(std::span<uint8_t> descriptor, TagId id, uint16_t version, uint32_t block)
{
    const ByteView body = descriptor.subspan(sizeof(Tag));
    Tag tag{};
    tag.id = id;
    tag.version = version;
    tag.crc = Crc(body);
    tag.crcLength = body.size();
    tag.block = block;
    // Comes last because it covers the CRC and all other fields.
    tag.checksum = Checksum(tag);
    std::ranges::copy(BytesOf(tag), descriptor.begin());
}

std::optional<TagId> Identify(ByteView bytes)
{
    const auto tag = Load<Tag>(bytes);
    const ByteView body = bytes.subspan(sizeof(Tag));
    // A tag of zeros would pass the other tests, so id 0 is refused.
    if (tag.id == 0 || tag.checksum != Checksum(tag) || tag.crcLength > body.size() ||
        tag.crc != Crc(body.first(tag.crcLength)))
        return {};
    return static_cast<TagId>(uint16_t{tag.id});
}

} // namespace formats::udf
