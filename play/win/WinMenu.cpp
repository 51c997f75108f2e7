/*
 * Drives the win popup from its first frame to its own destruction. OnFirstFrame starts the
 * character's rise, the rays and a timer for Buttons; the replay button becomes pressable when its
 * growth tween completes. ReTry reloads the scene and schedules CharacterBackToOrigin, whose ray
 * fades end in DeleteThis. The flags retried_ and deleted_ let the reload and the destruction
 * happen once each.
 */
#include "play/win/WinMenu.h"

#include <string>

#include "core/ads/AdManager.h"
#include "core/audio/AudioManager.h"
#include "core/cloud/CloudManager.h"
#include "core/localization/LanguageManager.h"
#include "engine/audio/SoundClip.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiTween.h"
#include "menus/buttons/ButtonBase.h"
#include "play/win/CurrentCharacter.h"

namespace play {
using namespace engine;

namespace {
constexpr float kRiseSeconds = 0.8f;
constexpr float kComplimentVolume = 0.5f;
constexpr float kRayStep = 11;  // degrees between rays
constexpr float kRaySpinSeconds = 2.3f;
constexpr float kRayScale = 2.5f;
constexpr float kRayGrowSeconds = 2.5f;
constexpr float kButtonsDelay = 1.5f;
constexpr float kBackFadeSeconds = 1;
constexpr float kReplayGrowSeconds = 1.5f;
constexpr float kReplayShrinkSeconds = 0.2f;
constexpr float kWindDownDelay = 0.15f;
constexpr float kRayOutSpinSeconds = 5;
constexpr float kRayShrinkSeconds = 0.58f;
constexpr float kRayFadeSeconds = 1;
constexpr float kFallSeconds = 0.7f;
constexpr float kBackdropAlpha = 0.92f;
constexpr float kBackdropFadeSeconds = 0.4f;

void Play(const std::string& path, float volume = 0) {
    if (auto* audio = core::AudioManager::Instance()) audio->PlaySoundEffect(LoadSound(path), volume);
}

// Gives nullptr for an empty reference as well as for an object without an image, so one check at
// the caller covers both.
ui::Image* ImageOf(const Ref<SceneObject>& o) {
    return o ? o->GetComponent<ui::Image>() : nullptr;
}
}  // namespace

void WinMenu::OnFirstFrame() {
    auto data = EnsureCurrentCharacter(runtime().activeSceneName());
    if (!data) Log::Error("WinMenu: no character to show");

    pose_ = Random::Range(0, kPoses);
    if (auto* img = ImageOf(character); img && data)
        img->SetSprite(data->path_Win + kPosePrefix + std::to_string(pose_));

    if (character) {
        // Kept because CharacterBackToOrigin lets the character fall back to this height.
        characterInitialPosition = character->transform().position();
        const float toY = characterFinalPosition ? characterFinalPosition->transform().position().y
                                                 : characterInitialPosition.y;
        tween::MoveY(character->transform(), toY, kRiseSeconds).SetEase(Ease::OutBack).OnComplete([this] {
            // The upper bound is exclusive, so this gives 1 to 6. It is drawn when the rise
            // completes, and compliment_ stays 0 until then.
            compliment_ = Random::Range(1, 7);
            Play(ComplimentPath(core::LanguageManager::GetCurrentLanguage(), compliment_), kComplimentVolume);
        });
    }

    Play("Audio/SFX/Win/fx_popup_end_pop_vaved");
    Play("Audio/SFX/Win/fx_popup_end_pop");

    SetBackgroundColor();
    for (size_t k = 0; k < bg.size(); ++k) {
        if (!bg[k]) continue;
        Transform& t = bg[k]->transform();
        // Each ray makes nearly a full turn and stops 11 degrees from its neighbour: ray 0 at
        // -360, ray 1 at -349, ray 3 at -327.
        tween::RotateLocalZ(t, kRayStep * k - 360, kRaySpinSeconds, RotateMode::Full).SetEase(Ease::OutExpo);
        tween::Scale(t, kRayScale, kRayGrowSeconds).SetEase(Ease::OutExpo);
    }
    if (auto* img = ImageOf(backdrop)) ui::FadeAlpha(img, kBackdropAlpha, kBackdropFadeSeconds);
    if (auto* img = ImageOf(glow)) ui::FadeAlpha(img, 1, kBackdropFadeSeconds);

    Schedule("Buttons", kButtonsDelay, [this] { Buttons(); });
}

void WinMenu::SetBackgroundColor() {
    auto data = EnsureCurrentCharacter(runtime().activeSceneName());
    if (!data || data->colors.size() < 2) {
        Log::Error("WinMenu: the character needs two colours for the rays");
        return;
    }
    for (size_t k = 0; k < bg.size() && k < 4; ++k)
        if (auto* img = ImageOf(bg[k])) {
            // Only the hue comes from the character; the alpha set on the image is put back. Rays
            // 0 and 2 take the first colour, 1 and 3 the second.
            const float a = img->color.a;
            img->color = data->colors[k % 2];
            img->color.a = a;
        }
}

// Switches the button and its press feedback together, so that a button that does nothing does not
// react to the finger either.
void WinMenu::SetReplayPressable(bool on) {
    if (!continueButton) return;
    if (auto* b = continueButton->GetComponent<ui::Button>()) b->interactable = on;
    if (auto* feedback = continueButton->GetComponent<menus::ButtonBase>()) feedback->SetEnabled(on);
}

void WinMenu::Buttons() {
    if (backButton) {
        backButton->SetActive(true);
        if (auto* img = ImageOf(backButton)) ui::FadeAlpha(img, 1, kBackFadeSeconds);
    }
    if (continueButton) {
        continueButton->SetActive(true);
        tween::Scale(continueButton->transform(), 1, kReplayGrowSeconds)
            .SetEase(Ease::OutElastic)
            .OnComplete([this] {
                // A replay that has already begun must not have its button switched on again by
                // the end of the growth.
                if (!retried_) SetReplayPressable(true);
            });
    }
    Play("Audio/SFX/Win/fx_popup_end_pop_play");
}

void WinMenu::ReTry() {
    if (retried_) return;  // one reload, however many presses
    retried_ = true;
    core::CloudManager::AddEventWithScene(core::CloudManager::CONTINUE_AT_WIN);
    Play("Audio/SFX/Win/fx_popup_end_play_touched");
    SetReplayPressable(false);
    if (continueButton) {
        // The growth tween has to go first, or two tweens would drive the same scale.
        tween::Kill(continueButton->transform());
        tween::Scale(continueButton->transform(), Vec3(0, 0, 0), kReplayShrinkSeconds);
    }
    // Has to come before the load: the popup's root would otherwise go with the old scene, and the
    // wind-down scheduled below with it.
    runtime().KeepAcrossLoads(&object().Root());
    runtime().LoadScene(runtime().activeSceneName());
    Play("Audio/SFX/Win/fx_popup_end_hides");
    Schedule("CharacterBackToOrigin", kWindDownDelay, [this] { CharacterBackToOrigin(); });
    core::AdManager::ShowInterstitial();
}

void WinMenu::CharacterBackToOrigin() {
    for (size_t k = 0; k < bg.size(); ++k) {
        if (!bg[k]) continue;
        Transform& t = bg[k]->transform();
        tween::Kill(t);
        // One more full turn, from -360 to -720 for ray 0. It is set for 5 s, but the popup is
        // destroyed when the 1 s fade ends, so only its beginning is seen.
        tween::RotateLocalZ(t, kRayStep * k - 720, kRayOutSpinSeconds, RotateMode::Full);
        tween::Scale(t, 0, kRayShrinkSeconds).SetEase(Ease::InQuad);
        if (auto* img = ImageOf(bg[k])) {
            tween::Kill(img);
            // The rays fade for the same time, so several completions may call DeleteThis; the
            // first one destroys the popup. At least one ray needs an image for this to happen.
            ui::FadeAlpha(img, 0, kRayFadeSeconds).SetEase(Ease::InQuad).OnComplete([this] { DeleteThis(); });
        }
    }
    for (auto* extra : {ImageOf(backdrop), ImageOf(glow)})
        if (extra) {
            extra->raycastTarget = false;  // the new game underneath takes the touches at once
            tween::Kill(extra);
            ui::FadeAlpha(extra, 0, kRayFadeSeconds).SetEase(Ease::InQuad);
        }
    if (backButton) backButton->SetActive(false);
    if (character) {
        tween::Kill(character->transform());
        // The fall takes 0.7 s and so ends before the 1 s fades that destroy the popup.
        tween::MoveY(character->transform(), characterInitialPosition.y, kFallSeconds)
            .SetEase(Ease::InBack)
            .OnComplete([this] {
                if (character) character->SetActive(false);
            });
    }
}

void WinMenu::DeleteThis() {
    if (deleted_) return;
    deleted_ = true;
    // Destroys the whole tree that ReTry kept across the load, not just this object.
    runtime().Destroy(&object().Root());
}

}  // namespace play
