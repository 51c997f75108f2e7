#pragma once
// Pitch changes as the mixer plays them: a clip's samples sped up (or slowed) by `pitch`, which
// moves height and speed together, resampled by libsamplerate's band-limited converter so that
// pitches up to 4x are filtered instead of aliasing (SDL 2's own audio stream does not filter when
// it takes the rate down, so a high whistle played at 3x folds back as loud as it was).
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// Interleaved signed 16-bit frames at `sampleRate` in, about frames / pitch frames out at the same
// rate; empty when SDL cannot make the stream or there is nothing to resample.
std::vector<int16_t> ResampleForPitch(const int16_t* samples, size_t frames, int channels, int sampleRate,
                                      float pitch);

}  // namespace engine
