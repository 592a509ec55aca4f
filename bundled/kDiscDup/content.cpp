/*
 * Tells what kind of disc a tree or a folder makes by looking for one known file in one known
 * folder, row by row through a table. FirstMarked walks the table and leaves the test of presence
 * to its caller, so nodes read from a disc and folders in Windows share the same rows and order.
 * Data means that no row matched, Unknown that there was nothing to look at.
 */
#include "kDiscDup/content.h"

#include "common/boundary.h"
#include "drive/disc_reader.h"
#include "platform/text.h"

#include <algorithm>

namespace
{
struct Mark
{
    const wchar_t* folder;
    const wchar_t* file;
    DiscContent content;
    // A row that names one kind means it for both media. With two, BDMV\index.bdmv is BdMv on a
    // Blu-ray but Avchd on a DVD.
    DiscContent onDvd = content;
};

/// The first match counts: recorded and audio DVDs also carry the files of DVD-Video.
constexpr Mark kMarks[] = {
    {L"DVD_RTAV", L"VR_MANGR.IFO", DiscContent::DvdVr},
    {L"VIDEO_RM", L"VIDEO_RM.IFO", DiscContent::DvdPlusVr},
    {L"AUDIO_TS", L"AUDIO_TS.IFO", DiscContent::DvdAudio},
    {L"VIDEO_TS", L"VIDEO_TS.IFO", DiscContent::DvdVideo},
    {L"HVDVD_TS", L"HV000I01.IFO", DiscContent::HdDvdVideo},
    {L"ADV_OBJ", L"DISCID.DAT", DiscContent::HdDvdVideo},
    {L"DVD_HDVR", L"HR_MANGR.IFO", DiscContent::HdDvdVr},
    {L"BDMV", L"INDEX.BDM", DiscContent::Avchd},
    {L"BDMV", L"index.bdmv", DiscContent::BdMv, DiscContent::Avchd},
    {L"BDAV", L"info.bdav", DiscContent::BdAv, DiscContent::AvcRec},
    {L"VCD", L"INFO.VCD", DiscContent::VideoCd},
    {L"SVCD", L"INFO.SVD", DiscContent::VideoCd},
};

template <class IsPresent>
DiscContent FirstMarked(IsPresent isPresent, bool bluRay)
{
    const auto mark = std::ranges::find_if(kMarks, isPresent);
    if (mark == std::end(kMarks))
        return DiscContent::Data;
    return bluRay ? mark->content : mark->onDvd;
}

const formats::Node* FindChild(const formats::Node& folder, const wchar_t* name)
{
    // Case is ignored, as in Windows paths, so the table's spelling need not match the disc's. The
    // result points into the folder's children and lasts only as long as they do.
    const auto child = std::ranges::find_if(
        folder.children, [name](const formats::Node& each) { return _wcsicmp(each.name.c_str(), name) == 0; });
    return child == folder.children.end() ? nullptr : &*child;
}
} // namespace

DiscContent ContentOf(const formats::Node& root, bool bluRay)
{
    const auto isPresent = [&](const Mark& mark) {
        const formats::Node* const folder = FindChild(root, mark.folder);
        const formats::Node* const file = folder ? FindChild(*folder, mark.file) : nullptr;
        return file && !file->folder;
    };
    return FirstMarked(isPresent, bluRay);
}

DiscContent ContentOf(const Disc& disc)
{
    return ValueOr(DiscContent::Unknown, [&] {
        const std::optional<formats::Volume> volume = VolumeOn(disc);
        return volume ? ContentOf(volume->root, disc.Flags() & DSCINF_BD) : DiscContent::Unknown;
    });
}

DiscContent ContentOfFolder(const std::wstring& folder)
{
    if (!IsFolder(folder))
        return DiscContent::Unknown;
    // A folder has no medium of its own, so it is judged as for a Blu-ray: BDAV\info.bdav gives
    // BdAv here, not AvcRec.
    return FirstMarked([&](const Mark& mark) { return IsFile(JoinPath(JoinPath(folder, mark.folder), mark.file)); },
                       true);
}

void RefuseConversion(DiscContent content, DWORD conversions)
{
    // Each bit concerns one recording format only. A DvdVr original with just
    // CONVERT_PLUS_VR2VIDEO set passes, because there is nothing to convert.
    if ((content == DiscContent::DvdVr && conversions & CONVERT_MINUS_VR2VIDEO) ||
        (content == DiscContent::DvdPlusVr && conversions & CONVERT_PLUS_VR2VIDEO))
        throw CNotSupportedException();
}
