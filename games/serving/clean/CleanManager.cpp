/*
 * Picks the animal picture, drops the props into place, then times the scrubbing up to the win.
 * OnImmediateEvent adds time to `_count` while `isCleaning` is set. OnFrame reads that total and,
 * once it passes the limit, sets `win`, which ends the counting and removes the sponge, then calls
 * AwakeStars, whose delay leads to Win.
 */
#include "games/serving/clean/CleanManager.h"

#include <algorithm>

#include "core/audio/AudioManager.h"
#include "core/audio/AudioPaths.h"
#include "engine/audio/SoundClip.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFade.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UiTween.h"
#include "games/serving/clean/Fly.h"

namespace games::clean {
using namespace engine;

void CleanManager::OnCreate() {
    // A full deck must be emptied first, or the loop below could never find an unused number. With
    // nine shown, it redraws until the tenth comes up.
    if (static_cast<int>(intsContainer.size()) >= kAnimals) intsContainer.clear();
    int k = 0;
    do {
        k = Random::Range(0, kAnimals);
    } while (std::find(intsContainer.begin(), intsContainer.end(), k) != intsContainer.end());
    animal_ = k;
    const std::string path = pathResources + "clean_" + std::to_string(k);
    auto sprite = Resources::Load<Sprite>(path);
    if (_characterMask) _characterMask->SetSprite(sprite);
    if (_character) _character->SetSprite(sprite);
    intsContainer.push_back(k);
}

namespace {
Tween FallBack(Transform& t, float y, float delay) {
    return tween::MoveY(t, y, CleanManager::kFallTime).SetEase(Ease::OutBounce).SetDelay(delay);
}
}  // namespace

void CleanManager::OnFirstFrame() {
    play::GameBase::OnFirstFrame();
    if (!bucketObj || !_characterObject || !baldeObj) {
        Log::Error("CleanManager: the scene lacks its bucket, animal or pail");
        return;
    }
    Transform& bucket = bucketObj->transform();
    Transform& animal = _characterObject->transform();
    Transform& pail = baldeObj->transform();
    // The scene places the props at rest, so these heights are read before the lift and become the
    // tween targets: the animal goes from -0.5 up to 9.5 and bounces back to -0.5.
    const float bucketY = bucket.position().y, animalY = animal.position().y, pailY = pail.position().y;
    Vec3 b = bucket.position();
    b.y = initialPos ? initialPos->transform().position().y : b.y + kFallHeight;
    bucket.SetPosition(b);
    animal.SetPosition(animal.position() + Vec3{0, kFallHeight, 0});
    pail.SetPosition(pail.position() + Vec3{0, kFallHeight, 0});

    FallBack(bucket, bucketY, kBucketDelay);
    if (latherObj) {
        Transform& heap = latherObj->transform();
        Vec3 s = heap.localScale();
        // Only the height of the lather grows; x and z keep their scale. The bucket's fall sound
        // hangs on this tween, which shares the bucket's delay.
        tween::Scale(heap, Vec3{s.x, kHeapScaleY, s.z}, kHeapTime)
            .SetEase(Ease::OutBounce)
            .SetDelay(kBucketDelay)
            .OnStart([this] { PlaySound(audiopaths::CleanBucketFall); });
    }
    FallBack(animal, animalY, kAnimalDelay).OnStart([this] { PlaySound(audiopaths::CleanAnimalFall); });
    FallBack(pail, pailY, kPailDelay).OnStart([this] { PlaySound(audiopaths::CleanMetalBucketFall); });
    auto fade = [](float delay, Tween t) { t.SetEase(Ease::OutBounce).SetDelay(delay); };
    if (shadowBucket) fade(kBucketDelay, ui::FadeAlpha(shadowBucket.Get(), 1, kFallTime));
    if (shadowBalde) fade(kPailDelay, ui::FadeAlpha(shadowBalde.Get(), 1, kFallTime));
    if (shadowCharacter) fade(kAnimalDelay, tween::FadeAlpha(*shadowCharacter, 1, kFallTime));
}

void CleanManager::OnFrame() {
    // `win` also guards this block, so the stars, the sound and the fades start once although
    // `_count` stays above the limit.
    if (_count > kWinSeconds && !win) {
        win = true;
        if (dirtyMask) tween::FadeAlpha(*dirtyMask, 0, kDirtFade);
        if (cursor) runtime().Destroy(cursor.Get());
        AwakeStars();
        PlaySound(audiopaths::CleanFinished);
        for (auto& f : flies)
            if (f) f->isClean = true;
    }
    const Camera* cam = Camera::MainOf(runtime());
    const Vec3 w = cam ? cam->ScreenToWorldPoint(Input::pointerPosition()) : Vec3{0, 0, 0};
    if (cursor && !win) {
        cursor->transform().SetPosition({w.x, w.y, 0});
        if (isCleaning) {
            cursor->SetActive(true);
        } else {
            if (bubbles) bubbles->Play();
            cursor->SetActive(false);
        }
    } else if (bubbles) {
        bubbles->Stop();
    }
    // the emitter sits at the pointer in the bubbles' own plane
    if (bubbles)
        bubbles->shapePosition =
            bubbles->transform().InverseTransformPoint({w.x, w.y, bubbles->transform().position().z});
}

void CleanManager::OnImmediateEvent(const ui::ImmediateEvent& e) {
    // A finger held still sends no drag, so only movement counts: sixty drags at 1/60 s each add
    // one second. The position is not checked, so a stroke that wanders off the animal goes on
    // counting while `isCleaning` stays set.
    if (e.type != ui::ImmediateEventType::Drag || !isCleaning || win) return;
    _count += Time::deltaTime();
    // Drags come far faster than a brush clip lasts, so a new clip waits until the last one has
    // ended.
    if (myAudio && !myAudio->isPlaying()) {
        auto* audio = core::AudioManager::Instance();
        if (audio && audio->soundPlay) {
            const std::string clip =
                std::string(audiopaths::CleanBrushes.prefix) + std::to_string(Random::Range(0, 5));
            myAudio->clip = LoadSound(clip);
            brushes_.push_back(clip);
            myAudio->Play();
        }
    }
}

void CleanManager::AwakeStars() {
    if (stars) stars->object().SetActive(true);
    // The stars get 0.7 s on screen before the celebration starts.
    Schedule("Win", kStarsToWin, [this] { Win(); });
}

void CleanManager::Win() {
    if (winMan) winMan->Win();
}

}  // namespace games::clean
