/*
 * Guards the parsing of outside JSON with a linear scan that measures nesting first, so that the
 * parser never sees text deeper than the limit.
 */
#include "services/JsonText.h"

namespace services {

// Brackets inside strings do not count: {"a":[1,"[["]} gives 2. Surplus closing brackets are
// ignored, since validity is left to the parser.
int JsonNestingDepth(std::string_view text) {
    int depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (const char c : text) {
        if (inString) {
            // The character after a backslash is skipped, so \" does not end the string.
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > deepest) deepest = depth;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return deepest;
}

std::optional<nlohmann::json> ParseOutsideJson(std::string_view text, std::string* why, int maxDepth) {
    if (JsonNestingDepth(text) > maxDepth) {
        if (why) *why = "nested too deeply";
        return std::nullopt;
    }
    // No callback and no exceptions: bad text, the empty text included, comes back as a discarded
    // value.
    auto j = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (j.is_discarded()) {
        if (why) *why = "not JSON";
        return std::nullopt;
    }
    return j;
}

}  // namespace services
