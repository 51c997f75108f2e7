#pragma once
// Vectors, quaternions and the Euler convention: degrees, applied about Z, then X, then Y.
#include <cmath>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;

// Rotation from Euler angles in degrees: Z first, then X, then Y (all about fixed axes).
Quat EulerToQuat(const Vec3& degrees);
// Euler angles of a rotation, each in [0, 360).
Vec3 QuatToEuler(const Quat& q);
float NormalizeAngle(float degrees);     // into [0, 360)
float DeltaAngle(float from, float to);  // shortest signed difference in (-180, 180]

inline float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}
inline float Clamp01(float v) {
    return v < 0 ? 0 : (v > 1 ? 1 : v);
}
inline float Distance2D(const Vec3& a, const Vec3& b) {
    return glm::length(Vec2(a) - Vec2(b));
}

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    bool operator==(const Color&) const = default;
    static Color White() { return {1, 1, 1, 1}; }
    static Color Clear() { return {0, 0, 0, 0}; }
    static Color FromHex(const std::string& hex);  // "#rrggbb" or "#rrggbbaa"; white when unreadable
    Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
};

}  // namespace engine
