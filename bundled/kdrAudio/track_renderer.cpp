/*
 * Opens a track's source, checks the record against it and streams the chosen range as CD frames
 * through the effects that are switched on. Stream is the one path through the sound: Prepare runs
 * it to let the leveler measure, and Render runs it again to apply what was measured and hand on
 * the bytes.
 */
#include "kdrAudio/track_renderer.h"

#include "kdrAudio/track_record.h"
#include "platform/exceptions.h"
#include "sound/sound_reader.h"

CTrackRenderer::CTrackRenderer(const TrackRecord& record) : m_record(record), m_file(SourceOf(record))
{
    const SourceStamp added = StampOf(record), now{m_file.Layout().rate, m_file.Layout().frames};
    if (added != SourceStamp{} && added != now)
        ThrowWin32(ERROR_FILE_INVALID);
    // The end is exclusive. Of 100 frames, 0 to 100 is the whole file, while 50 to 50 is empty and
    // refused.
    if (record.start >= record.end || record.end > now.frames)
        throw CException(E_INVALIDARG);
}

uint64_t CTrackRenderer::Size() const
{
    return CdFramesFor(m_record.end - m_record.start, m_file.Layout().rate) * sizeof(CdFrame);
}

void CTrackRenderer::Prepare(CJobProgress& progress)
{
    if (!m_record.volumeLeveling.on)
        return;
    // A repeated call measures afresh instead of adding to the earlier result.
    m_leveler = {};
    Stream([&](std::span<CdFrame> piece) {
        m_leveler.Measure(piece);
        progress.Advance(piece.size_bytes());
    });
}

void CTrackRenderer::Render(const PieceConsumer& consume) const
{
    Stream([&](std::span<CdFrame> piece) {
        if (m_record.volumeLeveling.on)
            m_leveler.Apply(piece);
        consume({reinterpret_cast<const BYTE*>(piece.data()), piece.size_bytes()});
    });
}

void CTrackRenderer::Stream(const std::function<void(std::span<CdFrame>)>& consume) const
{
    CSoundReader reader(m_file, m_record.start, m_record.end);
    CClickRemover clicks;
    CHissReducer hiss;
    std::vector<CdFrame> piece, following;
    // Reads one piece ahead, since click removal also looks at the sound that follows. Behind the
    // last piece `following` is empty, and swapping it in ends the loop.
    for (reader.Read(piece); !piece.empty(); piece.swap(following))
    {
        reader.Read(following);
        if (m_record.clicksRemoval.on)
            clicks.Apply(piece, following);
        if (m_record.hissReduction.on)
            hiss.Apply(piece);
        // Of a mono source nothing would be left.
        if (m_record.vocalReduction.on && m_file.Layout().channels > 1)
            ReduceVocals(piece);
        consume(piece);
    }
}
