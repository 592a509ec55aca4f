// How much room a project needs, and spreading its files, whole, over several discs.
#include "drive/drive_job.h"
#include "formats/session_writer.h"
#include "kdrBurn/burn.h"
#include "kdrBurn/project.h"
#include "kdrBurn/stored_form.h"

#include <algorithm>
#include <ranges>

namespace
{
using Sources = std::vector<std::shared_ptr<const Source>>;

/// Where a disc's share of the project goes.
struct Place
{
    bool
        first; // the first disc also takes all that has no source: empty folders, the boot image, the base disc's files
    DWORD firstBlock;
    DWORD room; // in blocks
};

/// None when no room would help: the burn refuses that disc for what it is.
std::optional<Place> PlaceOnLoadedDisc(const BurnOptions& options)
{
    const Disc disc = CDrive::Get(options.drive).LoadedDisc();
    if (!options.base || disc.IsBlank())
        return Place{true, 0, disc.capacity};
    if (disc.closure == Closure::Closed || !options.base->Is(disc))
        return std::nullopt;
    return Place{true, disc.usedBlocks, disc.FreeBlocks()};
}

DWORD SessionBlocks(const Compilation& compilation, DWORD firstBlock)
{
    return formats::CSessionWriter(compilation.volume, firstBlock).Blocks();
}

uint64_t DataBlocks(const std::shared_ptr<const Source>& source) { return formats::BlocksFor(StoredSize(*source)); }

/// Copies the children that are wanted, and the folders that lead to them.
void CopyWanted(formats::Node& to, const formats::Node& from, const std::function<bool(const formats::Node&)>& wanted)
{
    to.name = from.name;
    to.folder = true;
    to.hidden = from.hidden;
    to.modified = from.modified;
    for (const formats::Node& child : from.children)
    {
        if (child.children.empty())
        {
            if (wanted(child))
                to.children.push_back(child);
            continue;
        }
        CopyWanted(to.children.emplace_back(), child, wanted);
        if (to.children.back().children.empty())
            to.children.pop_back();
    }
}

class CSpanPlanner
{
public:
    /// The fast method keeps the files in their order; the other one fills each disc, largest file first.
    CSpanPlanner(Compilation whole, bool optimize) : m_whole(std::move(whole)), m_bOptimize(optimize)
    {
        // The plain files of a secured project are those that open it, and each disc must open by itself.
        const bool secured = std::ranges::any_of(m_whole.sources, &Source::encrypted);
        for (const auto& source : m_whole.sources)
            (secured && !source->encrypted ? m_onEveryDisc : m_waiting).push_back(source);
        if (optimize)
            std::ranges::stable_sort(m_waiting, std::greater(), DataBlocks);
    }

    std::vector<Compilation> Plan()
    {
        const std::optional<Place> loaded = PlaceOnLoadedDisc(m_whole);
        if (!loaded)
            throw CException(kCannotSpan);
        const Place blank{false, 0, CDrive::Get(m_whole.drive).BlankDisc().capacity};

        std::vector<Compilation> discs;
        discs.push_back(FillDisc(*loaded));
        while (!m_waiting.empty())
        {
            const size_t waiting = m_waiting.size();
            discs.push_back(FillDisc(blank));
            if (m_waiting.size() == waiting)
                throw CException(kCannotSpan);
        }
        return discs;
    }

private:
    Compilation Share(const Place& place, Sources sources) const
    {
        Compilation share;
        static_cast<BurnOptions&>(share) = m_whole;
        share.volume.fileSystems = m_whole.volume.fileSystems;
        share.volume.title = m_whole.volume.title;
        share.volume.created = m_whole.volume.created;
        if (place.first)
        {
            share.volume.bootImage = m_whole.volume.bootImage;
            share.bootSource = m_whole.bootSource;
            share.needsBase = m_whole.needsBase;
        }
        else
        {
            share.base.reset();
            share.continuesSpan = true;
        }

        std::unordered_set<const Source*> chosen;
        for (const auto& source : sources)
            chosen.insert(source.get());
        CopyWanted(share.volume.root, m_whole.volume.root, [&](const formats::Node& leaf) {
            return SourceOf(leaf) ? chosen.contains(SourceOf(leaf)) : place.first;
        });
        share.sources = std::move(sources);
        return share;
    }

