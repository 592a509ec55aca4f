#include "formats/el_torito.h"

#include "formats/iso9660_records.h"

namespace formats::el_torito
{
namespace
{

/// The boot system identifier, padded with zeros. BIOSes compare these bytes before they read the catalogue, so no
/// others boot; they are the format's data, given here by their codes.
constexpr std::array<char, 32> kBootSystem = {0x45, 0x4C, 0x20, 0x54, 0x4F, 0x52, 0x49, 0x54, 0x4F, 0x20, 0x53, 0x50,
                                              0x45, 0x43, 0x49, 0x46, 0x49, 0x43, 0x41, 0x54, 0x49, 0x4F, 0x4E};

struct BootRecord
{
    iso9660::DescriptorHeader header;
    std::array<char, 32> system;
    char unused[32];
    Le32 catalogBlock;
};

struct ValidationEntry
{
    uint8_t header = 1;
    uint8_t platform = 0; // x86
    uint8_t unused[26]{};
    Le16 checksum;
    Le16 key = 0xAA55;
};
static_assert(sizeof(ValidationEntry) == 32);

constexpr uint8_t kBootable = 0x88;

struct BootCatalog
{
    ValidationEntry validation;
    uint8_t indicator = kBootable;
    uint8_t emulation = 0;
    Le16 loadSegment; // 0 is the traditional address
    uint8_t systemType = 0;
    uint8_t unused = 0;
    Le16 loadSectors; // of 512 bytes
    Le32 imageBlock;
};

/// The sizes of the floppy disks that the emulations from 1 on stand for.
constexpr std::array<uint64_t, 3> kFloppySizes = {1200 * 1024, 1440 * 1024, 2880 * 1024};

/// Without emulation, one block is what every BIOS manages to load and what boot loaders expect.
constexpr uint16_t kSectorsWithoutEmulation = 4;

/// 0 for a valid entry.
uint16_t SumOfWords(const ValidationEntry& entry)
{
    uint16_t sum = 0;
    for (const uint16_t word : std::bit_cast<std::array<uint16_t, sizeof(entry) / 2>>(entry))
        sum += word;
    return sum;
}

} // namespace

Bytes BootDescriptor(uint32_t catalogBlock)
{
    BootRecord record{};
    record.header.type = iso9660::kBootRecord;
    record.system = kBootSystem;
    record.catalogBlock = catalogBlock;
    return BlockOf(record);
}

Bytes Catalog(uint32_t imageBlock, uint64_t imageSize)
{
    const auto floppy = std::ranges::find(kFloppySizes, imageSize);
    BootCatalog catalog;
    catalog.validation.checksum = -SumOfWords(catalog.validation);
    catalog.emulation = floppy == kFloppySizes.end() ? 0 : floppy - kFloppySizes.begin() + 1;
    catalog.loadSectors = catalog.emulation ? 1 : kSectorsWithoutEmulation;
    catalog.imageBlock = imageBlock;
    return BlockOf(catalog);
}

std::optional<uint32_t> FindCatalog(ByteView descriptor)
{
    const auto record = Load<BootRecord>(descriptor);
    if (record.system != kBootSystem)
        return {};
    return record.catalogBlock;
}

std::optional<Extent> FindImage(ByteView bytes)
{
    const auto catalog = Load<BootCatalog>(bytes);
    if (SumOfWords(catalog.validation) != 0 || catalog.indicator != kBootable)
        return {};
    const bool floppy = catalog.emulation >= 1 && catalog.emulation <= kFloppySizes.size();
    return Extent{OffsetOf(catalog.imageBlock), floppy ? kFloppySizes[catalog.emulation - 1] : 0};
}

} // namespace formats::el_torito
