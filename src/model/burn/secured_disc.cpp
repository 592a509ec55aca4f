#include "model/burn/secured_disc.h"

#include "engines/KSAFData.h"
#include "engines/kDVDComm.h"
#include "model/project/project_context.h"
#include "platform/results.h"
#include "platform/text.h"

namespace
{
BYTE g_sessionKey[kSessionKeySize];
std::atomic<bool> g_bKeyInUse;

bool SecuredEncryptCallback(BYTE* data, int length)
{
    return SUCCEEDED(Guarded(
        [&] { return OkOrFail(data ? kEncryptData(data, length) : kKSAFInitial() && kSetSessionKey(g_sessionKey)); }));
}

class CKDRFileBuffer final : public IkdrFileListW
{
public:
    void Add(std::wstring path) { m_paths.push_back(std::move(path)); }

    int __stdcall GetCount() noexcept override { return m_paths.size(); }
    void __stdcall Clear() noexcept override { m_paths.clear(); }

    const wchar_t* __stdcall GetAt(int position) noexcept override
    {
        return size_t(position) < m_paths.size() ? m_paths[position].c_str() : nullptr;
    }

private:
    std::vector<std::wstring> m_paths;
};

std::wstring PathIn(std::wstring_view folder, std::wstring_view name)
{
    std::wstring path = JoinPath(folder, name);
    return path.size() < MAX_PATH ? path : throw CException(E_FAIL);
}

/// Showing clears every attribute.
void SetHidden(const std::wstring& path, bool hide)
{
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && bool(attributes & FILE_ATTRIBUTE_HIDDEN) != hide)
        SetFileAttributesW(path.c_str(), hide ? attributes | FILE_ATTRIBUTE_HIDDEN : FILE_ATTRIBUTE_NORMAL);
}

void SetHiddenRecursive(const std::wstring& path, bool hide)
{
    SetHidden(path, hide);
    WIN32_FIND_DATAW entry;
    const CFindHandle search(FindFirstFileW(JoinPath(path, L"*.*").c_str(), &entry));
    for (bool found = bool(search); found; found = FindNextFileW(search.Get(), &entry))
    {
        const std::wstring_view name = entry.cFileName;
        const std::wstring child = JoinPath(path, name);
        if (name != L"." && name != L".." && child.size() < MAX_PATH)
            (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY ? SetHiddenRecursive : SetHidden)(child, hide);
    }
}

bool WriteAll(const CHandle& file, const void* bytes, DWORD size)
{
    DWORD written = 0;
    return file && WriteFile(file.Get(), bytes, size, &written, nullptr) && written == size;
}

CHandle OpenForWriting(const std::wstring& path, DWORD disposition)
{
    return CHandle(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, disposition, FILE_FLAG_WRITE_THROUGH, nullptr));
}

/// Overwrites a file, if there is one, and deletes it.
void Shred(const std::wstring& path) noexcept
{
    SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    if (const CHandle file = OpenForWriting(path, OPEN_EXISTING))
    {
        constexpr BYTE zeros[4096] = {};
        for (DWORD left = GetFileSize(file.Get(), nullptr), size; (size = std::min<DWORD>(left, sizeof zeros));)
            left = WriteAll(file, zeros, size) ? left - size : 0;
    }
    DeleteFileW(path.c_str());
}

/// A hidden file in the working folder that holds a secret under the library's built-in key. The secret passes
/// through a temporary file in the clear, which outlives no attempt.
struct KeyFile
{
    KeyFile(std::wstring_view folder, std::wstring name)
        : path(PathIn(folder, name)), temporary(PathIn(folder, name + L'~'))
    {
    }

    template <class WriteSecret>
    bool Make(WriteSecret writeSecret) const
    {
        Shred(path);
        Shred(temporary);
        const ScopeExit shred([this] { Shred(temporary); });
        if (!writeSecret(temporary) || !kEncryptWithDefaultKey(temporary.c_str(), path.c_str()))
            return false;
        SetHidden(path, true);
        return true;
    }

    const std::wstring path, temporary;
};

/// The key files have fixed names, and programs share the default working folder. If another one replaced them during
/// a burn, that disc could never be opened. No handle while another program has the claim.
CHandle ClaimWorkingFolder(std::wstring_view folder)
{
    return CHandle(CreateFileW(PathIn(folder, L"encData.lock").c_str(), GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                               FILE_FLAG_DELETE_ON_CLOSE, nullptr));
}