    /// The waiting files that would fit if only their data counted, leaving out those of `tooLarge` blocks or more.
    Sources Candidates(uint64_t freeBlocks, uint64_t tooLarge) const
    {
        Sources candidates;
        for (const auto& source : m_waiting)
        {
            if (const uint64_t blocks = DataBlocks(source); blocks <= freeBlocks && blocks < tooLarge)
            {
                candidates.push_back(source);
                freeBlocks -= blocks;
            }
            else if (!m_bOptimize)
                break;
        }
        return candidates;
    }

    /// Only a real layout tells what the directories take, so the number of candidates that fit is searched for.
    Compilation FillDisc(const Place& place)
    {
        Compilation disc = Share(place, m_onEveryDisc);
        for (uint64_t tooLarge = UINT64_MAX;;)
        {
            const DWORD used = SessionBlocks(disc, place.firstBlock);
            if (used > place.room)
                throw CException(kCannotSpan);

            const Sources candidates = Candidates(place.room - used, tooLarge);
            const auto withCandidates = [&](size_t count) {
                Sources sources = disc.sources;
                sources.insert(sources.end(), candidates.begin(), candidates.begin() + count);
                return Share(place, std::move(sources));
            };
            const auto fits = [&](size_t last) {
                return SessionBlocks(withCandidates(last + 1), place.firstBlock) <= place.room;
            };
            const auto positions = std::views::iota(size_t{0}, candidates.size());
            const size_t count = std::ranges::partition_point(positions, fits) - positions.begin();

            disc = withCandidates(count);
            const std::unordered_set taken(candidates.begin(), candidates.begin() + count);
            std::erase_if(m_waiting, [&](const auto& source) { return taken.contains(source); });
            if (!m_bOptimize || count == candidates.size())
                return disc;
            tooLarge = DataBlocks(candidates[count]);
        }
    }

    const Compilation m_whole;
    const bool m_bOptimize;
    Sources m_onEveryDisc;
    Sources m_waiting;
};

/// The SDK reserves the drive and locks its door for a burn, which no job will end when there is no plan. Without a
/// reservation the client only wanted to know the number of discs.
void EndUnplannedBurn(int letter)
{
    const std::optional<CDrive> drive = CDrive::Find(letter);
    if (drive && drive->IsClaimed(CDrive::Claim::Reservation) && !drive->IsBusy())
        CDoorRelease{letter};
}
} // namespace

ULONGLONG kdrEstimateSize(KdrProject* project)
{
    uint64_t blocks = 0;
    Quietly([&] {
        const Compilation compilation = CompileToMeasure(*project);
        // Content that the file system cannot hold has no layout, and is measured by its data alone.
        for (const auto& source : compilation.sources)
            blocks += DataBlocks(source);
        const bool appends = project->base && project->base->drive == project->drive;
        blocks = SessionBlocks(compilation, appends ? project->base->usedBlocks : 0);
    });
    return blocks * formats::kBlockSize;
}

HRESULT kdrNeedSpanDisc(KdrProject* project, BOOL* need)
{
    *need = FALSE;
    return ResultOf([&] {
        if (project->drive == 0)
            return;
        if (const std::optional<Place> place = PlaceOnLoadedDisc(*project))
            *need = SessionBlocks(CompileToMeasure(*project), place->firstBlock) > place->room;
    });
}

HRESULT kdrBeginSpanDisc(KdrProject* project, int* discs, int, int, int method)
{
    return ResultOf([&] {
        std::vector<Compilation>& plan = project->spans.emplace_back(); // a failed beginning is ended too
        try
        {
            if (method != FAST_METHOD && method != OPTIMIZE_METHOD)
                throw CException(E_INVALIDARG);
            plan = CSpanPlanner(Compile(*project), method == OPTIMIZE_METHOD).Plan();
        }
        catch (...)
        {
            EndUnplannedBurn(project->drive);
            throw;
        }
        *discs = plan.size();
    });
}

HRESULT kdrBurnSpanDisc(KdrProject* project, int disc, IKDRCallBackEx* callback, int, int, int, int)
{
    if (project->spans.empty() || size_t(disc) >= project->spans.back().size())
        return E_INVALIDARG;
    Compilation& share = project->spans.back()[disc];
    return Guarded([&] {
        // The SDK goes on when the autoloader has failed, and the span's previous disc must not be erased then.
        if (disc > 0 && !CDrive::Get(share.drive).LoadedDisc().IsBlank())
            ThrowWin32(ERROR_WRONG_DISK);
        return BurnToDrive(*project, share, callback, false);
    });
}

HRESULT kdrEndSpanDisc(KdrProject* project)
{
    if (project->spans.empty())
        return E_UNEXPECTED;
    project->spans.pop_back();
    return S_OK;
}
