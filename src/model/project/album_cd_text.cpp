#include "model/project/album_cd_text.h"

HRESULT CCDTextAlbumInfo::Read(Album& album) const
{
    const ProjectContext& project = m_project.Context();
    album = {};
    return project.IsAudioProject() ? kdaGetDiscCDText(project.audio.Get(), &album.on, &album) : E_FAIL;
}

HRESULT CCDTextAlbumInfo::Write(const Album& album) const
{
    return kdaSetDiscCDText(m_project.Context().audio.Get(), album.on, &album);
}

template <class Change>
HRESULT CCDTextAlbumInfo::Update(Change change) const
{
    RETURN_IF_FAILED(m_project.Context().CheckIdle());
    Album album;
    RETURN_IF_FAILED(Read(album));
    change(album);
    return Write(album);
}

HRESULT CCDTextAlbumInfo::GetText(CDTextField AlbumCDText::*field, BSTR* text) const
{
    Album album;
    RETURN_IF_FAILED(Read(album));
    return ReturnText(text, FieldText(album.*field));
}

HRESULT CCDTextAlbumInfo::SetText(CDTextField AlbumCDText::*field, BSTR text) const
{
    return Update([&](Album& album) { StoreCut(album.*field, TextOf(text)); });
}

STDMETHODIMP CCDTextAlbumInfo::set_CDTextTitleName(BSTR text)
{
    RETURN_IF_FAILED(SetText(&AlbumCDText::title, text));
    return m_project.UpdateSettings([&](BurnSettings& settings) { StoreCut(settings.title, ToAnsi(TextOf(text))); });
}

STDMETHODIMP CCDTextAlbumInfo::get_CDTextLanguage(ORVAN_CDTEXT_LANG* language)
{
    Album album;
    RETURN_IF_FAILED(Read(album));
    return Return(language, ORVAN_CDTEXT_LANG(album.language));
}

STDMETHODIMP CCDTextAlbumInfo::set_CDTextLanguage(ORVAN_CDTEXT_LANG language)
{
    return Update([&](Album& album) { album.language = WORD(language); });
}

HRESULT CCDTextAlbumInfo::SwitchCDTextOnIfSet()
{
    Album album;
    RETURN_IF_FAILED(Read(album));
    if (*album.title || *album.performer || *album.discId || *album.isrc || *album.writer || *album.composer ||
        *album.arranger || *album.message || *album.genre)
    {
        album.on = TRUE;
        Write(album);
    }
    return S_OK;
}
