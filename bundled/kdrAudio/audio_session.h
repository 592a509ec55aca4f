#pragma once

#include "cue/cue_sheet.h"
#include "drive/recording.h"
#include "kdrAudio/project.h"
#include "kdrAudio/track_renderer.h"

/// A project's tracks as raw sectors: one right behind the other, each filled up to a whole sector with silence.
class CAudioSession final : public CRecording
{
public:
    /// Opens the sources. Fails with ERROR_EMPTY without tracks, and with ERROR_DISK_FULL for more than any CD holds.
    /// The project must outlive the session.
    explicit CAudioSession(const KdaProject& project);

    /// The stage that must come before the session is streamed.
    void Check(int function, CJobProgress& progress);

    const CueSheet& Sheet() const { return m_sheet; }
    ULONGLONG Sectors() const { return m_nSectors; }
    ULONGLONG Size() const override { return m_nSectors * kRawSectorSize; }

private:
    void Produce(const PieceConsumer& consume) const override;

    std::vector<CTrackRenderer> m_tracks;
    CueSheet m_sheet;
    ULONGLONG m_nSectors = 0;
};
