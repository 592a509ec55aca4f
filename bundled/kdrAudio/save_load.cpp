// Audio projects in project files. A file names its sources; one that is missing stays, and fails the burn.
#include "common/project_file.h"
#include "kdrAudio/project.h"
#include "kdrAudio/text_fields.h"
#include "kdrAudio/track_record.h"
#include "platform/text.h"

#include <memory>

namespace
{
// The order is part of the file format, because the switches are stored without names. Reordering
// the list would assign the switches of saved projects to the wrong effects.
constexpr TrackEffect TrackRecord::*kEffects[] = {&TrackRecord::clicksRemoval, &TrackRecord::hissReduction,
                                                  &TrackRecord::vocalReduction, &TrackRecord::volumeLeveling};

void WriteTexts(CProjectWriter& writer, const auto& record)
{
    // The fields come in the order of ForEachText, which ReadTexts shares, so the two cannot drift
    // apart. An album has one text more than a track, its disc ID.
    ForEachText(record, [&](const CDTextField& field, auto) { writer.Text(FieldText(field)); });
}

void ReadTexts(CProjectReader& reader, auto& record)
{
    ForEachText(record, [&](CDTextField& field, auto) { reader.Require(StoreWhole(field, reader.Text())); });
}

void WriteTrack(CProjectWriter& writer, const TrackRecord& track)
{
    // The rate and length of the source are stored with the track, so loading can check the range
    // and work out sizes without opening the sound file.
    const SourceStamp stamp = StampOf(track);
    writer.Text(SourceOf(track));
    for (const uint32_t number : {stamp.rate, stamp.frames, uint32_t{track.start}, uint32_t{track.end}})
        writer.Number(number);
    WriteTexts(writer, track);
    // Only the switch of an effect is stored.
    for (const auto effect : kEffects)
        writer.Number<bool>((track.*effect).on);
}

TrackRecord ReadTrack(CProjectReader& reader)
{
    TrackRecord track = EmptyTrackRecord(reader.Text());
    // Values in braces are evaluated from left to right, so the rate is sure to be read before the
    // frames. Arguments in parentheses would give no such promise.
    SetStamp(track, {reader.Number<uint32_t>(), reader.Number<uint32_t>()});
    track.start = reader.Number<uint32_t>();
    track.end = reader.Number<uint32_t>();
    ReadTexts(reader, track);
    for (const auto effect : kEffects)
        (track.*effect).on = reader.Number<bool>();
    return track;
}
} // namespace

HRESULT kdaSaveProject(KdaProject* project, const char* path)
{
    return ResultOf([&] {
        CProjectWriter writer;
        // The file has no field names, so the order and the number types here must match
        // kdaLoadProject exactly: the drive as int, the CD-Text switch as bool, the language as
        // WORD.
        writer.Number(project->drive);
        writer.Text(project->title);
        writer.Settings(project->settings);
        writer.Number(project->cdText);
        writer.Number(project->album.language);
        WriteTexts(writer, project->album);
        // The count goes ahead of the tracks, since it alone tells the reader where they end.
        writer.Number<uint32_t>(project->tracks.size());
        for (const TrackRecord& track : project->tracks)
            WriteTrack(writer, track);
        writer.Save(ToWide(path), ProjectFileKind::Audio);
    });
}

HRESULT kdaLoadProject(KdaProject** project, const char* path, int)
{
    return ResultOf([&] {
        CProjectReader reader(ToWide(path), ProjectFileKind::Audio);
        // The project is built aside and owned here, so a file that fails halfway frees it and
        // leaves the client's pointer unchanged.
        auto loaded = std::make_unique<KdaProject>();
        // Drive and title go through the same setters as a client's, so a file cannot bring in a
        // negative drive or an overlong title.
        reader.Require(SUCCEEDED(kdaSetDrive(loaded.get(), reader.Number<int>())));
        reader.Require(kdaSetDiscTitle(loaded.get(), reader.Text().c_str()));
        loaded->settings = reader.Settings();
        loaded->cdText = reader.Number<bool>();
        loaded->album.language = reader.Number<WORD>();
        ReadTexts(reader, loaded->album);
        // The count is read once, in the loop's initialiser. Each track is inserted at the next
        // position, which keeps the saved order.
        for (uint32_t position = 0, count = reader.Number<uint32_t>(); position < count; ++position)
        {
            const TrackRecord track = ReadTrack(reader);
            reader.Require(SUCCEEDED(kdaInsertTrackData(loaded.get(), position, &track)));
        }
        // The end is checked before the project is handed over. From then on the client owns it,
        // and kdaReleaseProject frees it.
        reader.End();
        *project = loaded.release();
    });
}
