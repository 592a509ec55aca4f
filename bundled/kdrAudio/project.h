#pragma once

#include "common/boundary.h"
#include "engines/kdrAudio.h"

#include <TQ_OrvaneSDK.h>

#include <optional>
#include <string>
#include <vector>

/// A plain value: a burn works on a copy, which nothing that a sink does to the project can harm.
struct KdaProject
{
    KdaProject();

    std::vector<TrackRecord> tracks; // each one IsSound
    AlbumCDText album{};
    /// On from the start, because the SDK switches it on only for an album's texts, not for those of tracks.
    bool cdText = true;
    std::wstring title; // only kept for the client: an audio CD has no place for it outside the CD-Text
    BurnSettings settings{};
    int drive = 0;

    /// Of a CD-Extra project: how many audio sessions have been begun since kdaPrepareMixedBurn.
    std::optional<int> mixedSessions;
};
