/*
 * Turns day_month text into a checked date by cutting at the underscores, converting both parts
 * strictly and testing the pair against a leap-year calendar.
 */
#include "core/catalogue/LaunchDate.h"

#include <charconv>

namespace core {
namespace {
std::optional<int32_t> Decimal(std::string_view s) {
    if (s.empty()) return std::nullopt;
    int32_t v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // Both tests are needed: from_chars stops at the first foreign character without an error, so
    // "12a" gives 12 with `end` short of the text.
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return v;
}
}  // namespace

std::optional<LaunchDate> LaunchDate::Parse(std::string_view text) {
    const auto cut = text.find('_');
    if (cut == std::string_view::npos) return std::nullopt;
    const std::string_view dayText = text.substr(0, cut);
    std::string_view monthText = text.substr(cut + 1);
    // Without a second underscore find gives npos and the whole rest is kept; "24_12_7" leaves
    // "12".
    monthText = monthText.substr(0, monthText.find('_'));
    const auto day = Decimal(dayText), month = Decimal(monthText);
    if (!day || !month) return std::nullopt;
    const bool none = *day == 0 && *month == 0;
    // No year is given, so the 29th of February is a date.
    static constexpr int32_t kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month range is tested first because it guards the index into kDays.
    const bool calendar = *month >= 1 && *month <= 12 && *day >= 1 && *day <= kDays[*month - 1];
    if (!none && !calendar) return std::nullopt;
    return LaunchDate{*day, *month};
}

}  // namespace core
