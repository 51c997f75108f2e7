/*
 * Converts one held JSON value into text, a number or a truth value. The three readers share one
 * order of tests: a missing or null value gives the empty result, a value of the wanted JSON type
 * is returned as it is, and the number and boolean readers then try a string with its outer blanks
 * removed.
 */
#include "services/RemoteConfig.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace services {
namespace {
std::string Trimmed(const std::string& s) {
    const auto first = s.find_first_not_of(" \t\r\n");
    // For blank text, substr would be given npos as its start and throw, so this case returns
    // first.
    if (first == std::string::npos) return {};
    const auto last = s.find_last_not_of(" \t\r\n");
    return s.substr(first, last - first + 1);
}
}  // namespace

std::string ConfigValue::StringValue() const {
    if (!HasValue()) return {};
    const auto& v = *value_;
    // Tested before dump(), which would put quotes and escapes around the text.
    if (v.is_string()) return v.get<std::string>();
    return v.dump();
}

double ConfigValue::NumberValue() const {
    if (!HasValue()) return 0;
    const auto& v = *value_;
    if (v.is_number()) return v.get<double>();
    if (!v.is_string()) return 0;
    const std::string text = Trimmed(v.get<std::string>());
    if (text.empty()) return 0;
    // Only plain decimal spellings; strtod would also take "inf", "nan" and hexadecimal.
    for (const char c : text)
        if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '-' || c == '+' || c == '.' || c == 'e' ||
              c == 'E'))
            return 0;
    errno = 0;
    char* end = nullptr;
    const double d = std::strtod(text.c_str(), &end);
    // The character filter lets "1-2" through, but strtod stops at the "-", so a partly read text
    // gives 0.
    if (end != text.c_str() + text.size()) return 0;
    return d;  // overflow gives +-HUGE_VAL, which is infinity
}

bool ConfigValue::BooleanValue() const {
    if (!HasValue()) return false;
    const auto& v = *value_;
    if (v.is_boolean()) return v.get<bool>();
    if (v.is_number()) return v.get<double>() == 1.0;
    if (!v.is_string()) return false;
    std::string s = Trimmed(v.get<std::string>());
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s == "1" || s == "true" || s == "t" || s == "yes" || s == "y" || s == "on";
}

}  // namespace services
