// What disc lies in a drive, and what can be done to it.
#include "engines/KDDEVMGR.h"
#include "engines/engine_text.h"
#include "engines/kDiscDup.h"
#include "engines/kdrBurn.h"
#include "model/device/burn_device_util.h"

namespace
{
/// A bit of the disc type, set when the disc's flags have all of one mask and none of another.
struct TypeRule
{
    DWORD type;
    DWORD all;
    DWORD none = 0;
};

constexpr DWORD kWritableDvd =
    DSCINF_DVDPLUSRW | DSCINF_DVDRAM | DSCINF_DVDPLUSR | DSCINF_DVDRW_SEQ | DSCINF_DVDRW_OVERWRITE | DSCINF_DVD_R;
constexpr DWORD kBlueLaser = DSCINF_BD | DSCINF_HDDVD;

constexpr TypeRule kTypeRules[] = {
    {DSCTYPEINFO_DVD_ROM, DSCINF_DVD, kWritableDvd},
    {DSCTYPEINFO_DVD_R, DSCINF_DVD_R, kBlueLaser | DSCINF_DUAL_LAYER},
    {DSCTYPEINFO_DVD_R_DL, DSCINF_DVD_R | DSCINF_DUAL_LAYER, kBlueLaser},
    {DSCTYPEINFO_DVD_PULSR, DSCINF_DVDPLUSR, DSCINF_DUAL_LAYER | DSCINF_BD},
    {DSCTYPEINFO_DVD_PLUSR_DL, DSCINF_DVDPLUSR | DSCINF_DUAL_LAYER, DSCINF_BD},
    {DSCTYPEINFO_DVD_PLUSRW, DSCINF_DVDPLUSRW},
    {DSCTYPEINFO_DVD_RWIncW, DSCINF_DVDRW_SEQ},
    {DSCTYPEINFO_DVD_RWResOW, DSCINF_DVDRW_OVERWRITE},
    {DSCTYPEINFO_DVD_RAM, DSCINF_DVDRAM, DSCINF_BD},
    {DSCTYPEINFO_CD_ROM, DSCINF_ROM, DSCINF_DVD | kBlueLaser},
    {DSCTYPEINFO_CD_R, DSCINF_CDR},
    {DSCTYPEINFO_CD_RW, DSCINF_CDRW},
    {DSCTYPEINFO_BD_ROM, DSCINF_BD | DSCINF_ROM},
    {DSCTYPEINFO_BD_RE, DSCINF_BD | DSCINF_DVDRAM, DSCINF_DUAL_LAYER},
    {DSCTYPEINFO_BD_RE_DL, DSCINF_BD | DSCINF_DVDRAM | DSCINF_DUAL_LAYER},
    {DSCTYPEINFO_BD_R, DSCINF_BD | DSCINF_DVD_R, DSCINF_DUAL_LAYER},
    {DSCTYPEINFO_BD_R_DL, DSCINF_BD | DSCINF_DVD_R | DSCINF_DUAL_LAYER},
    {DSCTYPEINFO_BD_R_LOW, DSCINF_BD | DSCINF_DVD_R | DSCINF_PSEUDO_OVERWRITE},
    {DSCTYPEINFO_ERASABLE, DSCINF_ERASABLE},
    {DSCTYPEINFO_FORMATTABLE, DSCINF_FORMATABLE},
    {DSCTYPEINFO_FORMATTED, DSCINF_FORMATED},
    {DSCTYPEINFO_MRW_FORMATTABLE, DSCINF_MRW_FORMATABLE},
    {DSCTYPEINFO_MRW_FORMATTED, DSCINF_MRW_FORMATED},
    {DSCTYPEINFO_FULLY_FORMATTED, DSCINF_FULLY_FORMATED},
    {DSCTYPEINFO_BLANK_DISC, DSCINF_BLANK},
    {DSCTYPEINFO_APPENDABLE, DSCINF_APPENDABLE},
    {DSCTYPEINFO_SESSION_APPENDABLE, DSCINF_INCOMPLETE_SESSION},
    {DSCTYPEINFO_WRITE_PROTECTED, DSCINF_HARD_WRITE_PROTECTED},
    {DSCTYPEINFO_WRITE_PROTECTED, DSCINF_SOFT_WRITE_PROTECTED},
    {DSCTYPEINFO_CSS_PROTECTED, DSCINF_DVD_CSS_PROTECTED},
};

DWORD TypeOf(DWORD flags, DWORD protection)
{
    DWORD type = (protection & kProtectionCprm ? DSCTYPEINFO_CPRM_PROTECTED : 0) |
                 (protection & kProtectionAacs ? DSCTYPEINFO_AACS_PROTECTED : 0);
    for (const TypeRule& rule : kTypeRules)
        if ((flags & rule.all) == rule.all && !(flags & rule.none))
            type |= rule.type;
    return type;
}

HRESULT QueryProtection(int drive, DWORD& protection)
{
    CComPtr<IUnknown> device;
    RETURN_IF_FAILED(kdsGetDeviceObject(drive, device.Put()));
    if (!device)
        return E_FAIL;
    CComPtr<IKdsDeviceAccess> access;
    RETURN_IF_FAILED(device->QueryInterface(IID_PPV_ARGS(access.Put())));
    CComPtr<IKdsMediaProtection> media;
    RETURN_IF_FAILED(device->QueryInterface(IID_PPV_ARGS(media.Put())));

    RETURN_IF_FAILED(access->BeginAccess());
    const HRESULT queried = media->GetProtectionFlags(&protection, 0, 0, 0, 0, 0, 0, 0, 0);
    const HRESULT ended = access->EndAccess();
    return FAILED(queried) ? queried : ended;
}

HRESULT QueryDiscType(TEngineFunction<HRESULT(int, long*)>& getFlags, int index, DWORD* type)
{
    const int drive = kdsGetDriveLetter(index);
    if (drive == 0)
        return E_FAIL;
    long flags = 0;
    RETURN_IF_FAILED(getFlags(index, &flags));
    if (flags == 0)
        return E_UNEXPECTED;

    DWORD protection = 0;
    const HRESULT result = QueryProtection(drive, protection);
    RETURN_IF_FAILED(result);
    RETURN_IF_FAILED(Return(type, TypeOf(flags, protection)));
    return result;
}

// A data CD counts as unknown. Clients have always been told so.
ORVAN_MEDIA_CONTENT CdContent(int drive)
{
    constexpr int kAdditions = 0xFF00; // CD-Text, several sessions
    const int answer = kddGetCDContentType(drive) & ~kAdditions;
    for (const auto content :
         {ORVAN_CNT_AUDIO, ORVAN_CNT_VCD, ORVAN_CNT_CDEXTRA, ORVAN_CNT_MIXEDCD, ORAVN_CNT_DVDVIDEO, ORVAN_CNT_DVDAUDIO})
        if (answer == content)
            return content;
    return ORVAN_CNT_UNKNOW;
}

ORVAN_MEDIA_CONTENT DvdContent(int drive)
{
    const DiscContent answer = kddGetDiscContentType(drive);
    // The two enumerations list the video kinds in the same order.
    static_assert(int(DiscContent::AvcRec) - int(DiscContent::DvdVr) == ORVAN_CNT_AVCREC - ORVAN_CNT_DVD_VR);
    if (answer >= DiscContent::DvdVr && answer <= DiscContent::AvcRec)
        return ORVAN_MEDIA_CONTENT(ORVAN_CNT_DVD_VR + int(answer) - int(DiscContent::DvdVr));
    return answer == DiscContent::Data ? ORVAN_CNT_DATA : ORVAN_CNT_UNKNOW;
}
} // namespace

