// Pitched copies of a clip are band-limited: what would fold back above the mixer's Nyquist limit
// is filtered out instead of aliasing, and the length and height follow the pitch.
#include "engine/audio/Resample.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

using namespace engine;

namespace {

std::vector<int16_t> Tone(double hz, int rate, int channels, size_t frames) {
    std::vector<int16_t> out(frames * static_cast<size_t>(channels));
    for (size_t i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            out[i * channels + c] =
                static_cast<int16_t>(std::lround(10000 * std::sin(2 * std::numbers::pi * hz * i / rate)));
    return out;
}

// Root mean square of channel 0, leaving out the filter's run-in and run-out.
double Rms(const std::vector<int16_t>& s, int channels) {
    const size_t frames = s.size() / channels, edge = frames / 20;
    double sum = 0;
    for (size_t i = edge; i + edge < frames; ++i) sum += double(s[i * channels]) * s[i * channels];
    return std::sqrt(sum / static_cast<double>(frames - 2 * edge));
}

// Upward zero crossings per second of channel 0.
double Frequency(const std::vector<int16_t>& s, int channels, int rate) {
    const size_t frames = s.size() / channels;
    int crossings = 0;
    for (size_t i = 1; i < frames; ++i)
        if (s[(i - 1) * channels] < 0 && s[i * channels] >= 0) ++crossings;
    return crossings * static_cast<double>(rate) / static_cast<double>(frames);
}

TEST(ResampleForPitch, PitchedCopiesAreBandLimitedAndFollowThePitch) {
    struct Case {
        double hz;
        float pitch;
        int channels;
        bool audible;  // the pitched tone is still below half the mixer's rate
    };
    const int rate = 44100;
    for (Case c : {Case{1000, 2, 2, true}, Case{5000, 1.5f, 1, true}, Case{440, 0.5f, 2, true},
                   Case{9000, 3, 2, false}, Case{15000, 4, 1, false}, Case{12000, 2, 2, false}}) {
        SCOPED_TRACE(::testing::Message()
                     << c.hz << " Hz at pitch " << c.pitch << ", " << c.channels << " channels");
        const size_t frames = rate;  // one second
        const std::vector<int16_t> in = Tone(c.hz, rate, c.channels, frames);
        const std::vector<int16_t> out = ResampleForPitch(in.data(), frames, c.channels, rate, c.pitch);
        ASSERT_FALSE(out.empty());
        EXPECT_NEAR(static_cast<double>(out.size() / c.channels), frames / c.pitch, frames / c.pitch * 0.01)
            << "lasts 1 / pitch as long";
        const double kept = Rms(out, c.channels) / Rms(in, c.channels);
        if (c.audible) {
            EXPECT_GT(kept, 0.9);
            EXPECT_NEAR(Frequency(out, c.channels, rate), c.hz * c.pitch, c.hz * c.pitch * 0.02)
                << "sounds higher";
        } else {
            EXPECT_LT(kept, 0.05) << "filtered, not folded back into the audible band";
        }
    }
}

TEST(ResampleForPitch, NothingToResampleGivesNothing) {
    const std::vector<int16_t> one{5};
    EXPECT_TRUE(ResampleForPitch(nullptr, 10, 1, 44100, 2).empty());
    EXPECT_TRUE(ResampleForPitch(one.data(), 1, 1, 44100, 2).empty());
    EXPECT_TRUE(ResampleForPitch(one.data(), 1, 1, 44100, 0).empty());
}

}  // namespace
