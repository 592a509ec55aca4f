#include "engines/KSAFData.h"

#include "cipher/built_in_key.h"
#include "common/boundary.h"
#include "common/file.h"
#include "platform/lock.h"

#include <optional>

static_assert(kSessionKeySize == kKeySize);

namespace
{
/// The files under the built-in key hold a few keys or half a password.
constexpr ULONGLONG kMaxFileSize = 1 << 20;

CLock g_lock;
std::optional<CCipher> g_session;
} // namespace

/// Forgets the session key.
BOOL kKSAFInitial()
{
    const std::lock_guard guard(g_lock);
    g_session.reset();
    return TRUE;
}

BOOL kGetSessionKey(BYTE* key)
{
    return SUCCEEDED(ResultOf([&] { FillRandom({&Required(key), kSessionKeySize}); }));
}

BOOL kSetSessionKey(const BYTE* key)
{
    const std::lock_guard guard(g_lock);
    return SUCCEEDED(ResultOf([&] { g_session.emplace(std::span(&Required(key), kSessionKeySize)); }));
}

/// The burning engine leaves room for the nonce and the tag at the start of the block.
BOOL kEncryptData(BYTE* data, int length)
{
    const std::lock_guard guard(g_lock);
    if (!g_session || !data || length < 0)
        return FALSE;
    return SUCCEEDED(ResultOf([&] { g_session->SealInPlace({data, static_cast<size_t>(length)}); }));
}

BOOL kEncryptWithDefaultKey(const wchar_t* source, const wchar_t* target)
{
    return SUCCEEDED(ResultOf([&] {
        const CFile input(&Required(source));
        const ULONGLONG size = input.Size();
        if (size > kMaxFileSize)
            ThrowWin32(ERROR_FILE_TOO_LARGE);
        Secret content(size);
        input.ReadAt(0, content);

        CAtomicFile output(&Required(target));
        output.Write(CCipher(BuiltInKey()).Seal(content));
        output.Commit();
    }));
}
