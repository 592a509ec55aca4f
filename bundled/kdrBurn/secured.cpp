#include "kdrBurn/secured.h"

#include "cipher/built_in_key.h"
#include "drive/disc_reader.h"
#include "drive/drive.h"
#include "engines/KSAFData.h"
#include "kdrBurn/project.h"

using formats::Node;

namespace
{
constexpr std::string_view kKeysSignature = "ORVKEYS1";
constexpr size_t kSaltSize = 16;
constexpr DWORD kIterations = 600'000;
/// Far more than the session keys of all the sessions that a disc has room for.
constexpr uint64_t kMaxEncryptionDataSize = 1 << 20;

constinit std::atomic<bool> g_bAddEncrypted = false;

/// Whatever the case, because ISO 9660 has only capitals.
bool IsNamed(const Node& node, const wchar_t* name) { return _wcsicmp(node.name.c_str(), name) == 0; }

bool IsRetrieverEntry(const Node& node) { return IsNamed(node, kAutorunName) || IsNamed(node, kRetrieverFolderName); }

bool IsOpeningEntry(const Node& node)
{
    return IsNamed(node, kEncryptionDataName) || IsNamed(node, kPasswordFileName) || IsRetrieverEntry(node);
}

const Node* Find(const std::vector<Node>& nodes, const wchar_t* name)
{
    const auto found = std::ranges::find_if(nodes, [&](const Node& node) { return IsNamed(node, name); });
    return found == nodes.end() ? nullptr : &*found;
}

/// The session keys of all the burns of one disc, which one password opens.
class CKeyRing
{
public:
    /// An empty ring, for a new disc.
    explicit CKeyRing(const Secret& password)
    {
        FillRandom(m_salt);
        m_wrappingKey = KeyFromPassword(password, m_salt, kIterations);
    }

    /// Fails with ERROR_INVALID_PASSWORD, or ERROR_DISK_CORRUPT for anything but whole keys. Every burn adds a key, so
    /// there is at least one.
    CKeyRing(const Secret& password, std::span<const BYTE> saved)
    {
        const size_t start = kKeysSignature.size() + kSaltSize;
        if (saved.size() < start || memcmp(saved.data(), kKeysSignature.data(), kKeysSignature.size()) != 0)
            ThrowWin32(ERROR_DISK_CORRUPT);
        memcpy(m_salt, &saved[kKeysSignature.size()], kSaltSize);
        m_wrappingKey = KeyFromPassword(password, m_salt, kIterations);
        if (FAILED(ResultOf([&] { m_keys = CCipher(m_wrappingKey).Open(saved.subspan(start)); })))
            ThrowWin32(ERROR_INVALID_PASSWORD);
        if (m_keys.empty() || m_keys.size() % kSessionKeySize != 0)
            ThrowWin32(ERROR_DISK_CORRUPT);
    }

    void Add(const BYTE* sessionKey) { m_keys.insert(m_keys.end(), sessionKey, sessionKey + kSessionKeySize); }

    void Save(const std::wstring& path) const
    {
        CFile file(path, CFile::kCreate);
        file.Write(AsBytes(kKeysSignature));
        file.Write(m_salt);
        file.Write(CCipher(m_wrappingKey).Seal(m_keys));
    }

private:
    BYTE m_salt[kSaltSize];
    Secret m_wrappingKey;
    Secret m_keys;
};

Secret ReadEncryptionData(const Disc& disc, const Node& file)
{
    if (file.size > kMaxEncryptionDataSize)
        ThrowWin32(ERROR_DISK_CORRUPT);
    std::vector<BYTE> box;
    formats::ReadContent(CDiscReader(disc), file,
                         [&](formats::ByteView piece) { box.insert(box.end(), piece.begin(), piece.end()); });
    return CCipher(BuiltInKey()).Open(box);
}

/// None when the project has no base disc, or that disc is gone and the burn can do without it.
std::optional<Disc> BaseToEdit(const KdrProject& project)
{
    if (!project.base || project.base->drive == 0)
        return std::nullopt;
    const Disc disc = CDrive::Get(project.base->drive).LoadedDisc();
    if (project.base->Is(disc))
        return disc;
    if (CompileToMeasure(project).needsBase)
        ThrowWin32(ERROR_WRONG_DISK);
    return std::nullopt;
}
} // namespace

bool InsertsEncrypted(const KdrProject& project) { return g_bAddEncrypted && project.IsSecured(); }

std::vector<Node> TakeOpeningEntries(Node& root)
{
    std::vector<Node> entries;
    if (Find(root.children, kEncryptionDataName))
    {
        std::ranges::copy_if(root.children, std::back_inserter(entries), IsOpeningEntry);
        std::erase_if(root.children, IsOpeningEntry);
    }
    return entries;
}

bool KeepEarlierRetriever(Node& root, const KdrProject& project)
{
    const size_t count = root.children.size();
    for (const Node& entry : project.baseRetriever)
        if (Find(root.children, kEncryptionDataName) && !Find(root.children, entry.name.c_str()))
            root.children.push_back(entry);
    return root.children.size() > count;
}

BOOL kdrSetPassword(KdrProject* project, const char* password)
{
    const std::string_view text = password ? password : "";
    return SUCCEEDED(ResultOf([&] { project->password = Secret(text.begin(), text.end()); }));
}

BOOL kdrCopyPassword(KdrProject* from, KdrProject* to)
{
    return SUCCEEDED(ResultOf([&] { to->password = from->password; }));
}

void kdrStartAddEncryptFile() { g_bAddEncrypted = true; }
void kdrEndAddEncryptFile() { g_bAddEncrypted = false; }

/// Refuses a project that would put a file on the disc in the clear.
HRESULT kdrPrepareRootNode(KdrProject* project, FolderNode*)
{
    return ResultOf([&] {
        if (!std::ranges::all_of(CompileToMeasure(*project).sources, &Source::encrypted))
            ThrowWin32(ERROR_FILE_NOT_ENCRYPTED);
    });
}

/// The keys of a secured base disc are carried over, for the files that stay. That takes the disc's own password.
HRESULT kdrSaveEncryptData(KdrProject* project, const wchar_t* path, const BYTE* sessionKey)
{
    return ResultOf([&] {
        if (!project->password)
            ThrowWin32(ERROR_INVALID_PASSWORD);
        const std::optional<Disc> base = BaseToEdit(*project);
        Node root = base ? VolumeOn(*base).value().root : Node();
        std::vector<Node> entries = TakeOpeningEntries(root);

        const Node* const earlier = Find(entries, kEncryptionDataName);
        CKeyRing ring =
            earlier ? CKeyRing(*project->password, ReadEncryptionData(*base, *earlier)) : CKeyRing(*project->password);
        ring.Add(&Required(sessionKey));
        ring.Save(&Required(path));

        std::erase_if(entries, std::not_fn(IsRetrieverEntry));
        project->baseRetriever = std::move(entries);
    });
}
