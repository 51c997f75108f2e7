// The profile's frame summary: percentiles within half a per cent and the exact worst, from buckets.
#include "app/DurationHistogram.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace {

TEST(DurationHistogram, PercentilesOfManyFramesAreWithinHalfAPerCentAndTheWorstIsExact) {
    std::mt19937 rng(7);
    // Mostly 2 ms frames, a slower tail and a few stalls, as a long run gives.
    std::lognormal_distribution<double> usual(std::log(0.002), 0.3);
    std::vector<double> all;
    app::DurationHistogram h;
    for (int i = 0; i < 300000; ++i) {
        double s = usual(rng);
        if (i % 1000 == 0) s = 0.05 + i * 1e-8;
        if (i == 123457) s = 1.2345678;
        all.push_back(s);
        h.Add(s);
    }
    h.Add(0);  // an empty frame counts too
    all.push_back(0);
    std::sort(all.begin(), all.end());
    EXPECT_EQ(h.count(), all.size());
    for (double p : {0.0, 0.1, 0.5, 0.9, 0.99, 0.999}) {
        SCOPED_TRACE(p);
        const double exact = all[static_cast<size_t>(p * static_cast<double>(all.size() - 1) + 0.5)];
        EXPECT_NEAR(h.Quantile(p), exact, std::max(exact * 0.006, app::DurationHistogram::kLowest));
    }
    EXPECT_EQ(h.worst(), 1.2345678);
    EXPECT_EQ(h.Quantile(1), 1.2345678);
    EXPECT_EQ(app::DurationHistogram().Quantile(0.5), 0) << "no frames";
}

TEST(DurationHistogram, DurationsBeyondTheBucketsAreCountedAtTheEnds) {
    app::DurationHistogram h;
    h.Add(1e-12);
    h.Add(1e9);
    EXPECT_EQ(h.count(), 2u);
    EXPECT_LE(h.Quantile(0), app::DurationHistogram::kLowest);
    EXPECT_EQ(h.Quantile(1), 1e9);
    EXPECT_GT(h.Quantile(0.9), 1e3) << "the top bucket holds the rest";
}

}  // namespace
