// The cryptography of secured discs, all of it done by Windows' CNG. docs/secured-discs.md has the formats.
// Failures throw a CException.
#pragma once

#include "platform/handles.h"

#include <bcrypt.h>

#include <algorithm>
#include <span>
#include <vector>

/// Overwrites its memory before giving it back.
template <class T>
struct TWipingAllocator : std::allocator<T>
{
    void deallocate(T* memory, size_t count)
    {
        SecureZeroMemory(memory, count * sizeof(T));
        std::allocator<T>::deallocate(memory, count);
    }
};

using Secret = std::vector<BYTE, TWipingAllocator<BYTE>>;

constexpr size_t kKeySize = 16;

/// A box is a nonce, a tag and then the content, under AES-GCM.
constexpr size_t kNonceSize = 12;
constexpr size_t kTagSize = 16;
constexpr size_t kBoxOverhead = kNonceSize + kTagSize;

void FillRandom(std::span<BYTE> bytes);

/// Slow on purpose: PBKDF2 with HMAC-SHA-256.
Secret KeyFromPassword(std::span<const BYTE> password, std::span<const BYTE> salt, DWORD iterations);

class CCipher
{
public:
    explicit CCipher(std::span<const BYTE> key);

    /// Makes a box, in place, of content that has kBoxOverhead bytes of room before it. The nonce is a keyed hash of
    /// the content: different contents never share a key stream, and the same content gives the same box, which lets
    /// a burn verify its disc by encrypting the sources again.
    void SealInPlace(std::span<BYTE> box) const;

    /// With a random nonce.
    std::vector<BYTE> Seal(std::span<const BYTE> content) const;

    /// Fails with NTE_BAD_DATA for a damaged box, and for one that was sealed under another key.
    Secret Open(std::span<const BYTE> box) const;

private:
    /// For a box that has its nonce.
    void Encrypt(std::span<BYTE> box) const;

    TUniqueHandle<BCRYPT_KEY_HANDLE, BCryptDestroyKey> m_key;
    Secret m_nonceKey;
};
