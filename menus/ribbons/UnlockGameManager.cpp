/*
 * Plays a timed overlay in linked stages, then loads a scene and removes itself. Open starts the
 * entrance; when the shine's flashes finish they call UnlockAnimation, whose last tween schedules
 * EndAnimation, which in turn schedules the load and RestartValues. SetScene has to come before
 * the load step, since it marks the root to survive the load and stores the name read there. Flags
 * set along the way tell the later stages whether the menu has gone and whether its touch zone
 * must be given back.
 */
#include "menus/ribbons/UnlockGameManager.h"

#include "core/audio/AudioManager.h"
#include "core/audio/AudioPaths.h"
#include "core/localization/LanguageManager.h"
#include "engine/audio/SoundClip.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UiTween.h"
#include "menus/mainmenu/MainMenuController.h"

namespace menus {
using namespace engine;

namespace {
// Beams stand 11 degrees apart, and the extra -360 adds a full turn on the way: beam 3 gets 33 -
// 360 = -327. The entrance and the exit both use it, so a beam ends at the same angle in each.
float RayTurn(size_t k) {
    return 11.f * static_cast<float>(k) - 360.f;
}

const Color kDeep = Color::FromHex("#241f46");

// Alpha comes from `a` alone. At t = 0.55 a channel going from 0.2 to 1 becomes 0.64.
Color Mix(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a};
}

// Keeps the image's own alpha, which the fades drive, so recolouring can't reveal an image that is
// still transparent.
void Tint(ui::Image* img, const Color& c) {
    if (!img) return;
    const float a = img->color.a;
    img->color = c;
    img->color.a = a;
}
}  // namespace

void UnlockGameManager::SetScene(const std::string& scene) {
    runtime().KeepAcrossLoads(&object().Root());
    sceneToLoad = scene;
}

void UnlockGameManager::Open(const std::string& icon) {
    // The ribbon's code opens it, but every tween and call of the ceremony belongs to the overlay:
    // it is kept across loads, and must finish even when the menu that opened it is gone.
    ActingComponent acting(this);
    opened_ = true;
    openedFrom_ = MainMenuController::Instance.Get();
    // openedFrom_ reads as null once the menu is gone, so this flag is what separates a menu that
    // was left from one that was never there.
    overMenu_ = static_cast<bool>(openedFrom_);
    running_ = this;
    const Color first = colors.empty() ? Color::FromHex("#8fa8d6") : colors[0];
    Tint(back.Get(), Mix(first, kDeep, 0.55f));
    Tint(lockShine.Get(), Mix(first, Color::White(), 0.55f));
    // Only the first two colours alternate: with three, beams 0, 1 and 2 take colours 0, 1 and 0.
    // The empty test comes first because the modulo would otherwise divide by zero.
    for (size_t k = 0; k < bg.size(); ++k)
        if (bg[k])
            Tint(bg[k]->GetComponent<ui::Image>(),
                 colors.empty() ? Color::FromHex("#ffe58a") : colors[k % std::min<size_t>(colors.size(), 2)]);
    Ref<UnlockGameManager> self(this);
    if (back) ui::FadeAlpha(back.Get(), 1, 1);
    if (mainMenuToucheableZone) mainMenuToucheableZone->SetEnabled(false);
    if (gameIcon) {
        if (auto* img = gameIcon->GetComponent<ui::Image>()) img->SetSprite(icon);
        // Must be read before the rise below moves the icon; EndAnimation sends it back to this
        // height.
        originalIconPos = gameIcon->transform().localPosition().y;
    }
    if (auto* audio = core::AudioManager::Instance())
        audio->PlaySoundEffect(LoadSound(std::string(audiopaths::Unlocking)));

    for (size_t k = 0; k < bg.size(); ++k) {
        SceneObject* ray = bg[k].Get();
        if (!ray) continue;
        tween::Rotate(ray->transform(), {0, 0, RayTurn(k)}, 1.5f, RotateMode::Full).SetEase(Ease::OutExpo);
        tween::Scale(ray->transform(), 2.5f, 1.5f).SetEase(Ease::OutExpo);
        if (auto* img = ray->GetComponent<ui::Image>()) ui::FadeAlpha(img, 1, 0.5f);
    }

    if (gameIcon) {
        float centre = 0;
        if (auto* rt = object().GetComponent<ui::RectTransform>()) centre = rt->rect().center().y;
        tween::MoveLocalY(gameIcon->transform(), centre, 1.2f).SetDelay(0.5f).SetEase(Ease::OutBack);
    }

    // The padlock springs in with the overlay rather than standing there from the first frame.
    if (lockIcon && lockIcon->parent()) {
        // The pop-in scales the parent because the padlock's own scale is pulsed separately below.
        Transform& holder = lockIcon->parent()->transform();
        holder.SetLocalScale(Vec3(0));
        tween::Scale(holder, 1, 0.45f).SetEase(Ease::OutBack);
    }
    if (lockIcon) {
        Ref<SceneObject> lock(lockIcon.Get());
        // Five quarter-second passes after a two-second delay end at about 3.25 s. The count is
        // odd, so the padlock stops at 0.5 and not at its starting scale. The shine below keeps
        // the same timing.
        tween::Scale(lockIcon->transform(), 0.5f, 0.25f)
            .SetDelay(2)
            .SetLoops(5, LoopType::Yoyo)
            .OnStart([lock] {
                if (!lock || !lock->parent()) return;
                tween::Shake(lock->parent()->transform(), 2, 15, 15, 90, true, false)
                    .SetDelay(0.2f)
                    .SetEase(Ease::InExpo);
            });
    }
    // The end of this fade is what moves the ceremony on to UnlockAnimation, so changing its delay
    // or loops shifts the later stages too.
    if (lockShine)
        ui::FadeAlpha(lockShine.Get(), 1, 0.25f).SetDelay(2).SetLoops(5, LoopType::Yoyo).OnComplete([self] {
            if (self) self->UnlockAnimation();
        });

    Schedule("Glow", 0.8f, [self] {
        if (self->particles) self->particles->Play();
        if (self->lightBg) ui::FadeAlpha(self->lightBg.Get(), 0.5f, 1);
    });

    // This shakes the padlock itself at once, while the later shake acts on its parent, so the two
    // don't write to the same transform.
    if (lockIcon) tween::Shake(lockIcon->transform(), 2.5f, 30, 20, 90, true, true).SetEase(Ease::OutQuad);
}

