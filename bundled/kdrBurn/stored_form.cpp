#include "kdrBurn/stored_form.h"

#include "cipher/cipher.h"
#include "engines/kdrBurn.h"
#include "platform/exceptions.h"

// An encrypted file is a signature and then a box for each piece, as docs/secured-discs.md describes.
namespace
{
/// Marks the file also where a rename or a file system has taken the suffix from its name.
constexpr std::string_view kSignature = "ORVFILE1";
constexpr size_t kPieceSize = 64 << 10;

/// Sealed with each piece, so that none can be dropped, moved or put into another file unnoticed.
struct PiecePlace
{
    uint64_t file;
    uint64_t fileSize;
    uint64_t offset;
};
static_assert(sizeof(PiecePlace) == 24);

constexpr size_t kPieceOverhead = kBoxOverhead + sizeof(PiecePlace);

constinit std::atomic<EncryptFunc*> g_hook = nullptr;

/// The last piece is never a full one, so even an empty file has a piece that vouches for it.
uint64_t PieceCount(const Source& source) { return source.size / kPieceSize + 1; }

void Encrypt(BYTE* box, size_t size)
{
    EncryptFunc* const hook = g_hook;
    if (!hook || !hook(box, size))
        ThrowWin32(ERROR_ENCRYPTION_FAILED);
}

void StoreEncrypted(const Source& source, CTransferBuffer& output)
{
    CSourceReader reader(source);
    Encrypt(nullptr, 0);
    output.Append(AsBytes(kSignature));

    // The reader needs room for one byte more than is left, to notice a file that has grown.
    std::vector<BYTE> box(kPieceOverhead + std::min<uint64_t>(kPieceSize, source.size + 1));
    for (uint64_t piece = 0; piece < PieceCount(source); ++piece)
    {
        const PiecePlace place{source.serial, source.size, piece * kPieceSize};
        memcpy(&box[kBoxOverhead], &place, sizeof place);
        const size_t size = kPieceOverhead + reader.Read(std::span(box).subspan(kPieceOverhead));
        Encrypt(box.data(), size);
        output.Append({box.data(), size});
    }
}
} // namespace

uint64_t StoredSize(const Source& source)
{
    return source.encrypted ? kSignature.size() + PieceCount(source) * kPieceOverhead + source.size : source.size;
}

void Store(const Source& source, CTransferBuffer& output)
{
    source.encrypted ? StoreEncrypted(source, output) : CopySource(source, output);
}

void kdrSetEncryptFunc(EncryptFunc* hook) { g_hook = hook; }
