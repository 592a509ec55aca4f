// An original that is a folder, whose content becomes the root of a disc.
#include "common/source.h"
#include "formats/session_writer.h"
#include "kDiscDup/content.h"
#include "kDiscDup/original.h"
#include "platform/exceptions.h"

#include <deque>

namespace
{
/// UDF 1.02 keeps every name and is what video players read; Joliet serves all other readers.
constexpr uint32_t kFileSystems = formats::kUdf | formats::kJoliet;

class CFileSink final : public formats::SessionSink
{
public:
    explicit CFileSink(CTransferBuffer& output) : m_output(output) {}

    void Write(formats::ByteView bytes) override { m_output.Append(bytes); }
    void WriteFile(const formats::Node& file) override
    {
        // The cast relies on Gather, which gives each file node a Source as its origin; folders
        // have none.
        CopySource(*static_cast<const Source*>(file.origin), m_output);
    }

private:
    CTransferBuffer& m_output;
};

// The whole tree is described once, in the constructor, and the session is laid out from it.
// Blocks and content are thus known before any file is copied, and Produce can write the same
// session again for a further copy.
class CFolderOriginal final : public COriginal
{
public:
    explicit CFolderOriginal(const std::wstring& path)
        : m_path(path), m_volume{kFileSystems, Title(path), Now(), Gather(path), {}}, m_session(m_volume)
    {
        m_nBlocks = m_session.Blocks();
        m_content = ContentOf(m_volume.root);
    }

    bool Includes(const std::wstring& file) const override
    {
        // A file that does not exist yet cannot be in the tree, which was gathered earlier.
        if (!IsFile(file))
            return false;
        for (size_t end = file.find(L'\\'); end != file.npos; end = file.find(L'\\', end + 1))
        {
            if (IsSameFile(file.substr(0, end + 1), m_path))
                return true;
        }
        return false;
    }

private:
    static std::wstring Title(std::wstring_view path)
    {
        return std::wstring(LeafName(path.substr(0, path.find_last_not_of(L'\\') + 1)));
    }

    formats::Node Gather(const std::wstring& path)
    {
        formats::Node node = Describe(path);
        node.name = LeafName(path);
        if (node.folder)
            ForEachInFolder(path, [&](const std::wstring& child, bool) { node.children.push_back(Gather(child)); });
        else
            node.origin = &m_sources.emplace_back(Source{path, node.size});
        return node;
    }

    void Produce(const PieceConsumer& consume) const override
    {
        CTransferBuffer output(consume);
        CFileSink sink(output);
        m_session.Write(sink);
        // Hands on what is left in the buffer; without it the end of the session would be missing.
        output.Flush();
    }

    const std::wstring m_path;
    // Must stand before m_volume, whose initializer calls Gather and fills it. A deque leaves its
    // elements in place as it grows, which keeps the origin pointers in the nodes valid; a vector
    // would move them.
    std::deque<Source> m_sources;
    const formats::Volume m_volume;
    const formats::CSessionWriter m_session;
};
} // namespace

std::unique_ptr<COriginal> COriginal::InFolder(const std::wstring& path)
{
    if (!Describe(path).folder)
        ThrowWin32(ERROR_DIRECTORY);
    return std::make_unique<CFolderOriginal>(path);
}
