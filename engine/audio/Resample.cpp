#include "engine/audio/Resample.h"

#include <samplerate.h>

#include <cmath>

namespace engine {

std::vector<int16_t> ResampleForPitch(const int16_t* samples, size_t frames, int channels, int sampleRate,
                                      float pitch) {
    std::vector<int16_t> out;
    if (!samples || frames < 2 || channels <= 0 || sampleRate <= 0 || !(pitch > 0)) return out;
    // Played `pitch` times faster at the same rate: 1 / pitch output frames per input frame. The
    // band-limited sinc converter filters out what would fold over above the mixer's Nyquist limit.
    const size_t n = frames * static_cast<size_t>(channels);
    std::vector<float> in(n);
    src_short_to_float_array(samples, in.data(), static_cast<int>(n));
    const size_t outFrames = static_cast<size_t>(std::ceil(frames / static_cast<double>(pitch))) + 16;
    std::vector<float> res(outFrames * static_cast<size_t>(channels));
    SRC_DATA d{};
    d.data_in = in.data();
    d.input_frames = static_cast<long>(frames);
    d.data_out = res.data();
    d.output_frames = static_cast<long>(outFrames);
    d.src_ratio = 1.0 / pitch;
    if (src_simple(&d, SRC_SINC_MEDIUM_QUALITY, channels) != 0) return out;
    out.resize(static_cast<size_t>(d.output_frames_gen) * static_cast<size_t>(channels));
    src_float_to_short_array(res.data(), out.data(), static_cast<int>(out.size()));
    return out;
}

}  // namespace engine