std::wstring ProgramFolder()
{
    char folder[MAX_PATH] = {};
    return GetProgramFullPath(folder, MAX_PATH) ? ToWide(FieldText(folder)) : throw CException(E_FAIL);
}
} // namespace

HRESULT CSecuredDisc::PrepareSecuredDisc(std::wstring_view password)
{
    m_bOwnsKey = !g_bKeyInUse.exchange(true);
    m_pRoot = kdrGetRootNode(m_pProject);
    if (!m_bOwnsKey || !m_pRoot)
        return E_FAIL;

    const auto inTheClear = SetAddEncryptMode(false);
    if (!kKSAFInitial() || FAILED(kdrPrepareRootNode(m_pProject, m_pRoot)))
        return E_FAIL;
    for (const std::wstring name : {kEncryptionDataName, kPasswordFileName, kAutorunName, kRetrieverFolderName})
        if (RootHolds(name) || RootHolds(name + kEncryptedSuffix))
            return E_FAIL;

    const char* reported = kdrGetWorkingFolder();
    const std::string workingFolder = reported ? reported : "";
    const KeyFile encryptionData(ToWide(workingFolder), kEncryptionDataName);
    const KeyFile passwordFile(ToWide(workingFolder), kPasswordFileName);
    const std::wstring autorun = PathIn(ProgramFolder(), kAutorunName);
    const std::wstring retriever = PathIn(ProgramFolder(), kRetrieverFolderName);
    m_folderClaim = ClaimWorkingFolder(ToWide(workingFolder));
    if (!m_folderClaim)
        return E_FAIL;

    const auto saveEncryptionData = [this](const std::wstring& path) {
        return SUCCEEDED(kdrSaveEncryptData(m_pProject, path.c_str(), g_sessionKey));
    };
    // One byte for each character, so only the first half of the text. Retrievers expect exactly that.
    const auto savePassword = [&](const std::wstring& path) {
        return WriteAll(OpenForWriting(path, CREATE_ALWAYS), password.data(), password.size());
    };
    if (!kGetSessionKey(g_sessionKey) || !encryptionData.Make(saveEncryptionData) || !passwordFile.Make(savePassword))
        return E_FAIL;
    kdrSetEncryptFunc(SecuredEncryptCallback);

    m_clientEntries = kdrGetChildCount(m_pProject, m_pRoot);
    SetHidden(autorun, true);
    CKDRFileBuffer files;
    files.Add(encryptionData.path);
    files.Add(passwordFile.path);
    files.Add(autorun); // the engine passes over it when there is none
    kdrAddFileList(m_pProject, &files, 0, workingFolder.c_str(), 0, 1);
    if (!RootHolds(kEncryptionDataName) || !RootHolds(kPasswordFileName))
        return E_FAIL;

    if (GetFileAttributesW(retriever.c_str()) == INVALID_FILE_ATTRIBUTES)
        return S_OK;
    m_hiddenRetriever = retriever;
    SetHiddenRecursive(retriever, true);
    return OkOrFail(SUCCEEDED(kdrAddFolder(m_pProject, retriever.c_str(), m_pRoot)));
}

bool CSecuredDisc::RootHolds(std::wstring_view name) const
{
    for (int child = kdrGetChildCount(m_pProject, m_pRoot) - 1; child >= 0; --child)
        if (NodeItemInfo info{}; SUCCEEDED(m_pRoot->GetItemInfo(child, &info)) && info.name &&
                                 CompareStringOrdinal(info.name, -1, name.data(), name.size(), TRUE) == CSTR_EQUAL)
            return true;
    return false;
}

void CSecuredDisc::CleanupSecuredDisc()
{
    SetAddEncryptMode(true);
    if (m_clientEntries)
        for (int child = kdrGetChildCount(m_pProject, m_pRoot) - 1; child >= *m_clientEntries; --child)
            kdrRemoveChild(m_pProject, m_pRoot, child);
    if (!m_hiddenRetriever.empty())
        SetHiddenRecursive(m_hiddenRetriever, false);
    kKSAFInitial(); // the library forgets the session key
}

CSecuredDisc::~CSecuredDisc()
{
    if (!m_bOwnsKey)
        return;
    Quietly([this] { CleanupSecuredDisc(); });
    SecureZeroMemory(g_sessionKey, sizeof g_sessionKey);
    m_folderClaim.Reset();
    g_bKeyInUse = false;
}
