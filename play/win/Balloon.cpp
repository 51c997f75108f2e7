/*
 * Starts a balloon at a random height with two tweens on its transform, a sway in x and a rise in
 * y, which run until a touch. The first touch plays a sound, swaps the picture for the burst,
 * pauses both tweens and schedules the object's destruction. The _active flag makes that happen
 * once.
 */
#include "play/win/Balloon.h"

#include <string>

#include "core/audio/AudioManager.h"
#include "engine/audio/SoundClip.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTween.h"

namespace play {
using namespace engine;

namespace {
constexpr float kHeightJitter = 500;  // UI units either way
constexpr float kSwayDistance = 50;
constexpr float kSwaySeconds = 1;
// Fifty one-second legs outlast the ten-second rise, so the sway does not stop on the way up.
constexpr int kSwayLoops = 50;
constexpr float kRiseBeyondTop = 1000;
constexpr float kRiseSeconds = 10;
constexpr float kLifeAfterPop = 1;
constexpr float kBurstFrom = 0.4f;
constexpr float kBurstOpenSeconds = 0.25f;
constexpr float kBurstFadeSeconds = 0.6f;
}  // namespace

void Balloon::OnFirstFrame() {
    Vec3 p = transform().localPosition();
    // Spread around the height it was placed at: -800 gives -1300 to -300.
    p.y = Random::Range(p.y - kHeightJitter, p.y + kHeightJitter);
    transform().SetLocalPosition(p);
    _startPos = p;

    if (_myImage) _myImage->SetSprite(kPicturePrefix + std::to_string(index));

    tween::MoveLocalX(transform(), p.x - kSwayDistance, kSwaySeconds)
        .SetEase(Ease::InOutQuad)
        .SetLoops(kSwayLoops, LoopType::Yoyo);
    // Stays 0 under a parent without a rectangle; a parent whose top is at 540 gives a goal of
    // 1540.
    float top = 0;
    if (SceneObject* parent = object().parent())
        if (auto* rt = parent->GetComponent<ui::RectTransform>()) top = rt->rect().yMax();
    tween::MoveLocalY(transform(), top + kRiseBeyondTop, kRiseSeconds);
}

void Balloon::OnGrabb() {
    if (!_active) return;  // a second pop is impossible
    const int pop = Random::Range(0, 2);
    if (auto* audio = core::AudioManager::Instance())
        audio->PlaySoundEffect(LoadSound("Audio/SFX/Win/fx_pop_balloon_" + std::to_string(pop)), 0);
    if (_myImage) _myImage->SetEnabled(false);
    if (explosion) {
        // The burst springs open and fades within the balloon's last second.
        explosion->SetActive(true);
        explosion->transform().SetLocalScale({kBurstFrom, kBurstFrom, 1});
        tween::Scale(explosion->transform(), 1, kBurstOpenSeconds).SetEase(Ease::OutBack);
        // The fade waits for the opening, so it ends at 0.25 + 0.6 = 0.85 s, before the object
        // goes at 1 s.
        if (auto* img = explosion->GetComponent<ui::Image>())
            ui::FadeAlpha(img, 0, kBurstFadeSeconds).SetDelay(kBurstOpenSeconds).SetEase(Ease::InQuad);
    }
    if (stringBalloon) stringBalloon->SetActive(false);
    _active = false;
    // Only the balloon's own transform is paused; the burst's tweens belong to other objects and
    // play on.
    tween::Pause(transform());
    Schedule("DestroyMe", kLifeAfterPop, [this] { DestroyMe(); });
}

void Balloon::DestroyMe() {
    runtime().Destroy(&object());
}

}  // namespace play
