#pragma once

#include "model/project/burn_prj.h"

/// The CD-Text of a project's whole disc. A text that is too long is cut.
class CCDTextAlbumInfo : public TWrapped<ICDTextAlbumInfo>
{
public:
    STDMETHODIMP get_CDTextArranger(BSTR* text) final { return GetText(&AlbumCDText::arranger, text); }
    STDMETHODIMP get_CDTextComposer(BSTR* text) final { return GetText(&AlbumCDText::composer, text); }
    STDMETHODIMP get_CDTextDiscID(BSTR* text) final { return GetText(&AlbumCDText::discId, text); }
    STDMETHODIMP get_CDTextGenre(BSTR* text) final { return GetText(&AlbumCDText::genre, text); }
    STDMETHODIMP get_CDTextISRC(BSTR* text) final { return GetText(&AlbumCDText::isrc, text); }
    STDMETHODIMP get_CDTextMessage(BSTR* text) final { return GetText(&AlbumCDText::message, text); }
    STDMETHODIMP get_CDTextPerformer(BSTR* text) final { return GetText(&AlbumCDText::performer, text); }
    STDMETHODIMP get_CDTextTitleName(BSTR* text) final { return GetText(&AlbumCDText::title, text); }
    STDMETHODIMP get_CDTextWriter(BSTR* text) final { return GetText(&AlbumCDText::writer, text); }
    STDMETHODIMP get_CDTextLanguage(ORVAN_CDTEXT_LANG* language) final;

    STDMETHODIMP set_CDTextArranger(BSTR text) final { return SetText(&AlbumCDText::arranger, text); }
    STDMETHODIMP set_CDTextComposer(BSTR text) final { return SetText(&AlbumCDText::composer, text); }
    STDMETHODIMP set_CDTextDiscID(BSTR text) final { return SetText(&AlbumCDText::discId, text); }
    STDMETHODIMP set_CDTextGenre(BSTR text) final { return SetText(&AlbumCDText::genre, text); }
    STDMETHODIMP set_CDTextISRC(BSTR text) final { return SetText(&AlbumCDText::isrc, text); }
    STDMETHODIMP set_CDTextMessage(BSTR text) final { return SetText(&AlbumCDText::message, text); }
    STDMETHODIMP set_CDTextPerformer(BSTR text) final { return SetText(&AlbumCDText::performer, text); }
    STDMETHODIMP set_CDTextWriter(BSTR text) final { return SetText(&AlbumCDText::writer, text); }
    STDMETHODIMP set_CDTextTitleName(BSTR text) final;
    STDMETHODIMP set_CDTextLanguage(ORVAN_CDTEXT_LANG language) final;

protected:
    explicit CCDTextAlbumInfo(CBurnPrj& project) : m_project(project) {}

    /// Before a burn: the disc gets CD-Text when any of the album's texts is set.
    HRESULT SwitchCDTextOnIfSet();

private:
    struct Album : AlbumCDText
    {
        BOOL on;
    };

    HRESULT Read(Album& album) const;
    HRESULT Write(const Album& album) const;
    template <class Change>
    HRESULT Update(Change change) const;

    HRESULT GetText(CDTextField AlbumCDText::*field, BSTR* text) const;
    HRESULT SetText(CDTextField AlbumCDText::*field, BSTR text) const;

    CBurnPrj& m_project;
};
