// The four effects. Each takes a track piece by piece, in order, and changes the pieces in place.
#pragma once

#include "sound/cd_audio.h"

#include <span>

/// Replaces spikes of one or two samples with the median of their surroundings.
class CClickRemover
{
public:
    /// `following` is the next piece; empty at the end of the track.
    void Apply(std::span<CdFrame> piece, std::span<const CdFrame> following);

private:
    struct Channel
    {
        int last = 0, beforeLast = 0;
        int roughness = 0; // the usual step from one sample to the next

        int16_t Mend(int sample, int next, int afterNext);
    };

    Channel m_left, m_right;
};

/// Turns the treble down while there is so little of it that it is taken for hiss.
class CHissReducer
{
public:
    void Apply(std::span<CdFrame> piece);

private:
    struct Channel
    {
        int last = 0, beforeLast = 0;
        int treble = 0;
        int smooth = 0, smoother = 0; // a low-pass of two stages

        int16_t Filter(int sample);
    };

    Channel m_left, m_right;
};

/// Cancels what both channels have in common, which is where a singer usually stands.
void ReduceVocals(std::span<CdFrame> piece);

/// Brings every track to the same loudness, as far as its peak allows. It must measure the whole track first.
class CVolumeLeveler
{
public:
    void Measure(std::span<const CdFrame> piece);
    void Apply(std::span<CdFrame> piece) const;

private:
    double m_dEnergy = 0;
    uint64_t m_nSamples = 0;
    int m_nPeak = 0;
};
