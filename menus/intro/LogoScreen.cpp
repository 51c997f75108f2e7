/*
 * Runs the intro as a chain of timed steps, each started by the end of the one before. After the
 * logo it either loads the menu or brings in the pages, and StartGame leads from those to the same
 * load. textActive is the gate for swipes and the start button: a page change closes it until the
 * new text has faded in, and StartGame closes it for good. The chain ends by destroying the
 * canvas, and this component with it.
 */
#include "menus/intro/LogoScreen.h"

#include <algorithm>

#include "core/audio/AudioManager.h"
#include "core/audio/AudioPaths.h"
#include "core/localization/LanguageManager.h"
#include "core/settings/DataManager.h"
#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundFade.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTween.h"

namespace menus {
using namespace engine;
using core::LanguageManager;

namespace {
float RectHeight(SceneObject* o) {
    auto* r = o ? o->GetComponent<ui::RectTransform>() : nullptr;
    return r ? r->rect().height : 0.0f;
}
}  // namespace

ui::UiRect LogoScreen::CanvasRect() const {
    auto* r = canvas ? canvas->GetComponent<ui::RectTransform>() : nullptr;
    // The fallback is a 1920 by 1080 canvas around the origin: x from -960 to 960, y from -540 to
    // 540.
    return r ? r->rect() : ui::UiRect{-960, -540, 1920, 1080};
}

// The volume is left alone, so the zero that OnFirstFrame sets when sound is off holds for each
// clip played here.
void LogoScreen::PlayOwn(const std::string& path, float pitch) {
    if (!audioSource) return;
    audioSource->clip = LoadSound(path);
    audioSource->SetPitch(pitch);
    audioSource->Play();
}

void LogoScreen::OnFirstFrame() {
    Log::Info("Start logo screen");
    const std::string font = LanguageManager::GetFont();
    if (infoText) infoText->font = font;
    if (buttonText) buttonText->font = font;
    showInfo = core::DataManager::ParentMenu();
    // The resting places must be read before the figures are moved out below; StartForFirstTime
    // slides them back to these values.
    vavedPos = vaved->transform().localPosition().y;
    monoPos = mono->transform().localPosition().x;
    direraPos = direra->transform().localPosition().y;
    const ui::UiRect r = CanvasRect();
    auto setLocal = [](SceneObject* o, int axis, float v) {
        Vec3 p = o->transform().localPosition();
        p[axis] = v;
        o->transform().SetLocalPosition(p);
    };
    // The first figure waits below the canvas, the second to its right and the third above it.
    setLocal(vaved.Get(), 1, r.yMin());
    setLocal(mono.Get(), 0, r.xMax());
    setLocal(direra.Get(), 1, r.yMax());
    text = {LanguageManager::Trad("parent_menu_1"), LanguageManager::Trad("parent_menu_2"),
            LanguageManager::Trad("parent_menu_3")};
    if (buttonText) buttonText->text = LanguageManager::Trad("begin_button");
    if (showInfo && triangle) triangle->SetActive(true);
    Schedule("StartSequence", 0.2f, [this] { StartSequence(); });
    if (!core::DataManager::SoundOn() && audioSource) tween::FadeVolume(*audioSource, 0, 0);
}

// With the 0.2 s wait before it, the logo takes about 4.2 s: a 1 s delay and a 1 s fade, twice.
void LogoScreen::StartSequence() {
    auto* img = logo.Get();
    tween::Sequence()
        .Append(ui::FadeAlpha(img, 1, 1).SetDelay(1))
        .Append(ui::FadeAlpha(img, 0, 1).SetDelay(1))
        .AppendCallback([this] {
            if (showInfo)
                StartForFirstTime();
            else
                StartRoutine(LoadScene());
        })
        .SetTarget(this);
}

Routine LogoScreen::LoadScene() {
    leaving_ = true;
    co_await WaitEndOfFrame{};
    co_await WaitSeconds{0.1f};
    // Kept only now, for the wipe over the menu: kept from the start, an intro left any other way
    // (another scene loaded over it) would leave its canvas behind for good.
    runtime().KeepAcrossLoads(canvas.Get());
    runtime().LoadScene("Menu");
    EndAnimation();
}

void LogoScreen::EndAnimation() {
    // What left the screen before the load hangs just past its edges; the wipe carries the panel up
    // the screen, and with it they would ride over the curtain.
    for (SceneObject* gone : {button.Get(), vaved.Get(), mono.Get(), direra.Get(), queltoLogo.Get()})
        if (gone) gone->SetActive(false);
    const ui::UiRect r = CanvasRect();
    auto* waveRect = wave ? wave->GetComponent<ui::RectTransform>() : nullptr;
    // With a 1080-tall canvas and the 2400-wide wave this is 540 + 2400 = 2940, which lifts the
    // panel and the wave hanging under it clear of the screen.
    const float target = r.yMax() + (waveRect ? waveRect->rect().width : 0.0f);
    Transform& panel = transform();
    // The callbacks hold Refs so that they can test whether the object still exists when they run.
    Ref<SceneObject> waveRef = wave;
    Ref<SceneObject> canvasRef = canvas;
    tween::MoveLocalY(panel, target, 1)
        .SetDelay(0.2f)
        .SetEase(Ease::OutSine)
        .OnStart([this, waveRef, &panel] {
            PlayOwn(std::string(audiopaths::MenuIntro));
            if (waveRef) tween::MoveLocalX(waveRef->transform(), panel.localPosition().x + 6000, 1.5f);
        })
        .OnComplete([this, canvasRef] {
            // The spoken title goes through the audio manager because the screen's own source is
            // destroyed with the canvas just below.
            if (auto* am = core::AudioManager::Instance())
                am->PlaySoundEffect(LoadSound(audiopaths::VoicePath(audiopaths::VoiceTitle,
                                                                    LanguageManager::GetCurrentLanguage())),
                                    0.5f);
            if (canvasRef) runtime().Destroy(canvasRef.Get());
        });
}

void LogoScreen::StartForFirstTime() {
    ui::FadeAlpha(infoBack.Get(), 1, 0.7f);
    tween::Move(wave2->transform(), wavefinalPos->transform().position(), 2).SetEase(Ease::OutCubic);
    const std::string jump(audiopaths::RopeJump);
    tween::MoveLocalY(vaved->transform(), vavedPos, 0.8f)
        .SetDelay(0.3f)
        .SetEase(Ease::OutBack)
        .OnStart([this, jump] { PlayOwn(jump, 1.1f); });
    tween::MoveLocalY(direra->transform(), direraPos, 0.8f)
        .SetDelay(0.6f)
        .SetEase(Ease::OutBack)
        .OnStart([this, jump] { PlayOwn(jump, 1.3f); });
    tween::MoveLocalX(mono->transform(), monoPos, 0.8f)
        .SetDelay(0.9f)
        .SetEase(Ease::OutBack)
        .OnStart([this, jump] { PlayOwn(jump, 1.5f); })
        .OnComplete([this] { ShowInfo(); });
}

void LogoScreen::ShowInfo() {
    queltoLogo->SetActive(true);
    if (infoText) infoText->text = text.empty() ? "" : text[0];
    tween::Scale(queltoLogo->transform(), 1, 0.3f)
        .SetEase(Ease::OutBounce)
        .OnStart([this] { PlayOwn(std::string(audiopaths::MenuPopLogo), 1); })
        .OnComplete([this] {
            ui::FadeAlpha(infoText.Get(), 1, 0.5f);
            for (auto& dot : indexImage)
                if (dot) dot->SetEnabled(true);
        });
    textActive = true;
}

void LogoScreen::OnLateFrame() {
    if (!textActive) return;
    Camera* cam = Camera::main();
    if (!cam) return;
    mousePos = cam->ScreenToWorldPoint(Input::pointerPosition());
    // Only the movement in the frame of release counts. A pointer going from x 500 to 700 turns
    // back a page; one that is still or moving left goes forward, so a plain tap does too.
    if (Input::PrimaryReleased()) SwitchText(mousePos.x > previousMouse.x ? -1 : 1);
    previousMouse = mousePos;
}

void LogoScreen::SwitchText(int dir) {
    const int last = static_cast<int>(text.size()) - 1;
    // With three pages, going back from 0 or forward from 2 stops here, before any sound plays or
    // the gate closes. With no pages, last is -1 and both directions stop.
    if (dir == 0 || (dir < 0 && textIndex <= 0) || (dir > 0 && textIndex >= last)) return;
    PlayOwn(std::string(dir > 0 ? audiopaths::MenuSlideRight : audiopaths::MenuSlideLeft));
    textActive = false;
    ui::Text* t = infoText.Get();
    tween::Sequence()
        .Append(ui::FadeAlpha(t, 0, 0.2f))
        .AppendCallback([this, dir, last] {
            // The index, the dots and the button change while the text is invisible; the new text
            // is set as the second fade starts. The inner max keeps the clamp's upper bound from
            // falling below 0.
            textIndex = std::clamp(textIndex + dir, 0, std::max(0, last));
            ActiveButton();
            for (size_t i = 0; i < indexImage.size(); ++i)
                if (indexImage[i])
                    indexImage[i]->SetSprite(static_cast<int>(i) == textIndex ? indexActive : indexDeactive);
        })
        .Append(ui::FadeAlpha(t, 1, 0.2f).OnStart([this] {
            if (infoText && textIndex < static_cast<int>(text.size()))
                infoText->text = text[static_cast<size_t>(textIndex)];
        }))
        .OnComplete([this] { textActive = true; })
        .SetTarget(this);
}

void LogoScreen::ActiveButton() {
    // The button appears on the first visit to the last page, index 2. Once active it stays, also
    // when the user pages back.
    if (textIndex != 2 || !button || button->activeSelf()) return;
    button->SetActive(true);
    tween::Scale(button->transform(), 1, 0.5f).SetEase(Ease::OutBounce);
}

void LogoScreen::StartGame() {
    // This also drops a second press, since the first one clears the flag.
    if (!textActive) return;
    PlayOwn(std::string(audiopaths::ButtonClick));
    textActive = false;
    // Ends a fade still running on the text, so it can't work against the fade-out.
    tween::Kill(infoText.Get());
    ui::FadeAlpha(infoText.Get(), 0, 0.5f);
    const ui::UiRect r = CanvasRect();
    tween::MoveLocalY(vaved->transform(), r.yMin(), 0.7f);
    tween::MoveLocalX(mono->transform(), r.xMax(), 0.7f);
    tween::MoveLocalY(direra->transform(), r.yMax(), 0.7f);
    // The title and the button have centred pivots, so the edge alone would leave half of them
    // visible. Adding the full height puts the title at 540 + 228 = 768, with its bottom edge at
    // 654.
    tween::MoveLocalY(queltoLogo->transform(), r.yMax() + RectHeight(queltoLogo.Get()), 0.7f);
    tween::MoveLocalY(button->transform(), r.yMin() - RectHeight(button.Get()), 0.7f);
    for (auto& dot : indexImage)
        if (dot) dot->SetEnabled(false);
    // Saved only here, so leaving the program during the pages shows them again next time.
    core::DataManager::SetParentMenu(false);
    // This fade takes 1 s and the slides 0.7 s, so everything has left the screen before the load
    // begins.
    ui::FadeAlpha(infoBack.Get(), 0, 1).OnComplete([this] {
        if (wave2) wave2->SetActive(false);
        if (triangle) triangle->SetActive(false);
        StartRoutine(LoadScene());
    });
}

}  // namespace menus
