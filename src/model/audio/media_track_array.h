#pragma once

#include "model/audio/audio_track.h"
#include "model/enumerable_vector.h"
#include "model/project/project_context.h"

/// The tracks of an audio project: always exactly the engine's, in the engine's order.
class CMediaTrackArray final : public CEnumerableVector<CMediaTrack, IMediaTrack>, public TWrapped<IMediaTrackArray>
{
public:
    static constexpr wchar_t kClassName[] = L"MediaTrackArrayClass";

    explicit CMediaTrackArray(const ProjectContext& project) : m_project(project) {}

    STDMETHODIMP CreateMediaTrack(BSTR path, IMediaTrack** track, int* index) override;
    STDMETHODIMP GetMediaTrack(int index, IMediaTrack** track) override;
    STDMETHODIMP ChangeMediaTrackOrder(int index, int newIndex) override;
    STDMETHODIMP RemoveMediaTrack(IMediaTrack** track) override;
    STDMETHODIMP RemoveAll() override;

    /// Mirrors the tracks of a loaded project.
    HRESULT LoadTracks();

private:
    void OnDelete() noexcept override;

    KdaProject* Engine() const { return m_project.audio.Get(); }
    CAudioTrack* AppendTrack() { return Append(MakeOwned<CAudioTrack>(m_project, *this)); }
    void RestoreTrack(int index, const TrackRecord& record);
    bool DeleteTrack(int index);
    HRESULT DeleteTracks();
    HRESULT Modified() const;

    const ProjectContext& m_project;
};
