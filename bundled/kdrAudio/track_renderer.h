#pragma once

#include "common/job.h"
#include "engines/kdrAudio.h"
#include "kdrAudio/effects.h"
#include "sound/sound_file.h"

/// Turns a track into CD audio with its effects, as often as asked and the same each time. It keeps the source open
/// and holds two seconds of sound. Failures throw a CException.
class CTrackRenderer
{
public:
    /// Fails with ERROR_FILE_INVALID when the source's length or rate has changed since the track was added.
    /// The record must outlive the renderer.
    explicit CTrackRenderer(const TrackRecord& record);

    /// In bytes.
    uint64_t Size() const;

    /// Must come before Render: volume leveling reads the track through once. Advances by PreparationSize.
    void Prepare(CJobProgress& progress);
    uint64_t PreparationSize() const { return m_record.volumeLeveling.on ? Size() : 0; }

    void Render(const PieceConsumer& consume) const;

private:
    /// With every effect but the leveling.
    void Stream(const std::function<void(std::span<CdFrame>)>& consume) const;

    const TrackRecord& m_record;
    CSoundFile m_file;
    CVolumeLeveler m_leveler;
};
