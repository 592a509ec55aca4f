// What a data disc holds, whatever its file systems: the tree that the writers take and the readers give.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace formats
{

constexpr uint32_t kBlockSize = 2048;

constexpr uint64_t BlocksFor(uint64_t bytes) { return bytes / kBlockSize + (bytes % kBlockSize != 0); }

/// File systems, combined as in ORVAN_FILE_SYSTEM. Joliet and a boot image each bring ISO 9660 with them.
constexpr uint32_t kIso9660 = 1;
constexpr uint32_t kJoliet = 2;
constexpr uint32_t kUdf = 4;

/// The high word of a combination picks one of these.
constexpr uint16_t kUdfRevisions[] = {0x0102, 0x0150, 0x0200, 0x0201};
constexpr int kUdfRevisionShift = 16;

constexpr bool CanWrite(uint32_t fileSystems)
{
    const uint32_t systems = fileSystems & 0xFFFF;
    const uint32_t revision = fileSystems >> kUdfRevisionShift;
    return systems != 0 && systems <= (kIso9660 | kJoliet | kUdf) &&
           revision < (systems & kUdf ? std::size(kUdfRevisions) : 1);
}

/// Seconds since 1970 in UTC.
using Time = int64_t;

/// From the 100-nanosecond ticks since 1601 that Windows counts.
constexpr Time TimeFromTicks(uint64_t ticks) { return static_cast<Time>(ticks / 10'000'000) - 11'644'473'600; }

/// A run of bytes on a disc, counted from its block 0.
struct Extent
{
    /// The offset of a run that is not recorded and reads as zeros.
    static constexpr uint64_t kUnrecorded = UINT64_MAX;

    uint64_t offset = 0;
    uint64_t size = 0;
};

/// Folders below this depth are neither written nor read.
constexpr int kMaxDepth = 250;

/// A file or a folder.
struct Node
{
    std::wstring name; // UTF-16
    bool folder = false;
    bool hidden = false;
    Time modified = 0;
    std::vector<Node> children;

    uint64_t size = 0;
    /// Where a file already lies on the disc; none for a new or an empty file.
    std::vector<Extent> extents;
    /// The caller's own, to find a new file's bytes again when the writer asks for them.
    const void* origin = nullptr;
};

struct Volume
{
    uint32_t fileSystems = kJoliet;
    std::wstring title;
    Time created = 0; // only written
    Node root;
    /// El Torito. An image of the size of a floppy disk is booted as one, any other without emulation.
    std::optional<Node> bootImage;
};

using Bytes = std::vector<uint8_t>;
using ByteView = std::span<const uint8_t>;

} // namespace formats
