#pragma once
// A bounded summary of many durations: a histogram of logarithmic buckets (each 1 % wide) for the
// median and percentiles, and the exact worst ones. Memory stays the same however long the run.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace app {

class DurationHistogram {
  public:
    static constexpr double kLowest = 1e-7;  // seconds; anything shorter counts in the first bucket
    static constexpr double kGrowth = 1.01;
    static constexpr size_t kBuckets = 2400;  // up to 1e-7 * 1.01^2400, about two days

    void Add(double seconds) {
        ++count_;
        if (seconds > worst_) worst_ = seconds;
        ++buckets_[Bucket(seconds)];
    }
    uint64_t count() const { return count_; }
    double worst() const { return worst_; }
    // The p-quantile (0..1), as the middle of its bucket: within half a per cent of the true value.
    // The top one is the exact worst.
    double Quantile(double p) const {
        if (count_ == 0) return 0;
        if (p >= 1) return worst_;
        const uint64_t rank = static_cast<uint64_t>(p * static_cast<double>(count_ - 1) + 0.5);
        uint64_t seen = 0;
        for (size_t i = 0; i < kBuckets; ++i) {
            seen += buckets_[i];
            if (seen > rank) return std::min(worst_, Middle(i));
        }
        return worst_;
    }

  private:
    static size_t Bucket(double s) {
        if (!(s > kLowest)) return 0;
        const double i = std::floor(std::log(s / kLowest) / std::log(kGrowth));
        return i >= static_cast<double>(kBuckets - 1) ? kBuckets - 1 : static_cast<size_t>(i);
    }
    static double Middle(size_t i) {
        return i == 0 ? kLowest : kLowest * std::pow(kGrowth, static_cast<double>(i) + 0.5);
    }
    std::array<uint64_t, kBuckets> buckets_{};
    uint64_t count_ = 0;
    double worst_ = 0;
};

}  // namespace app
