#pragma once

#include "wrappers/wrapped.h"

#define PROPERTY_WITHOUT_EFFECT(Type, name)                                                                            \
    STDMETHODIMP get_##name(Type*) final { return S_OK; }                                                              \
    STDMETHODIMP set_##name(Type) final { return S_OK; }

/// The menu settings of video discs. No project makes such a disc: every member succeeds and does nothing.
class CDVDVideoInfo : public TWrapped<IDVDVideoInfo>
{
public:
    PROPERTY_WITHOUT_EFFECT(VARIANT_BOOL, ArchiveSource)
    PROPERTY_WITHOUT_EFFECT(BSTR, BkgndImageFile)
    PROPERTY_WITHOUT_EFFECT(DWORD, FontHightBackgroundClr)
    PROPERTY_WITHOUT_EFFECT(DWORD, FontHightBorderClr)
    PROPERTY_WITHOUT_EFFECT(int, FontHightEffect)
    PROPERTY_WITHOUT_EFFECT(DWORD, FontHightForegroundClr)
    PROPERTY_WITHOUT_EFFECT(int, FontHightStyle)
    PROPERTY_WITHOUT_EFFECT(BSTR, FontName)
    PROPERTY_WITHOUT_EFFECT(DWORD, IndexFontBackgroundClr)
    PROPERTY_WITHOUT_EFFECT(DWORD, IndexFontBorderClr)
    PROPERTY_WITHOUT_EFFECT(int, IndexFontEffect)
    PROPERTY_WITHOUT_EFFECT(DWORD, IndexFontForegroundClr)
    PROPERTY_WITHOUT_EFFECT(BSTR, IndexFontName)
    PROPERTY_WITHOUT_EFFECT(int, IndexFontSize)
    PROPERTY_WITHOUT_EFFECT(int, IndexFontStyle)
    PROPERTY_WITHOUT_EFFECT(DWORD, FontNormalBackgroundClr)
    PROPERTY_WITHOUT_EFFECT(DWORD, FontNormalBorderClr)
    PROPERTY_WITHOUT_EFFECT(int, FontNormalEffect)
    PROPERTY_WITHOUT_EFFECT(DWORD, FontNormalForegroundClr)
    PROPERTY_WITHOUT_EFFECT(int, FontNormalStyle)
    PROPERTY_WITHOUT_EFFECT(int, FontSize)
    PROPERTY_WITHOUT_EFFECT(VARIANT_BOOL, LoopDiscPlaying)
    PROPERTY_WITHOUT_EFFECT(BSTR, PageIndexFontName)
    PROPERTY_WITHOUT_EFFECT(DWORD, PageIndexFontBackgroundClr)
    PROPERTY_WITHOUT_EFFECT(DWORD, PageIndexFontBorderClr)
    PROPERTY_WITHOUT_EFFECT(int, PageIndexFontEffect)
    PROPERTY_WITHOUT_EFFECT(int, PageIndexFontStyle)
    PROPERTY_WITHOUT_EFFECT(int, PageIndexFontSize)
    PROPERTY_WITHOUT_EFFECT(int, PageIndexFontFontSize)
    PROPERTY_WITHOUT_EFFECT(int, SafeArea)
    PROPERTY_WITHOUT_EFFECT(VARIANT_BOOL, ShowPageIndex)
    PROPERTY_WITHOUT_EFFECT(VARIANT_BOOL, ShowSongInfo)
    PROPERTY_WITHOUT_EFFECT(int, TVSystem)
    PROPERTY_WITHOUT_EFFECT(DWORD, AudioType)

    // The one pair whose names differ.
    STDMETHODIMP get_PageIndexFontForegroundClr(DWORD*) final { return S_OK; }
    STDMETHODIMP set_PageIndexForegroundClr(DWORD) final { return S_OK; }
};

#undef PROPERTY_WITHOUT_EFFECT
