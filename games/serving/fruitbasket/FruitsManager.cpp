/*
 * Runs the fruit game from the first frame to the win. The first frame registers the manager,
 * lifts the badge and schedules startGame, which wakes the basket and starts the spawn loop.
 * instantiatedObjects limits that loop, while collected decides the win: the count must be raised
 * before CheckIfIWin is called, which shows it and then either plays the catch sound or ends the
 * game.
 */
#include "games/serving/fruitbasket/FruitsManager.h"

#include "core/audio/AudioManager.h"
#include "core/audio/AudioPaths.h"
#include "engine/audio/SoundClip.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "games/serving/fruitbasket/Basket.h"
#include "games/serving/fruitbasket/Fruit.h"
#include "play/pool/PoolManager.h"
#include "play/win/WinManager.h"

namespace games::fruitbasket {
using namespace engine;

void FruitsManager::OnFirstFrame() {
    play::GameBase::OnFirstFrame();
    manager = this;
    myTransform = object().GetComponent<ui::RectTransform>();
    Schedule("startGame", kStartDelay, [this] { startGame(); });
    if (hud) {
        const Vec3 p = hud->transform().localPosition();
        hud->transform().SetLocalPosition({p.x, p.y + kBadgeLift, p.z});
        StartRoutine(InitialAnimationHUD(p.y));
    }
}

void FruitsManager::OnDestroyed() {
    // If another scene's manager has registered before this one is destroyed, its pointer must not
    // be cleared.
    if (manager == this) manager = nullptr;
}

ui::RectTransform* FruitsManager::rect() const {
    return myTransform.Get();
}

Routine FruitsManager::InitialAnimationHUD(float pos) {
    co_await WaitSeconds{kBadgeWait};
    PlaySound(audiopaths::WhackIn);
    if (hud) tween::MoveLocalY(hud->transform(), pos, kBadgeDrop).SetEase(Ease::OutBack);
}

void FruitsManager::startGame() {
    if (basket) basket->active = true;
    StartRoutine(InstantiateFruit());
}

Routine FruitsManager::InstantiateFruit() {
    // Endless; after the win it spawns nothing more, as all ten places are taken.
    for (;;) {
        if (instantiatedObjects < maxToInstantiate_ && pool && myTransform) {
            if (SceneObject* o = pool->onPool()) {
                ++instantiatedObjects;
                const ui::UiRect r = myTransform->rect();
                const float x = Random::Range(r.xMin(), r.xMax());
                o->transform().SetLocalPosition({x, r.yMax(), 0});
                if (auto* fruit = o->GetComponent<Fruit>()) fruit->yMin = r.yMin();
            }
        }
        // The wait comes after the spawn, so the first fruit falls as soon as the game starts.
        // With all places taken the loop does not stop; it looks again after the next wait.
        co_await WaitSeconds{Random::Range(kSpawnMin, kSpawnMax)};
    }
}

void FruitsManager::CheckIfIWin() {
    if (number) number->SetNumber(collected);
    AnimateHUD();
    if (collected != maxToInstantiate_) {
        PlaySound(audiopaths::PuzzleRight);
        return;
    }
    won_ = true;
    PlaySound(audiopaths::PuzzleFinished);
    if (basket && myTransform) basket->OnWin(myTransform->rect().yMin() - kBasketDrop);
    Schedule("FinalAnimationHUD", kFinalBadgeDelay, [this] { FinalAnimationHUD(); });
    if (party) party->Win();
}

void FruitsManager::AnimateHUD() {
    if (!hud) return;
    // A catch during the last pulse starts from rest: a yoyo begun mid-pulse would end enlarged.
    pulse_.Kill();
    hud->transform().SetLocalScale({1, 1, 1});
    // Two yoyo loops of 0.15 s: from 1 up to 1.9, then back to 1.
    pulse_ = tween::Scale(hud->transform(), kPulseScale, kPulseTime).SetLoops(2, LoopType::Yoyo);
}

void FruitsManager::FinalAnimationHUD() {
    if (!hud) return;
    // Measured from the resting height, so the climb undoes the 350 units of the opening drop.
    const float y = hud->transform().localPosition().y;
    tween::MoveLocalY(hud->transform(), y + kBadgeLift, kBadgeDrop).SetEase(Ease::InBack);
}

void FruitsManager::PlaySound(std::string_view path) {
    // Recorded before the audio manager is looked up, so soundsPlayed fills even when there is
    // none.
    sounds_.emplace_back(path);
    if (auto* audio = core::AudioManager::Instance()) audio->PlaySoundEffect(LoadSound(std::string(path)), 0);
}

}  // namespace games::fruitbasket
