/*
 * Derives keys, makes random bytes, and seals and opens boxes through CNG. A CCipher keeps two
 * keys that come from one: the AES key that encrypts, and a keyed hash from which SealInPlace
 * makes its nonces. Both ways of sealing put the nonce into the box first and then call Encrypt,
 * which turns the content into ciphertext where it lies and fills in the tag. The algorithm
 * providers are opened at first use and shared by all ciphers.
 */
#include "cipher/cipher.h"

#include "common/file.h"
#include "platform/exceptions.h"

namespace
{
constexpr size_t kHashSize = 32;

void Check(NTSTATUS status)
{
    if (!BCRYPT_SUCCESS(status))
        throw CException(HRESULT_FROM_NT(status));
}

/// CNG declares its inputs without const.
BYTE* Input(std::span<const BYTE> bytes) { return const_cast<BYTE*>(bytes.data()); }

// The providers are costly to open, may be shared between threads, and stay open with the process.
BCRYPT_ALG_HANDLE AesGcm()
{
    static const BCRYPT_ALG_HANDLE provider = [] {
        BCRYPT_ALG_HANDLE aes;
        Check(BCryptOpenAlgorithmProvider(&aes, BCRYPT_AES_ALGORITHM, nullptr, 0));
        // The property takes a pointer to writable bytes, hence the copy in an array, whose size
        // includes the terminating null.
        wchar_t mode[] = BCRYPT_CHAIN_MODE_GCM;
        Check(BCryptSetProperty(aes, BCRYPT_CHAINING_MODE, reinterpret_cast<BYTE*>(mode), sizeof mode, 0));
        return aes;
    }();
    return provider;
}

BCRYPT_ALG_HANDLE HmacSha256()
{
    static const BCRYPT_ALG_HANDLE provider = [] {
        BCRYPT_ALG_HANDLE hmac;
        // The flag makes the provider's hashes take a key; PBKDF2 needs a provider opened in this
        // way too.
        Check(BCryptOpenAlgorithmProvider(&hmac, BCRYPT_SHA256_ALGORITHM, nullptr, BCRYPT_ALG_HANDLE_HMAC_FLAG));
        return hmac;
    }();
    return provider;
}

Secret KeyedHash(std::span<const BYTE> key, std::span<const BYTE> bytes)
{
    TUniqueHandle<BCRYPT_HASH_HANDLE, BCryptDestroyHash> hash;
    Secret result(kHashSize);
    Check(BCryptCreateHash(HmacSha256(), hash.Put(), nullptr, 0, Input(key), key.size(), 0));
    Check(BCryptHashData(hash.Get(), Input(bytes), bytes.size(), 0));
    Check(BCryptFinishHash(hash.Get(), result.data(), result.size(), 0));
    return result;
}

// The result points into the box, which must outlive it. The nonce lies at offset 0, the tag at 12
// and the content at 28.
BCRYPT_AUTHENTICATED_CIPHER_MODE_INFO NonceAndTag(std::span<const BYTE> box)
{
    BCRYPT_AUTHENTICATED_CIPHER_MODE_INFO info{};
    info.cbSize = sizeof info;
    info.dwInfoVersion = BCRYPT_AUTHENTICATED_CIPHER_MODE_INFO_VERSION;
    info.pbNonce = Input(box);
    info.cbNonce = kNonceSize;
    info.pbTag = Input(box) + kNonceSize;
    info.cbTag = kTagSize;
    return info;
}

// A box of exactly 28 bytes passes, as one with empty content. A shorter one must stop here,
// before subspan and the nonce and tag pointers reach past its end.
void RequireBox(std::span<const BYTE> box)
{
    if (box.size() < kBoxOverhead)
        throw CException(NTE_BAD_DATA);
}
} // namespace

void FillRandom(std::span<BYTE> bytes)
{
    Check(BCryptGenRandom(nullptr, bytes.data(), bytes.size(), BCRYPT_USE_SYSTEM_PREFERRED_RNG));
}

Secret KeyFromPassword(std::span<const BYTE> password, std::span<const BYTE> salt, DWORD iterations)
{
    Secret key(kKeySize);
    BYTE none = 0; // an empty password still needs an address
    Check(BCryptDeriveKeyPBKDF2(HmacSha256(), password.empty() ? &none : Input(password), password.size(), Input(salt),
                                salt.size(), iterations, key.data(), key.size(), 0));
    return key;
}

CCipher::CCipher(std::span<const BYTE> key) : m_nonceKey(KeyedHash(key, AsBytes("nonce")))
{
    Check(BCryptGenerateSymmetricKey(AesGcm(), m_key.Put(), nullptr, 0, Input(key), key.size(), 0));
}

void CCipher::Encrypt(std::span<BYTE> box) const
{
    auto info = NonceAndTag(box);
    const std::span content = box.subspan(kBoxOverhead);
    ULONG size;
    Check(BCryptEncrypt(m_key.Get(), content.data(), content.size(), &info, nullptr, 0, content.data(), content.size(),
                        &size, 0));
}

void CCipher::SealInPlace(std::span<BYTE> box) const
{
    RequireBox(box);
    // Takes the first 12 of the hash's 32 bytes. This has to come before Encrypt, which overwrites
    // the content that is hashed.
    std::copy_n(KeyedHash(m_nonceKey, box.subspan(kBoxOverhead)).begin(), kNonceSize, box.begin());
    Encrypt(box);
}

std::vector<BYTE> CCipher::Seal(std::span<const BYTE> content) const
{
    std::vector<BYTE> box(kBoxOverhead + content.size());
    FillRandom({box.data(), kNonceSize});
    std::ranges::copy(content, box.begin() + kBoxOverhead);
    Encrypt(box);
    return box;
}

Secret CCipher::Open(std::span<const BYTE> box) const
{
    RequireBox(box);
    // Decrypts in a copy that is wiped when it is freed, so the caller's box stays as it was. The
    // nonce and the tag are still read from that box.
    Secret opened(box.begin(), box.end());
    auto info = NonceAndTag(box);
    const std::span content = std::span(opened).subspan(kBoxOverhead);
    ULONG size;
    if (!BCRYPT_SUCCESS(BCryptDecrypt(m_key.Get(), content.data(), content.size(), &info, nullptr, 0, content.data(),
                                      content.size(), &size, 0)))
        throw CException(NTE_BAD_DATA);
    return Secret(content.begin(), content.end());
}