void UnlockGameManager::UnlockAnimation() {
    Ref<UnlockGameManager> self(this);
    // Only the image is switched off: the object is still needed, as its scale tween at the end of
    // this method times the next stage.
    if (lockIcon)
        if (auto* img = lockIcon->GetComponent<ui::Image>()) img->SetEnabled(false);
    // The padlock's halves fly apart where the padlock was.
    for (auto* piece : {lockPieceLeft.Get(), lockPieceRight.Get()}) {
        if (!piece) continue;
        // The left piece goes to x -260 and turns +70, the right one mirrors it. Sideways motion
        // slows while the fall speeds up, which bends the path into an arc.
        const float side = piece == lockPieceLeft.Get() ? -1.f : 1.f;
        piece->SetActive(true);
        tween::MoveLocalX(piece->transform(), side * 260, 0.6f).SetEase(Ease::OutQuad);
        tween::MoveLocalY(piece->transform(), -420, 0.6f).SetEase(Ease::InQuad);
        tween::RotateLocal(piece->transform(), {0, 0, side * -70}, 0.6f);
        if (auto* img = piece->GetComponent<ui::Image>()) ui::FadeAlpha(img, 0, 0.4f).SetDelay(0.3f);
    }
    if (particles2) particles2->Play();
    if (lockShine) {
        Ref<SceneObject> icon(gameIcon.Get());
        tween::Scale(lockShine->transform(), 80, 0.25f)
            .SetDelay(0.3f)
            .SetEase(Ease::OutQuad)
            .OnComplete([icon] {
                if (!icon) return;
                // The jump to double size comes 0.55 s in, with the burst at its largest and its
                // fade, begun at 0.5 s, barely started; the icon then settles at 1.3.
                icon->transform().SetLocalScale({2, 2, 2});
                tween::Scale(icon->transform(), 1.3f, 1.7f).SetEase(Ease::OutElastic);
            });
        ui::FadeAlpha(lockShine.Get(), 0, 0.5f).SetDelay(0.5f).SetEase(Ease::InQuad);
    }
    // With the image off, this pulse serves as a timer: a 1 s delay, two 0.1 s passes and a 1 s
    // schedule put EndAnimation about 2.2 s after the burst.
    if (lockIcon)
        tween::Scale(lockIcon->transform(), 1.3f, 0.1f)
            .SetDelay(1)
            .SetLoops(2, LoopType::Yoyo)
            .OnComplete([self] {
                if (self) self->Schedule("EndAnimation", 1, [self] { self->EndAnimation(); });
            });
}

