// Easing curves against the standard equations, written here in their power/closed forms.
#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <string>

using namespace engine;

namespace {

// The reference works in double, so the differences the tests measure come almost wholly from the
// float code.
constexpr double kPi = 3.14159265358979323846;

double RefOutBounce(double x) {
    const double n = 7.5625, d = 2.75;
    if (x < 1 / d) return n * x * x;
    // One bounce: a parabola with its lowest point, `lift`, at centre / d. The code under test
    // shifts t instead, so the two are written differently on purpose of comparison.
    auto arc = [&](double centre, double lift) { return n * (x - centre / d) * (x - centre / d) + lift; };
    if (x < 2 / d) return arc(1.5, 0.75);
    if (x < 2.5 / d) return arc(2.25, 0.9375);
    return arc(2.625, 0.984375);
}

double InOutPow(double x, int n) {
    return x < 0.5 ? std::pow(2, n - 1) * std::pow(x, n) : 1 - std::pow(-2 * x + 2, n) / 2;
}

double Reference(Ease e, double x) {
    // The numbers are spelled out rather than taken from Ease.h, so a changed constant there fails
    // the comparison. The elastic forms scale x by 10, so a period of 0.3 becomes the 3 in c4 and
    // 0.45 becomes the 4.5 in c5; the offsets 0.75 and 1.125 are a quarter of those periods.
    const double c1 = 1.70158, c2 = c1 * 1.525, c3 = c1 + 1, c4 = 2 * kPi / 3, c5 = 2 * kPi / 4.5;
    switch (e) {
        case Ease::Linear:
            return x;
        case Ease::InSine:
            return 1 - std::cos(x * kPi / 2);
        case Ease::OutSine:
            return std::sin(x * kPi / 2);
        case Ease::InOutSine:
            return -(std::cos(kPi * x) - 1) / 2;
        case Ease::InQuad:
            return std::pow(x, 2);
        case Ease::OutQuad:
            return 1 - std::pow(1 - x, 2);
        case Ease::InOutQuad:
            return InOutPow(x, 2);
        case Ease::InCubic:
            return std::pow(x, 3);
        case Ease::OutCubic:
            return 1 - std::pow(1 - x, 3);
        case Ease::InOutCubic:
            return InOutPow(x, 3);
        case Ease::InQuart:
            return std::pow(x, 4);
        case Ease::OutQuart:
            return 1 - std::pow(1 - x, 4);
        case Ease::InOutQuart:
            return InOutPow(x, 4);
        case Ease::InQuint:
            return std::pow(x, 5);
        case Ease::OutQuint:
            return 1 - std::pow(1 - x, 5);
        case Ease::InOutQuint:
            return InOutPow(x, 5);
        case Ease::InExpo:
            return std::pow(2, 10 * x - 10);
        case Ease::OutExpo:
            return 1 - std::pow(2, -10 * x);
        case Ease::InOutExpo:
            return x < 0.5 ? std::pow(2, 20 * x - 10) / 2 : (2 - std::pow(2, -20 * x + 10)) / 2;
        case Ease::InCirc:
            return 1 - std::sqrt(1 - x * x);
        case Ease::OutCirc:
            return std::sqrt(1 - std::pow(x - 1, 2));
        case Ease::InOutCirc:
            return x < 0.5 ? (1 - std::sqrt(1 - std::pow(2 * x, 2))) / 2
                           : (std::sqrt(1 - std::pow(-2 * x + 2, 2)) + 1) / 2;
        case Ease::InBack:
            return c3 * x * x * x - c1 * x * x;
        case Ease::OutBack:
            return 1 + c3 * std::pow(x - 1, 3) + c1 * std::pow(x - 1, 2);
        case Ease::InOutBack:
            return x < 0.5 ? (std::pow(2 * x, 2) * ((c2 + 1) * 2 * x - c2)) / 2
                           : (std::pow(2 * x - 2, 2) * ((c2 + 1) * (x * 2 - 2) + c2) + 2) / 2;
        case Ease::InElastic:
            return -std::pow(2, 10 * x - 10) * std::sin((x * 10 - 10.75) * c4);
        case Ease::OutElastic:
            return std::pow(2, -10 * x) * std::sin((x * 10 - 0.75) * c4) + 1;
        case Ease::InOutElastic:
            return x < 0.5 ? -(std::pow(2, 20 * x - 10) * std::sin((20 * x - 11.125) * c5)) / 2
                           : (std::pow(2, -20 * x + 10) * std::sin((20 * x - 11.125) * c5)) / 2 + 1;
        case Ease::InBounce:
            return 1 - RefOutBounce(1 - x);
        case Ease::OutBounce:
            return RefOutBounce(x);
        case Ease::InOutBounce:
            return x < 0.5 ? (1 - RefOutBounce(1 - 2 * x)) / 2 : (1 + RefOutBounce(2 * x - 1)) / 2;
    }
    // Far outside the reach of the curves, so an enumerator without a reference formula fails the
    // comparison.
    return -100;
}

// Compares with EXPECT_EQ, not a tolerance: a finished pass must land on its end value without a
// rounding error.
TEST(EaseTest, EveryCurveStartsAtZeroAndEndsAtOneExactly) {
    for (Ease e : kAllEases) {
        SCOPED_TRACE(std::string(EaseName(e)));
        EXPECT_EQ(EaseValue(e, 0.0f), 0.0f);
        EXPECT_EQ(EaseValue(e, 1.0f), 1.0f);
        // Out-of-range progress is held at the ends.
        EXPECT_EQ(EaseValue(e, -0.5f), 0.0f);
        EXPECT_EQ(EaseValue(e, 1.5f), 1.0f);
    }
}

TEST(EaseTest, EveryCurveMatchesTheStandardEquationInBetween) {
    for (Ease e : kAllEases) {
        SCOPED_TRACE(std::string(EaseName(e)));
        // 0.45, 0.5 and 0.55 straddle the point where the in-out forms change halves, so a gap or
        // a swapped half shows up there.
        for (double x : {0.05, 0.1, 0.25, 0.3, 0.45, 0.5, 0.55, 0.7, 0.75, 0.9, 0.97})
            EXPECT_NEAR(EaseValue(e, static_cast<float>(x)), Reference(e, x), 2e-5) << "at t=" << x;
    }
}

// Values that can be worked out by hand, as a check that doesn't rest on Reference: OutSine at 1/3
// is sin(30 degrees) = 0.5, and InExpo at 0.5 is 2^-5 = 0.03125.
TEST(EaseTest, KnownMidValues) {
    struct Case {
        Ease ease;
        float t;
        double value;
    } cases[] = {
        {Ease::Linear, 0.3f, 0.3},         {Ease::OutQuad, 0.5f, 0.75},      {Ease::InQuad, 0.5f, 0.25},
        {Ease::InCubic, 0.5f, 0.125},      {Ease::OutCubic, 0.5f, 0.875},    {Ease::InOutSine, 0.5f, 0.5},
        {Ease::OutSine, 1.0f / 3, 0.5},    {Ease::OutExpo, 0.5f, 0.96875},   {Ease::InExpo, 0.5f, 0.03125},
        {Ease::OutBounce, 0.5f, 0.765625}, {Ease::InBack, 0.5f, -0.0876975}, {Ease::OutBack, 0.5f, 1.0876975},
        {Ease::InOutBack, 0.5f, 0.5},      {Ease::InOutQuad, 0.25f, 0.125},  {Ease::OutElastic, 0.1f, 1.25},
    };
    for (auto& c : cases) EXPECT_NEAR(EaseValue(c.ease, c.t), c.value, 1e-5) << EaseName(c.ease);
}

TEST(EaseTest, BackAndElasticOvershootWhileTheOthersStayInRange) {
    auto range = [](Ease e) {
        // Starting from 0 and 1 means the result tells only how far a curve leaves that range: one
        // that stays inside returns exactly {0, 1}.
        float lo = 0, hi = 1;
        for (int i = 0; i <= 1000; ++i) {
            const float v = EaseValue(e, i / 1000.0f);
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
        return std::pair{lo, hi};
    };
    for (Ease e : kAllEases) {
        const auto [lo, hi] = range(e);
        const std::string name(EaseName(e));
        // Sorted by name, so a new curve that overshoots needs "Back" or "Elastic" in its name, or
        // this test expects it to stay in range.
        const bool overshoots =
            name.find("Back") != std::string::npos || name.find("Elastic") != std::string::npos;
        // Leaving the range on one side is enough, because InBack only dips below 0 and OutBack
        // only rises above 1.
        if (overshoots)
            EXPECT_TRUE(lo < -0.01f || hi > 1.01f) << name;
        else
            EXPECT_TRUE(lo >= 0 && hi <= 1.0f + 1e-6f) << name;
    }
    EXPECT_NEAR(range(Ease::OutBack).second, 1.1, 0.001);  // the 10 % overshoot
    EXPECT_NEAR(range(Ease::InBack).first, -0.1, 0.001);
}

TEST(EaseTest, NamesAreTheCurvesUsualNames) {
    EXPECT_EQ(EaseName(Ease::OutQuad), "OutQuad");
    EXPECT_EQ(EaseName(Ease::InOutElastic), "InOutElastic");
    // A set drops duplicates, so two curves sharing a name, two falling through to "?", or a curve
    // listed twice in kAllEases would make it smaller than the array.
    std::set<std::string_view> names;
    for (Ease e : kAllEases) names.insert(EaseName(e));
    EXPECT_EQ(names.size(), kAllEases.size());
}

}  // namespace
