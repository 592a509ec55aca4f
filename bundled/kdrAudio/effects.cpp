#include "kdrAudio/effects.h"

#include <algorithm>
#include <cmath>

namespace
{
/// Running averages are kept times this, and follow over about as many samples.
constexpr int kAveraging = 256;

// A click leaps out by a sixteenth of the full scale, and by far more than the music around it moves.
constexpr int kSmallestClick = 2048;
constexpr int kClickToRoughness = 6;

/// Treble below this, some 36 dB under the full scale, is hiss; at twice as much it passes untouched.
constexpr int kHissLevel = 512;

/// 16 dB under the full scale.
constexpr double kTargetRms = 5193;
/// So that the noise of a silent track does not become a roar.
constexpr double kMaxGain = 32;

void Follow(int& average, int value) { average += value - average / kAveraging; }

int MedianOfFive(int a, int b, int c, int d, int e)
{
    // Neither the least nor the greatest of four can be the median.
    const auto [low, high] = std::minmax({std::max(std::min(a, b), std::min(c, d)), //
                                          std::min(std::max(a, b), std::max(c, d))});
    return std::clamp(e, low, high);
}
} // namespace

int16_t CClickRemover::Channel::Mend(int sample, int next, int afterNext)
{
    const int median = MedianOfFive(beforeLast, last, next, afterNext, sample);
    const bool click = std::abs(sample - median) > kSmallestClick + kClickToRoughness * roughness / kAveraging;
    Follow(roughness, std::abs(sample - last));
    beforeLast = std::exchange(last, click ? median : sample);
    return last;
}

void CClickRemover::Apply(std::span<CdFrame> piece, std::span<const CdFrame> following)
{
    const auto at = [&](size_t i) {
        if (i < piece.size())
            return piece[i];
        return i - piece.size() < following.size() ? following[i - piece.size()] : piece.back();
    };
    for (size_t i = 0; i < piece.size(); ++i)
    {
        const CdFrame frame = piece[i], next = at(i + 1), afterNext = at(i + 2);
        piece[i] = {m_left.Mend(frame.left, next.left, afterNext.left),
                    m_right.Mend(frame.right, next.right, afterNext.right)};
    }
}

int16_t CHissReducer::Channel::Filter(int sample)
{
    // The second difference of a signal is almost all treble.
    Follow(treble, std::abs(sample - 2 * last + beforeLast));
    beforeLast = std::exchange(last, sample);
    smooth = (smooth + sample) / 2;
    smoother = (smoother + smooth) / 2;
    const int opening = std::clamp(treble / kAveraging - kHissLevel, 0, kHissLevel);
    return smoother + (sample - smoother) * opening / kHissLevel;
}

void CHissReducer::Apply(std::span<CdFrame> piece)
{
    for (CdFrame& frame : piece)
        frame = {m_left.Filter(frame.left), m_right.Filter(frame.right)};
}

void ReduceVocals(std::span<CdFrame> piece)
{
    for (CdFrame& frame : piece)
    {
        const int16_t side = (frame.left - frame.right) / 2;
        frame = {side, int16_t(-side)};
    }
}

void CVolumeLeveler::Measure(std::span<const CdFrame> piece)
{
    uint64_t energy = 0;
    for (const CdFrame frame : piece)
    {
        energy += uint32_t(frame.left * frame.left) + uint32_t(frame.right * frame.right);
        m_nPeak = std::max({m_nPeak, std::abs(frame.left), std::abs(frame.right)});
    }
    m_dEnergy += energy;
    m_nSamples += piece.size() * kCdFormat.nChannels;
}

void CVolumeLeveler::Apply(std::span<CdFrame> piece) const
{
    if (m_nPeak == 0)
        return;
    constexpr int kUnity = 1 << 10;
    const double rms = std::sqrt(m_dEnergy / m_nSamples);
    const int gain = kUnity * std::min({kTargetRms / rms, double(INT16_MAX) / m_nPeak, kMaxGain});
    for (CdFrame& frame : piece)
        frame = {int16_t(frame.left * gain / kUnity), int16_t(frame.right * gain / kUnity)};
}
