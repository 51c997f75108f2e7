/*
 * Colours and speed for the things that fall. Activation picks a balloon's colour or a cloud's
 * picture; speed is read from the elephant on each call, so a catch, which raises that level
 * through `OnCaught`, reaches balloons and clouds alike.
 */
#include "games/serving/balloons/Falling.h"

#include "engine/core/Random.h"
#include "games/serving/balloons/Blas.h"

namespace games::balloons {
using namespace engine;

namespace {
constexpr float kDefaultSpeed = 3;
float Level() {
    return Blas::Elephant ? Blas::Elephant->speedLevel : kDefaultSpeed;
}
}  // namespace

void BalloonToCollect::Activate() {
    std::vector<int>& left = Blas::colorIndex;
    if (left.empty())
        for (int k = 0; k < static_cast<int>(myColors.size()); ++k) left.push_back(k);
    // The upper bound is exclusive, so p is a valid position in `left`, not a colour number: with
    // {2, 5, 7} left, p = 1 gives colour 5 and leaves {2, 7}.
    const int p = Random::Range(0, static_cast<int>(left.size()));
    number_ = left[static_cast<size_t>(p)];
    myColor = myColors[static_cast<size_t>(number_)];
    if (myImage) myImage->color = myColor;
    left.erase(left.begin() + p);
}

float BalloonToCollect::FallSpeed() const {
    return Level();
}

bool BalloonToCollect::Catches(const Vec3& world) const {
    return Blas::Elephant && Blas::Elephant->Touched(world);
}

void BalloonToCollect::OnCaught() {
    if (Blas::Elephant) Blas::Elephant->ActivateBalloon(myColor);
}

void Cloud::Activate() {
    kind_ = Random::Range(0, kKinds);
    if (myImage && static_cast<size_t>(kind_) < sprites.size())
        myImage->SetSprite(sprites[static_cast<size_t>(kind_)]);
}

float Cloud::FallSpeed() const {
    return Level();
}

}  // namespace games::balloons