// The second out-parameter of these two is never written.
STDMETHODIMP CBurnDeviceUtil::GetDiscInfo(int index, long* flags, long*)
{
    return flags ? kdsGetDiscInfo(index, flags) : E_POINTER;
}

STDMETHODIMP CBurnDeviceUtil::GetDiscInfoEx(int index, long* flags, long*)
{
    return flags ? kdsGetDiscInfoEx2(index, flags) : E_POINTER;
}

STDMETHODIMP CBurnDeviceUtil::GetDiscType(int index, DWORD* type) { return QueryDiscType(kdsGetDiscInfo, index, type); }

STDMETHODIMP CBurnDeviceUtil::GetDiscTypeEx(int index, DWORD* type)
{
    return QueryDiscType(kdsGetDiscInfoEx2, index, type);
}

STDMETHODIMP CBurnDeviceUtil::GetDiscContentType(int index, ORVAN_MEDIA_CONTENT* content)
{
    const int drive = kdsGetDriveLetter(index);
    const DWORD flags = kdsGetDiscFlags(index);
    const bool isCd = flags & (DSCINF_ROM | DSCINF_CDR | DSCINF_CDRW) && !(flags & (DSCINF_DVD | kBlueLaser));
    return Return(content, isCd ? CdContent(drive) : DvdContent(drive));
}

STDMETHODIMP CBurnDeviceUtil::GetDiscSpaceInfo(int index, DWORD* total, DWORD* free, DWORD* available, DWORD* blockSize)
{
    if (!total || !free || !available || !blockSize)
        return E_POINTER;
    return kdsGetDiscSpaceInfo1(index, total, free, available, blockSize);
}

STDMETHODIMP CBurnDeviceUtil::GetDiscToImageCapacity(int drive, DWORD convert, DWORD* imageType)
{
    if (!imageType)
        return E_POINTER;
    if (const HRESULT result = kddGetImageCapacity(drive, convert, imageType); SUCCEEDED(result))
        return result;
    *imageType = NOALLOWED;
    return S_FALSE;
}

STDMETHODIMP CBurnDeviceUtil::CheckDvdVideoFolderFromHDD(BSTR folder, VARIANT_BOOL noCopyBdmv, VARIANT_BOOL* valid)
{
    EnginePath path;
    if (!WideToEngineAnsiPath(folder, path))
        return E_FAIL;
    return Return(valid, ToVariantBool(kddCheckVideoFolder(path, 0, 0, IsTrue(noCopyBdmv))));
}

STDMETHODIMP CBurnDeviceUtil::EraseDisc(int drive, ORVAN_ERASE_MODE mode, VARIANT_BOOL createThread)
{
    return kdrEraseDisc(drive, mode, IsTrue(createThread), &m_callback);
}

STDMETHODIMP CBurnDeviceUtil::FormatDisc(int drive, int fileSystem, ORVAN_FORMAT_MODE mode, VARIANT_BOOL createThread)
{
    return kdrFormatDisc(drive, fileSystem, mode, IsTrue(createThread), &m_callback);
}

STDMETHODIMP CBurnDeviceUtil::CloseLastSession(int drive, VARIANT_BOOL eject, VARIANT_BOOL closeDisc, DWORD notify,
                                               VARIANT_BOOL createThread)
{
    return kdrCloseLastSession(drive, IsTrue(eject), IsTrue(closeDisc), notify, IsTrue(createThread), &m_callback);
}

STDMETHODIMP CBurnDeviceUtil::CertifyDisc(int drive) { return kdsCertifyDisc(drive, 0); }
