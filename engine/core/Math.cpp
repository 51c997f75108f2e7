/*
 * Converts between Euler degrees and quaternions, wraps angles and parses hex colours. Both
 * conversions assume the order Ry * Rx * Rz, so changing one without the other breaks the round
 * trip. QuatToEuler passes its results through NormalizeAngle to bring them into range.
 */
#include "engine/core/Math.h"

#include <glm/gtc/matrix_access.hpp>

namespace engine {

Quat EulerToQuat(const Vec3& d) {
    const Quat qx = glm::angleAxis(d.x * kDeg2Rad, Vec3(1, 0, 0));
    const Quat qy = glm::angleAxis(d.y * kDeg2Rad, Vec3(0, 1, 0));
    const Quat qz = glm::angleAxis(d.z * kDeg2Rad, Vec3(0, 0, 1));
    return qy * qx * qz;
}

float NormalizeAngle(float a) {
    float r = std::fmod(a, 360.0f);
    if (r < 0) r += 360.0f;
    // A tiny negative remainder such as -0.000001 plus 360 rounds to exactly 360 in float; this
    // folds it to 0.
    if (r >= 360.0f) r -= 360.0f;
    return r;
}

float DeltaAngle(float from, float to) {
    // From 350 to 10 the remainder is -340, which becomes 20; exactly -180 becomes 180.
    float d = std::fmod(to - from, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d <= -180.0f) d += 360.0f;
    return d;
}

Vec3 QuatToEuler(const Quat& qIn) {
    const glm::mat3 m = glm::mat3_cast(glm::normalize(qIn));
    // glm is column-major: element (row r, column c) is m[c][r]. R = Ry * Rx * Rz.
    auto at = [&](int r, int c) { return m[c][r]; };
    const float sx = -at(1, 2);
    float x, y, z;
    if (std::fabs(sx) < 0.99999f) {
        x = std::asin(glm::clamp(sx, -1.0f, 1.0f));
        y = std::atan2(at(0, 2), at(2, 2));
        z = std::atan2(at(1, 0), at(1, 1));
    } else {
        // With x at 90 or -90 only the combined turn of Y and Z can be recovered, so z is set to 0
        // and y takes it all: (90, 0, 180) reads back as (90, 180, 0).
        x = sx > 0 ? kPi / 2 : -kPi / 2;
        y = std::atan2(-at(2, 0), at(0, 0));
        z = 0;
    }
    auto clean = [](float deg) {
        float n = NormalizeAngle(deg);
        // Float noise near a whole turn reads back as 0, not 359.99998.
        if (n > 359.9995f) n = 0;
        return n;
    };
    return {clean(x * kRad2Deg), clean(y * kRad2Deg), clean(z * kRad2Deg)};
}

Color Color::FromHex(const std::string& hex) {
    std::string h = hex;
    if (!h.empty() && h[0] == '#') h.erase(0, 1);
    if (h.size() != 6 && h.size() != 8) return White();
    auto byte = [&](size_t i) -> int {
        try {
            return std::stoi(h.substr(i, 2), nullptr, 16);
        } catch (...) {
            return -1;
        }
    };
    int r = byte(0), g = byte(2), b = byte(4), a = h.size() == 8 ? byte(6) : 255;
    if (r < 0 || g < 0 || b < 0 || a < 0) return White();
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}

}  // namespace engine
