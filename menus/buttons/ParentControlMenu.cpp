/*
 * Runs a gate panel that slides in from above while a character rises from below, and judges the
 * product typed into it. ShowMenu opens it and SetMulti draws the question; SetResult gathers
 * digits and CheckResult compares them, both asking KeysListen first. A wrong answer goes through
 * WrongAnswer, which replaces the question, rests the keys and may schedule a close. isActive,
 * restUntil_ and shutUntil_ decide which requests are obeyed, and OnFirstFrame must have recorded
 * the authored positions before anything moves.
 */
#include "menus/buttons/ParentControlMenu.h"

#include <algorithm>
#include <string>

#include "core/audio/AudioManager.h"
#include "core/audio/AudioPaths.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UiTween.h"

namespace menus {
using engine::Ease;
namespace tween = engine::tween;

namespace {
void Play(std::string_view path, float volume) {
    if (auto* audio = core::AudioManager::Instance())
        audio->PlaySoundEffect(engine::LoadSound(std::string(path)), volume);
}
}  // namespace

// Height at which the panel's lower edge touches the top of sizeBack, taking its position as its
// centre: a top of 540 and a height of 400 give 740.
float ParentControlMenu::PanelHiddenY() const {
    const float top = sizeBack ? sizeBack->rect().yMax() : 540.0f;
    return top + 0.5f * (myRect ? myRect->rect().height : 0.0f);
}

float ParentControlMenu::CharacterHiddenY() const {
    const float bottom = sizeBack ? sizeBack->rect().yMin() : -540.0f;
    return bottom - 0.5f * (character ? character->rect().height : 0.0f);
}

// A shake killed halfway leaves its sideways offset: every jump and move starts from the
// authored X again.
void ParentControlMenu::PutPanelAt(float y) {
    transform().SetLocalPosition({showPosition.x, y, showPosition.z});
}

void ParentControlMenu::PutCharacterAt(float y) {
    if (character) character->transform().SetLocalPosition({characterPosition.x, y, characterPosition.z});
}

void ParentControlMenu::OnFirstFrame() {
    // The authored place has to be read first, since PutPanelAt takes x and z from it, and myRect
    // has to be set before PanelHiddenY can use the panel's height.
    showPosition = transform().localPosition();
    myRect = object().GetComponent<engine::ui::RectTransform>();
    PutPanelAt(PanelHiddenY());
    if (character) {
        characterPosition = character->transform().localPosition();
        PutCharacterAt(CharacterHiddenY());
    }
    if (CloseButton) CloseButton->SetActive(false);
    if (background) {
        background->SetAlpha(0);
        background->SetEnabled(false);
    }
}

void ParentControlMenu::OnFrame() {
    // Keys answer after the touch phase: a press made while several fingers were down this frame
    // or earlier is refused, and the refusal lasts until the screen is clear.
    const int fingers = engine::Input::touchCount();
    if (fingers >= 2) severalFingers_ = true;
    if (fingers == 0) severalFingers_ = false;
    if (engine::Input::BackPressed()) HideMenu();
}

bool ParentControlMenu::KeysListen() const {
    if (!isActive) return false;
    // The live count catches a second finger that lands before OnFrame has noted it; the flag
    // covers the time when one of the two has lifted.
    if (severalFingers_ || engine::Input::touchCount() >= 2) return false;
    return engine::Time::time() >= restUntil_;
}

void ParentControlMenu::ShowMenu() {
    if (isActive || engine::Time::time() < shutUntil_) return;
    wrongsInARow_ = 0;
    restUntil_ = -1;
    // A close still scheduled from the previous opening would otherwise hide the gate that is
    // opening now.
    CancelScheduled("CloseAfterWrongs");
    OnMenuOpen.Invoke();
    if (CloseButton) CloseButton->SetActive(true);
    Play(audiopaths::GateIn, 1);
    isActive = true;

    tween::Kill(transform());
    // Keeps the current height, so a gate reopened during its exit turns back from where it is.
    PutPanelAt(transform().localPosition().y);
    tween::MoveLocalY(transform(), showPosition.y, kShowSeconds).SetEase(Ease::OutBack);
    if (auto* bg = background.Get()) {
        tween::Kill(*bg);
        bg->SetEnabled(true);
        engine::ui::FadeAlpha(bg, kBackgroundAlpha, kShowSeconds);
    }
    if (character) {
        tween::Kill(character->transform());
        PutCharacterAt(character->transform().localPosition().y);
        tween::MoveLocalY(character->transform(), characterPosition.y, kShowSeconds).SetEase(Ease::OutBack);
    }
    SetMulti();
}

void ParentControlMenu::SetMulti() {
    // The upper bound is exclusive, so 6 gives factors up to 5 and products from 1 to 25; 0
    // therefore never matches and can stand for nothing typed.
    const int a = engine::Random::Range(1, 6);
    const int b = engine::Random::Range(1, 6);
    if (problemText) problemText->SetText(std::to_string(a) + " x " + std::to_string(b) + " = ");
    _internalResult = a * b;
    _myResult = 0;
    if (_resultText) _resultText->SetText("");
}

void ParentControlMenu::SetResult(int numberEntry) {
    if (!KeysListen()) return;
    _myResult = _myResult * 10 + numberEntry;
    // With 25 typed, a further 0 makes 250 and counts as wrong at once. WrongAnswer has then reset
    // _myResult through SetMulti, so the display ends on 0.
    if (_myResult >= 100) WrongAnswer();
    if (_resultText) _resultText->SetNumber(_myResult);
}

void ParentControlMenu::CheckResult() {
    if (!KeysListen()) return;
    if (_myResult != _internalResult) {
        WrongAnswer();
        return;
    }
    wrongsInARow_ = 0;
    shutsInARow_ = 0;
    // The gate is hidden and marked closed before the event, so listeners find it out of the way;
    // HideInmediatly leaves isActive to its caller.
    HideInmediatly();
    isActive = false;
    OnRightAnswer.Invoke();
}

void ParentControlMenu::WrongAnswer() {
    Play(audiopaths::WrongOption, 0);
    // A wrong answer during the entrance would otherwise stop the panel halfway: it shakes where
    // it shows.
    tween::Kill(transform());
    PutPanelAt(showPosition.y);
    if (character) {
        tween::Kill(character->transform());
        PutCharacterAt(characterPosition.y);
    }
    SetMulti();
    tween::Shake(transform(), kShakeSeconds, 20, 10, 90, false, true);
    if (character) tween::Shake(character->transform(), kShakeSeconds, 20, 10, 90, false, true);
    restUntil_ = engine::Time::time() + kWrongPause;
    if (++wrongsInARow_ >= kWrongsToClose) {
        wrongsInARow_ = 0;
        // The delay lets the shake finish; it is shorter than kWrongPause, so no key is accepted
        // before the close.
        Schedule("CloseAfterWrongs", kShakeSeconds, [this] {
            HideMenu();
            // Starting from 10, closings in a row give 10, 20, 40 and then 60 seconds, where 80 is
            // cut to kLongestShut; the limit of 8 keeps the shift small however long the run gets.
            const float shut = kClosedAfterWrongs * static_cast<float>(1 << std::min(shutsInARow_++, 8));
            shutUntil_ = engine::Time::time() + std::min(shut, kLongestShut);
        });
    }
}

void ParentControlMenu::HideMenu() {
    if (!isActive) return;
    isActive = false;
    if (CloseButton) CloseButton->SetActive(false);
    Play(audiopaths::GateOut, 1);
    tween::Kill(transform());
    PutPanelAt(transform().localPosition().y);
    tween::MoveLocalY(transform(), PanelHiddenY(), kHideSeconds).SetEase(Ease::InBack);
    if (auto* bg = background.Get()) {
        tween::Kill(*bg);
        engine::ui::FadeAlpha(bg, 0, kHideSeconds).OnComplete([this] {
            if (background) background->SetEnabled(false);
        });
    }
    if (character) {
        tween::Kill(character->transform());
        PutCharacterAt(character->transform().localPosition().y);
        tween::MoveLocalY(character->transform(), CharacterHiddenY(), kHideSeconds).SetEase(Ease::InBack);
    }
    OnMenuClose.Invoke();
}

void ParentControlMenu::HideInmediatly() {
    if (CloseButton) CloseButton->SetActive(false);
    tween::Kill(transform());
    PutPanelAt(PanelHiddenY());
    if (character) {
        tween::Kill(character->transform());
        PutCharacterAt(CharacterHiddenY());
    }
    if (auto* bg = background.Get()) {
        tween::Kill(*bg);
        bg->SetAlpha(0);
        bg->SetEnabled(false);
    }
}

}  // namespace menus
