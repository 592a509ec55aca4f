#include "model/audio/media_track_array.h"

#include "engines/engine_text.h"

namespace
{
struct FileList final : IkdrFileList
{
    int __stdcall GetCount() noexcept override { return 1; }
    const char* __stdcall GetAt(int) noexcept override { return path; }
    void __stdcall Clear() noexcept override {}

    EnginePath path;
};
} // namespace

void CMediaTrackArray::OnDelete() noexcept
{
    Quietly([this] { DeleteTracks(); });
    CEnumerableVector::OnDelete();
}

HRESULT CMediaTrackArray::Modified() const
{
    kdaProjectSetModified(Engine(), TRUE);
    return S_OK;
}

HRESULT CMediaTrackArray::LoadTracks()
{
    RETURN_IF_FAILED(DeleteTracks());
    for (int count = kdaGetTrackCount(Engine()); count > 0; --count)
        AppendTrack();
    return S_OK;
}

STDMETHODIMP CMediaTrackArray::CreateMediaTrack(BSTR path, IMediaTrack** track, int* index)
{
    if (!track || !index)
        return E_POINTER;
    RETURN_IF_FAILED(m_project.CheckIdle());
    FileList file;
    if (!WideToEngineAnsiPath(path, file.path) || kdaAddFileList(Engine(), &file, 0, 0) < 1)
        return E_FAIL;

    ScopeExit takeBack([this] { Quietly([this] { kdaDeleteTrack(Engine(), Count()); }); });
    const HRESULT result = kdaGetTrackSize(Engine(), index);
    RETURN_IF_FAILED(result);
    CAudioTrack* added = AppendTrack();
    takeBack.Dismiss();

    Modified();
    ReturnInterface(track, added);
    return result;
}

STDMETHODIMP CMediaTrackArray::GetMediaTrack(int index, IMediaTrack** track)
{
    const auto found = ItemAt(index);
    return found ? ReturnInterface(track, found.get()) : E_FAIL;
}

STDMETHODIMP CMediaTrackArray::ChangeMediaTrackOrder(int index, int newIndex)
{
    RETURN_IF_FAILED(m_project.CheckIdle());
    if (index == newIndex || !ItemAt(index) || !ItemAt(newIndex))
        return E_FAIL;

    TrackRecord record{};
    RETURN_IF_FAILED(kdaGetTrackData(Engine(), index, &record));
    RETURN_IF_FAILED(kdaRemoveTrackData(Engine(), index));
    if (const HRESULT inserted = kdaInsertTrackData(Engine(), newIndex, &record); FAILED(inserted))
    {
        RestoreTrack(index, record);
        return inserted;
    }
    Move(index, newIndex);
    return Modified();
}

// An engine that inserts nowhere may still append the track's file, and the list then follows it.
void CMediaTrackArray::RestoreTrack(int index, const TrackRecord& record)
{
    if (SUCCEEDED(kdaInsertTrackData(Engine(), index, &record)))
        return;
    const int last = Count() - 1;
    Move(index, last);
    FileList file;
    StoreCut(file.path, FieldText(record.path));
    if (kdaAddFileList(Engine(), &file, 0, 0) >= 1)
        kdaModifyTrackData(Engine(), last, &record);
    else
        Take(ItemAt(last).get());
}

STDMETHODIMP CMediaTrackArray::RemoveMediaTrack(IMediaTrack** track)
{
    if (!track)
        return E_POINTER;
    RETURN_IF_FAILED(m_project.CheckIdle());
    const auto doomed = PinOf(ImplCast<CMediaTrack>(*track));
    if (!DeleteTrack(IndexOf(doomed.get())))
        return E_FAIL;
    Consume(track);
    return Modified();
}

STDMETHODIMP CMediaTrackArray::RemoveAll()
{
    RETURN_IF_FAILED(m_project.CheckIdle());
    return DeleteTracks();
}

bool CMediaTrackArray::DeleteTrack(int index)
{
    return index >= 0 && kdaDeleteTrack(Engine(), index) && Take(ItemAt(index).get());
}

HRESULT CMediaTrackArray::DeleteTracks()
{
    while (Count() > 0)
        if (!DeleteTrack(Count() - 1))
            return E_FAIL;
    return Modified();
}