void UnlockGameManager::EndAnimation() {
    Ref<UnlockGameManager> self(this);
    if (gameIcon)
        tween::MoveLocalY(gameIcon->transform(), originalIconPos, 0.7f).SetDelay(0.25f).SetEase(Ease::InBack);
    if (particles) particles->Stop();
    if (lightBg) ui::FadeAlpha(lightBg.Get(), 0, 0.7f);

    Schedule("LoadGame", 2, [self] {
        UnlockGameManager& u = *self;
        // A second finger may have left the menu for another game meanwhile: the ceremony's game
        // must not then replace the one the child is playing.
        const bool left = u.overMenu_ && !u.openedFrom_;
        // There are three outcomes: menu left, scene loaded, or no such scene. Only the second
        // changes scene and music; the fade-out below runs in all three.
        const bool loads = !left && !u.sceneToLoad.empty() && SceneRegistry::Find(u.sceneToLoad);
        if (left)
            Log::Info("ceremony: the menu was left meanwhile; \"{}\" is not loaded",
                      u.sceneToLoad.substr(0, 60));
        // One load per ceremony, whatever else was pressed meanwhile.
        if (loads && !u.loaded_) {
            // RestartValues reads this flag too, to decide whether the menu needs its touch zone
            // back.
            u.loaded_ = true;
            u.runtime().LoadScene(u.sceneToLoad);
        }
        if (!loads && !left)
            Log::Warning("ceremony: there is no scene \"{}\"; the menu stays", u.sceneToLoad.substr(0, 60));
        if (auto* audio = core::AudioManager::Instance(); audio && loads) {
            const auto voice =
                audiopaths::VoicePath(audiopaths::VoiceLetsPlay, core::LanguageManager::GetCurrentLanguage());
            audio->PlaySoundEffect(LoadSound(voice), 0.5f);
            audio->PlayBackgroundMusic(core::AudioType::GameplayMusic);
        }
        if (u.back) ui::FadeAlpha(u.back.Get(), 0, 0.7f);
        for (size_t k = 0; k < u.bg.size(); ++k) {
            SceneObject* ray = u.bg[k].Get();
            if (!ray) continue;
            // The entrance tweens are dropped first so that they can't pull against the exit ones
            // on the same beam.
            tween::Kill(ray->transform());
            tween::Rotate(ray->transform(), {0, 0, RayTurn(k)}, 0.8f, RotateMode::Full);
            tween::Scale(ray->transform(), 0.15f, 0.8f).SetEase(Ease::OutExpo);
            if (auto* img = ray->GetComponent<ui::Image>()) {
                tween::Kill(img);
                ui::FadeAlpha(img, 0, 0.5f);
            }
        }
    });
    // Counted from the same moment as the load step, so it comes 2 s after it. The longest exit
    // tween lasts 0.8 s; a delay under 2.8 s would cut it off.
    Schedule("RestartValues", 4, [self] { self->RestartValues(); });
}

void UnlockGameManager::RestartValues() {
    // Nothing loaded: the menu is still here and takes the finger again.
    if (!loaded_ && mainMenuToucheableZone) mainMenuToucheableZone->SetEnabled(true);
    // Takes this component down with the rest of the overlay, so it has to stay the last step.
    runtime().Destroy(&object().Root());
}

void UnlockGameManager::OnFrame() {
    // The step is per frame, not per second: 0.3 degrees makes 18 degrees a second at 60 frames
    // per second.
    if (lightBg) lightBg->transform().Rotate({0, 0, 0.3f});
}

}  // namespace menus
