#pragma once
// The day and month on which a game that cannot be played yet is announced; 0 and 0: no date.
#include <cstdint>
#include <optional>
#include <string_view>

namespace core {

struct LaunchDate {
    int32_t day = 13;
    int32_t month = 12;

    bool HasDate() const { return !(day == 0 && month == 0); }
    bool operator==(const LaunchDate&) const = default;

    // "day_month" in decimal ("24_12"; "0_0" for no date); parts after the second are ignored.
    // Nothing when the text has fewer than two parts, a part that is not a decimal integer, or a
    // day and month that are not a day of the calendar ("31_2" is not) nor 0_0.
    static std::optional<LaunchDate> Parse(std::string_view text);
};

}  // namespace core
