#pragma once
// JSON that comes from outside the program: parsed without exceptions and refused when it is
// nested deeper than the program ever writes, so that reading, copying and printing it stay bounded.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace services {

inline constexpr int kMaxJsonDepth = 32;

// Deepest nesting of arrays and objects in `text` (strings skipped), without parsing it.
int JsonNestingDepth(std::string_view text);

// The parsed value, or nothing with `why` set ("not JSON", "nested too deeply").
std::optional<nlohmann::json> ParseOutsideJson(std::string_view text, std::string* why = nullptr,
                                               int maxDepth = kMaxJsonDepth);

}  // namespace services
