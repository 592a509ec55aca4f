#pragma once

#include "engines/kdrAudio.h"
#include "model/media_base.h"

class CMediaTrackArray;

/// A track holds nothing itself: the one at a position of its list is the engine's track at that position.
class CMediaTrack : public CMediaBase, public TWrapped<IMediaTrack>
{
public:
    // All without effect.
    STDMETHODIMP get_FadeIn(DWORD*) final { return S_OK; }
    STDMETHODIMP get_FadeOut(DWORD*) final { return S_OK; }
    STDMETHODIMP get_MarkIn(DWORD*) final { return S_OK; }
    STDMETHODIMP get_MarkOut(DWORD*) final { return S_OK; }
    STDMETHODIMP get_TrackGap(int*) final { return S_OK; }
    STDMETHODIMP set_FadeIn(DWORD) final { return S_OK; }
    STDMETHODIMP set_FadeOut(DWORD) final { return S_OK; }
    STDMETHODIMP set_MarkIn(DWORD) final { return S_OK; }
    STDMETHODIMP set_MarkOut(DWORD) final { return S_OK; }
    STDMETHODIMP set_TrackGap(int) final { return S_OK; }
    STDMETHODIMP PlayAudio() final { return S_OK; }
    STDMETHODIMP StopAudio() final { return S_OK; }

protected:
    CMediaTrack(const ProjectContext& project, const CMediaTrackArray& owner) : CMediaBase(&project), m_owner(owner) {}

    int GetIndex() const;

private:
    const CMediaTrackArray& m_owner;
};

/// The CD-Text and the effects of a track. A text that is too long is refused; an effect that is on reads as 1.
class CAudioTrack final : public CMediaTrack, public TWrapped<IAudioTrack>
{
public:
    static constexpr wchar_t kClassName[] = L"AudioTrackClass";

    CAudioTrack(const ProjectContext& project, const CMediaTrackArray& owner) : CMediaTrack(project, owner) {}

    HRESULT Read(TrackRecord& record) const;

    STDMETHODIMP get_CDTextArranger(BSTR* text) override { return Get(&Track::arranger, text); }
    STDMETHODIMP get_CDTextComposer(BSTR* text) override { return Get(&Track::composer, text); }
    STDMETHODIMP get_CDTextGenre(BSTR* text) override { return Get(&Track::genre, text); }
    STDMETHODIMP get_CDTextISRC(BSTR* text) override { return Get(&Track::isrc, text); }
    STDMETHODIMP get_CDTextMessage(BSTR* text) override { return Get(&Track::message, text); }
    STDMETHODIMP get_CDTextPerformer(BSTR* text) override { return Get(&Track::performer, text); }
    STDMETHODIMP get_CDTextTitleName(BSTR* text) override { return Get(&Track::title, text); }
    STDMETHODIMP get_CDTextWriter(BSTR* text) override { return Get(&Track::writer, text); }
    STDMETHODIMP get_ClicksRemovalEffect(VARIANT_BOOL* on) override { return Get(&Track::clicksRemoval, on); }
    STDMETHODIMP get_HissReductionEffect(VARIANT_BOOL* on) override { return Get(&Track::hissReduction, on); }
    STDMETHODIMP get_VocalReductionEffect(VARIANT_BOOL* on) override { return Get(&Track::vocalReduction, on); }
    STDMETHODIMP get_VolumeLevelingEffect(VARIANT_BOOL* on) override { return Get(&Track::volumeLeveling, on); }

    STDMETHODIMP set_CDTextArranger(BSTR text) override { return Set(&Track::arranger, text); }
    STDMETHODIMP set_CDTextComposer(BSTR text) override { return Set(&Track::composer, text); }
    STDMETHODIMP set_CDTextGenre(BSTR text) override { return Set(&Track::genre, text); }
    STDMETHODIMP set_CDTextISRC(BSTR text) override { return Set(&Track::isrc, text); }
    STDMETHODIMP set_CDTextMessage(BSTR text) override { return Set(&Track::message, text); }
    STDMETHODIMP set_CDTextPerformer(BSTR text) override { return Set(&Track::performer, text); }
    STDMETHODIMP set_CDTextTitleName(BSTR text) override { return Set(&Track::title, text); }
    STDMETHODIMP set_CDTextWriter(BSTR text) override { return Set(&Track::writer, text); }
    STDMETHODIMP set_ClicksRemovalEffect(VARIANT_BOOL on) override { return Set(&Track::clicksRemoval, on); }
    STDMETHODIMP set_HissReductionEffect(VARIANT_BOOL on) override { return Set(&Track::hissReduction, on); }
    STDMETHODIMP set_VocalReductionEffect(VARIANT_BOOL on) override { return Set(&Track::vocalReduction, on); }
    STDMETHODIMP set_VolumeLevelingEffect(VARIANT_BOOL on) override { return Set(&Track::volumeLeveling, on); }

private:
    using Track = TrackRecord;

    HRESULT Get(CDTextField Track::*field, BSTR* text) const;
    HRESULT Set(CDTextField Track::*field, BSTR text) const;
    HRESULT Get(TrackEffect Track::*effect, VARIANT_BOOL* on) const;
    HRESULT Set(TrackEffect Track::*effect, VARIANT_BOOL on) const;
    HRESULT Write(const Track& record) const;
};
