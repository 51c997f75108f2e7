/*
 * Runs the cake scene from its opening to its win. The first frame places cake and character out
 * of sight and tweens them in; the end of the walk sets `active`, and until then state changes are
 * ignored. A win hides the flames, tells the party manager and schedules the celebration.
 */
#include "games/serving/cake/CakeManager.h"

#include "core/audio/AudioPaths.h"
#include "core/settings/DataManager.h"
#include "engine/audio/SoundFade.h"
#include "engine/core/Random.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "games/serving/cake/FireCake.h"

namespace games::cake {
using namespace engine;

namespace {
ui::UiRect RectOf(const SceneObject* o) {
    if (!o) return {};
    if (auto* r = o->GetComponent<ui::RectTransform>()) return r->rect();
    return {};
}
}  // namespace

void CakeManager::OnFirstFrame() {
    play::GameBase::OnFirstFrame();
    Manager = this;
    // Only the volume is silenced: the loop still starts and stops with the blowing, so
    // `isPlaying` holds true to the state even with sound off.
    if (audioLoop && !core::DataManager::GetState(core::DataManager::KEY_SOUND_ON, 1))
        tween::FadeVolume(*audioLoop, 0, 0);

    const ui::UiRect area = RectOf(&object());
    if (cake) {
        Transform& t = cake->transform();
        const float restY = t.localPosition().y;
        Vec3 p = t.localPosition();
        p.y = area.y - RectOf(cake.Get()).height;
        t.SetLocalPosition(p);
        tween::MoveLocalY(t, restY, kRiseTime).SetEase(Ease::OutBack).SetDelay(kRiseDelay);
    }
    if (character) {
        Transform& t = character->transform();
        const float restX = t.localPosition().x;
        Vec3 p = t.localPosition();
        // The resting x must be read before this move, as the tween returns to it. With a canvas
        // 1920 wide centred on 0 and a character 500 wide, she starts at 960 + 500 = 1460.
        p.x = area.x + area.width + RectOf(character.Get()).width;
        t.SetLocalPosition(p);
        tween::MoveLocalX(t, restX, kWalkTime)
            .SetDelay(kWalkDelay)
            .OnStart([this] { PlaySound(audiopaths::CakeCharacterIn, 1); })
            .OnComplete([this] {
                CharacterTween();
                active = true;
            });
    }
    SetCandles();
}

void CakeManager::CharacterTween() {
    if (!character) return;
    Transform& t = character->transform();
    // An even number of yoyo legs ends where it began, so each restart reads the same base height
    // and the bob doesn't creep upwards.
    tween::MoveLocalY(t, t.localPosition().y + kBobHeight, kBobTime)
        .SetEase(Ease::InOutQuad)
        .SetLoops(kBobLoops, LoopType::Yoyo)
        .OnComplete([this] { CharacterTween(); });
}

void CakeManager::SetAnimationState(int state) {
    if (!active) return;
    state_ = state;
    if (characterAnimator) characterAnimator->SetInteger("State", state);
    if (state == 1) {
        if (audioLoop && !audioLoop->isPlaying()) audioLoop->Play();
        // Paused, not killed, so the bob resumes from the height where it stopped.
        if (character) tween::Pause(character->transform());
    } else {
        if (audioLoop) audioLoop->Stop();
        if (character) tween::Play(character->transform());
    }
}

void CakeManager::SetCandles() {
    for (auto& f : fires)
        if (f) f->SetLife(Random::Range(1, 4));
}

void CakeManager::CheckIfIWin() {
    // One flame that has grown back is enough to hold off the win; null entries don't count.
    for (auto& f : fires)
        if (f && f->life() > 0) return;
    if (won_) return;  // a second flame going out in the same frame wins nothing more
    won_ = true;
    for (auto& f : fires)
        if (f) f->object().SetActive(false);
    Schedule("SetCharacterWin", kCelebrateDelay, [this] { SetCharacterWin(); });
    if (partyManager) partyManager->Win();
}

void CakeManager::SetCharacterWin() {
    SetAnimationState(2);
    PlaySound(audiopaths::CakeWin);
}

}  // namespace games::cake
