// The password, and the change between a plain data project and a secured one.
#include "model/project/orvane_prj.h"

#include <bcrypt.h>

#include <cstdio>

namespace
{
constexpr size_t kUnknownPasswordSize = 16; // random bytes, as many as a key has

/// An item as the new engine project holds it.
struct Counterpart
{
    CMediaData* item;
    NodeItemRecord record;
    FolderNode* node; // of a folder
};

bool GivePassword(KdrProject* project, std::wstring_view password)
{
    std::string ansi = ToAnsi(password);
    const ScopeExit wipe([&] { SecureZeroMemory(ansi.data(), ansi.size()); });
    return kdrSetPassword(project, ansi.c_str());
}

bool CopyProperties(KdrProject* from, KdrProject* to)
{
    DWORD fileSystem = 0;
    int discType = 0, discSize = 0;
    char ansiTitle[MAX_PATH] = {};
    wchar_t title[MAX_PATH] = {};
    return kdrGetFileSystem(from, &fileSystem) && kdrSetFileSystem(to, fileSystem) &&
           kdrGetDiscType(from, &discType, &discSize) && kdrSetDiscType(to, discType, discSize) &&
           kdrGetVolumeTitle(from, ansiTitle, MAX_PATH, title, MAX_PATH) && kdrSetVolumeTitleW(to, title);
}

/// A password that nobody knows, so that project files still tell that the project had one.
bool GiveUnknownPassword(KdrProject* project)
{
    BYTE random[kUnknownPasswordSize];
    char text[2 * sizeof random + 1] = {};
    const ScopeExit wipe([&] {
        SecureZeroMemory(random, sizeof random);
        SecureZeroMemory(text, sizeof text);
    });
    if (!BCRYPT_SUCCESS(BCryptGenRandom(nullptr, random, sizeof random, BCRYPT_USE_SYSTEM_PREFERRED_RNG)))
        return false;
    for (size_t i = 0; i < sizeof random; ++i)
        snprintf(&text[2 * i], 3, "%02x", random[i]);
    return kdrSetPassword(project, text);
}

/// The engine's password rather than ours where the engine can copy it: a loaded project has none until one is set, and
/// must not gain the empty one. Without that export, the new project gets the password that set_Password gave, or else
/// one that nobody knows, and the project burns no secured disc until set_Password.
bool CopyPassword(KdrProject* from, KdrProject* to, std::wstring_view password, PasswordSource& source)
{
    if (kdrCopyPassword.IsExported())
        return kdrCopyPassword(from, to);
    if (source == PasswordSource::Client)
        return password.empty() || GivePassword(to, password);
    source = PasswordSource::Nobody;
    return GiveUnknownPassword(to);
}

std::wstring ConvertedName(std::wstring name, bool secured)
{
    const std::wstring_view suffix = kEncryptedSuffix;
    if (secured)
        name += suffix;
    else if (name.ends_with(suffix))
        name.resize(name.size() - suffix.size());
    return name;
}

/// Adds everything below a folder to a node of another engine project, breadth first. The mirror is not touched.
std::vector<Counterpart> CopyTree(CMediaDataFolder& root, FolderNode* newRoot, bool secured)
{
    const auto mode = SetAddEncryptMode(secured);
    std::vector<Counterpart> copies{{&root, {}, newRoot}};
    for (size_t next = 0; next < copies.size(); ++next)
    {
        CMediaDataFolder* folder = copies[next].item->AsFolder();
        if (!folder)
            continue;
        FolderNode* parent = copies[next].node;
        for (const auto& child : folder->Children().Snapshot())
        {
            const NodeItemRecord& old = child->Record();
            Counterpart copy{child.get(), {}, nullptr};
            copy.record.encrypted = secured && !child->AsFolder();
            ThrowIfFailed(child->AsFolder()
                              ? parent->AddFolder(0, old.name, 0, &copy.record, &copy.node)
                              : parent->AddFile(0, old.fileText,
                                                ConvertedName(std::wstring(TextOf(old.name)), secured).c_str(), 0,
                                                &copy.record));
            copies.push_back(copy);
        }
    }
    return copies;
}
} // namespace

STDMETHODIMP COrvanePrj::set_Password(BSTR password)
{
    RETURN_IF_FAILED(m_context.CheckIdle());
    const std::wstring_view text = TextOf(password);
    if (!Data() || m_context.IsAudioProject() || text.size() >= std::size(m_password) || !GivePassword(Data(), text) ||
        !StoreWhole(m_password, text))
        return E_FAIL;
    m_passwordSource = PasswordSource::Client;
    return S_OK;
}

STDMETHODIMP COrvanePrj::Secured()
{
    return Convert(ORVANPROJECT_TYPE_CREATE_DATA, ORVANPROJECT_TYPE_CREATE_SECURE_DATA);
}

STDMETHODIMP COrvanePrj::DisSecured()
{
    return Convert(ORVANPROJECT_TYPE_CREATE_SECURE_DATA, ORVANPROJECT_TYPE_CREATE_DATA);
}

// The new engine project is completed beside the old one, so that a failure changes nothing.
HRESULT COrvanePrj::Convert(ORVAN_PROJECT_TYPE from, ORVAN_PROJECT_TYPE to)
{
    if (m_context.type != from || !m_tree)
        return E_FAIL;
    RETURN_IF_FAILED(m_context.CheckIdle());
    BurnSettings settings;
    RETURN_IF_FAILED(GetSettings(settings));

    PasswordSource source = m_passwordSource;
    CDataProject converted;
    RETURN_IF_FAILED(kdrCreateProject(converted.Put(), to, DriveOrNone(), 0, 0));
    FolderNode* root = kdrGetRootNode(converted.Get());
    if (!root || !kdrSetProjectSettings(converted.Get(), &settings) || !CopyProperties(Data(), converted.Get()) ||
        !CopyPassword(Data(), converted.Get(), m_password, source))
        return E_FAIL;

    for (const Counterpart& copy : CopyTree(m_tree->Root(), root, IsSecuredType(to)))
    {
        copy.item->Record() = copy.record;
        if (CMediaDataFolder* folder = copy.item->AsFolder())
            folder->SetNode(copy.node);
    }
    m_context.data = std::move(converted);
    m_context.type = to;
    m_passwordSource = source;
    return S_OK;
}
