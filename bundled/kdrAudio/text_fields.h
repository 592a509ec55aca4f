// The texts of an album or a track, and their places in a cue sheet.
#pragma once

#include "cue/cue_sheet.h"
#include "engines/kdrAudio.h"

/// Calls `visit(field, member of CdText)` for each text of an AlbumCDText or a TrackRecord.
template <class Record, class Visit>
void ForEachText(Record& record, Visit visit)
{
    visit(record.title, &CdText::title);
    visit(record.performer, &CdText::performer);
    visit(record.isrc, &CdText::isrc);
    visit(record.writer, &CdText::writer);
    visit(record.composer, &CdText::composer);
    visit(record.arranger, &CdText::arranger);
    visit(record.message, &CdText::message);
    visit(record.genre, &CdText::genre);
    if constexpr (requires { record.discId; })
        visit(record.discId, &CdText::discId);
}
