/*
 * Registers 3D boxes with the physics world while they are enabled, and tests two placed boxes by
 * looking for an axis on which their projections leave a gap. One gap proves them apart, so the
 * test stops at the first it finds.
 */
#include "engine/physics/BoxShape3D.h"

#include <cmath>

#include "engine/physics/PhysicsWorld.h"

namespace engine {

void BoxShape3D::OnEnable() {
    PhysicsWorld::Of(runtime()).Add(*this);
}
void BoxShape3D::OnDisable() {
    if (auto* w = runtime().FindService<PhysicsWorld>()) w->Remove(*this);
}

bool BoxesOverlap(const OrientedBox& a, const OrientedBox& b) {
    // The fifteen candidate axes: three faces of each box and the nine edge-pair cross products.
    constexpr float kParallel = 1e-6f;
    float r[3][3], absR[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            r[i][j] = glm::dot(a.axis[i], b.axis[j]);
            // Parallel edges give a cross product near zero, where rounding could show a false
            // gap; the small addition prevents that.
            absR[i][j] = std::fabs(r[i][j]) + kParallel;
        }
    const Vec3 d = b.center - a.center;
    const float t[3] = {glm::dot(d, a.axis[0]), glm::dot(d, a.axis[1]), glm::dot(d, a.axis[2])};
    const float* ea = &a.half.x;
    const float* eb = &b.half.x;
    for (int i = 0; i < 3; ++i) {
        const float rb = eb[0] * absR[i][0] + eb[1] * absR[i][1] + eb[2] * absR[i][2];
        // For aligned unit boxes 1.2 apart on x, 1.2 exceeds 0.5 + 0.5, so they are separate.
        if (std::fabs(t[i]) > ea[i] + rb) return false;
    }
    for (int j = 0; j < 3; ++j) {
        const float ra = ea[0] * absR[0][j] + ea[1] * absR[1][j] + ea[2] * absR[2][j];
        const float tj = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
        if (std::fabs(tj) > ra + eb[j]) return false;
    }
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            const float ra = ea[i1] * absR[i2][j] + ea[i2] * absR[i1][j];
            const float rb = eb[j1] * absR[i][j2] + eb[j2] * absR[i][j1];
            // The cross product is not normalised, since its length scales both sides of the
            // comparison alike.
            const float tl = std::fabs(t[i2] * r[i1][j] - t[i1] * r[i2][j]);
            if (tl > ra + rb) return false;
        }
    }
    return true;
}

}  // namespace engine
