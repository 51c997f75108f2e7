/*
 * Runs the menu's character row, mostly from OnFrame. OnFirstFrame lays out the row and parks the
 * buttons above the screen; Entrance then raises the row and sets active_, without which OnFrame
 * does nothing. A drag moves the row, and its release starts a glide or a slow creep. Both end in
 * the settle step, which stores the centred character in the global actualGame and schedules
 * SetGames. HideButtons and SetGames share buttonsHidden, and delayed work is scheduled by name so
 * that later input can cancel it.
 */
#include "menus/mainmenu/MainMenuController.h"

#include <algorithm>
#include <cmath>

#include "core/ads/AdManager.h"
#include "core/audio/AudioManager.h"
#include "core/audio/AudioPaths.h"
#include "core/settings/GlobalManager.h"
#include "engine/audio/SoundClip.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/effects/Animator.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "menus/buttons/LoadSceneButton.h"
#include "menus/buttons/ParentControlMenu.h"
#include "menus/buttons/PopupMenu.h"
#include "menus/ribbons/RibandButton.h"

namespace menus {
using namespace engine;

namespace {
void PlaySound(std::string_view path) {
    if (auto* audio = core::AudioManager::Instance()) audio->PlaySoundEffect(LoadSound(std::string(path)));
}
}  // namespace

void MainMenuController::OnCreate() {
    // Set only when empty, so a return from a game keeps the character last chosen. OnFirstFrame
    // dereferences actualGame and relies on this.
    if (!core::GlobalManager::actualGame) core::GlobalManager::actualGame = "Blas";
}

void MainMenuController::OnFirstFrame() {
    Log::Info("Tiempo entre interstitials: {}", core::AdManager::GetTimeBetween());
    // A second controller removes itself before it hooks a panel or moves a button. OnDestroyed
    // clears Instance only for its owner, so this removal leaves the first one registered.
    if (Instance && Instance.Get() != this) {
        runtime().Destroy(this);
        return;
    }
    Instance = this;
    // World positions below are read from rects laid out as they will be drawn.
    ui::PlaceAllCanvases(runtime());

    Camera* cam = Camera::main();
    const float aspect = cam ? cam->aspect() : 16.f / 9.f;
    if (auto* group = horizontalGroup.Get()) {
        const bool wide = aspect >= kWideAspect;
        group->SetPaddingLeft(wide ? kWidePadding : kPadding);
        group->SetSpacing(wide ? kWideSpacing : kSpacing);
    }

    for (auto* panel : {popup.Get(), popupSettings.Get(), popupClose.Get()})
        if (panel) WatchPanel(panel->OnMenuOpen, &panel->OnMenuClose);
    // The gate's own close (back key, close button) must give the row back too, or closing the
    // gate without answering would leave the carousel frozen.
    if (auto* gate = parentalControlMenu.Get()) WatchPanel(gate->OnMenuOpen, &gate->OnMenuClose);

    if (object().childCount() == 0) {
        Log::Error("Menu carousel without its row of characters");
        return;
    }
    charactersContainer = object().GetChild(0);
    rectTransformCharacter = charactersContainer->GetComponent<ui::RectTransform>();

    SetInitialCharacter(*core::GlobalManager::actualGame);

    buttonsHidden = true;
    if (auto* raw = backImage.Get()) backgroundPosition = raw->uvRect;

    // The resting places must be read before the loop below lifts the buttons away, as SetGames
    // flies each one back to its entry. A missing button still gets an entry, which keeps the
    // indexes in step with gamesButtons.
    buttonPosition.clear();
    for (auto& b : gamesButtons) buttonPosition.push_back(b ? b->transform().position() : Vec3(0));

    if (core::GlobalManager::characterData.empty())
        for (auto& c : characters) core::GlobalManager::characterData[c->characterID] = c;

    const float top = TopOfScreen();
    for (auto& b : gamesButtons) {
        if (!b) continue;
        Vec3 p = b->transform().localPosition();
        b->transform().SetLocalPosition({p.x, top, p.z});
    }

    charactersOriginalPos = charactersContainer->transform().localPosition();
    const float bottom = backRect ? backRect->rect().yMin() : -540.f;
    charactersContainer->transform().SetLocalPosition(
        {charactersOriginalPos.x, bottom, charactersOriginalPos.z});
    Entrance();
}

// The row waits for delay, then rises for 0.5 seconds; SetGames is due 0.3 seconds into the rise,
// before input opens. The tween callbacks hold a Ref and test it, in case the menu is gone by
// then.
void MainMenuController::Entrance() {
    Ref<MainMenuController> self(this);
    tween::MoveLocalY(charactersContainer->transform(), charactersOriginalPos.y, 0.5f)
        .SetDelay(delay)
        .OnStart([self] {
            if (self) self->Schedule("SetGames", 0.3f, [self] { self->SetGames(); });
        })
        .OnComplete([self] {
            if (!self) return;
            MainMenuController& m = *self;
            if (m.touchableZone) m.touchableZone->SetEnabled(true);
            m.active_ = true;
            // Static, so the next menu scene in the same run waits 0.3 seconds instead of 1 and
            // takes input after 0.8 instead of 1.5.
            delay = 0.3f;
            if (auto* l = m.logo.Get()) {
                tween::Rotate(l->transform(), {0, 0, 0}, 0.5f).SetDelay(0.5f);
                Ref<SceneObject> logoRef(l);
                tween::Scale(l->transform(), 1.f, 0.5f)
                    .SetDelay(0.5f)
                    .SetEase(Ease::OutBounce)
                    .OnStart([logoRef] {
                        PlaySound(audiopaths::MenuLogo);
                        if (logoRef)
                            if (auto* img = logoRef->GetComponent<ui::Image>()) img->SetEnabled(true);
                    });
            }
            m.AnimateCharacter();
        });
}

float MainMenuController::TopOfScreen() const {
    return (backRect ? backRect->rect().yMax() : 540.f) + 500.f;
}

Vec3 MainMenuController::PointerWorld(Vec2 screen) const {
    Camera* cam = Camera::main();
    Vec3 p = cam ? cam->ScreenToWorldPoint(screen) : Vec3(screen, 0);
    p.z = 0;
    return p;
}

void MainMenuController::OnTouchDown() {
    touched = true;
    previousMouse = PointerWorld(Input::pointerPosition());
}

void MainMenuController::OnFrame() {
    if (!active_ || !charactersContainer) return;
    Transform& row = charactersContainer->transform();

    if (Input::touchCount() > 0) {
        _touch = Input::GetTouch(0);
        mousePos = PointerWorld(_touch.position);
    }

    ChangeChildsOrder();

    bool dragging = false;
    if (_touch.phase == TouchPhase::Ended) {
        touched = false;
    } else if (touched) {
        dragging = true;
        check = true;
        CancelScheduled("SetGames");
        // The direction comes from the latest dragging frame alone, so a finger held still before
        // lifting leaves it empty, and the release creeps back instead of gliding to the next
        // character.
        dir = mousePos.x < previousMouse.x ? "left" : mousePos.x > previousMouse.x ? "right" : "";
        if (!isMoving) {
            Vec3 p = row.position();
            p.x += mousePos.x - previousMouse.x;
            row.SetPosition(p);
        }
    }

    if (!dragging && check) {
        if (!dir.empty()) {
            HideButtons();
            if (!isMoving) MoveTo(dir == "left" ? -_speedSwipe : _speedSwipe);
        } else {
            const float x = row.localPosition().x;
            // The creep heads for the centre: at local x -50 the speed is +30, at 50 it is -30,
            // and within 0.1 the row counts as centred.
            _speed = x < -0.1f ? kCreepSpeed : x > 0.1f ? -kCreepSpeed : 0.f;
            // Released right on the centre: nothing will settle, so bring the buttons back here
            // (a tap on the row would otherwise leave them away for good).
            if (_speed == 0 && buttonsHidden && !isMoving) {
                Ref<MainMenuController> self(this);
                Schedule("SetGames", 0.25f, [self] { self->SetGames(); });
            }
        }
        check = false;
    }

    if (_speed != 0) {
        // The settle window is 1.4 units wide, so a step of at most 1.2 cannot cross it unseen. At
        // speed 40 a 0.05 second frame would ask for 2 units and gets 1.2.
        const float step = std::clamp(_speed * Time::deltaTime(), -kMaxStepPerFrame, kMaxStepPerFrame);
        row.Translate({step, 0, 0}, Space::Self);
    }

    const float x = row.position().x;
    // Settling needs backToCenter, which MoveTo clears so that a glide started near the centre is
    // not stopped at once. It is set again when the row is more than 0.7 away.
    if (std::abs(x) < kSettleDistance && x != 0 && backToCenter) {
        if (buttonsHidden) {
            Ref<MainMenuController> self(this);
            Schedule("SetGames", 0.25f, [self] { self->SetGames(); });
        }
        if (_speed != 0) {
            // actualGame must change before the SetGames scheduled above runs, because the buttons
            // are filled from it.
            SetCurrentAnimalGame();
            if (touchableZone) touchableZone->SetEnabled(true);
            _speed = 0;
            isMoving = false;
            row.SetLocalPosition({0, row.localPosition().y, 0});
            AnimateCharacter();
        }
    }
    if (std::abs(x) > kSettleDistance && !backToCenter) backToCenter = true;

    if (std::abs(row.localPosition().x) > kButtonsLeaveAt && !buttonsHidden) HideButtons();

    // A glide or a drag scrolls the background; a creep leaves it still. Speed 40 shifts the
    // offset by -0.016 a frame, which the wrap below turns from 0 into 0.984.
    if (isMoving) {
        backgroundPosition.x += _speed / -2500.f;
    } else if (dragging) {
        if (mousePos.x > previousMouse.x) backgroundPosition.x -= 0.0025f;
        if (mousePos.x < previousMouse.x) backgroundPosition.x += 0.0025f;
    }
    // Keep the offset small; the picture tiles every whole unit, so nothing shows the jump.
    backgroundPosition.x -= std::floor(backgroundPosition.x);
    if (auto* raw = backImage.Get()) raw->uvRect = backgroundPosition;

    previousMouse = mousePos;
}

void MainMenuController::OnDestroyed() {
    if (Instance.Get() == this) Instance = nullptr;
}

void MainMenuController::OnShowPopUp() {
    // OnFrame does nothing while this is false, but _speed and isMoving stay, so an interrupted
    // glide carries on once the row is active again.
    active_ = false;
    if (touchableZone) touchableZone->SetEnabled(false);
    HideButtons();
    // HideButtons returns early when the buttons are already away, so a SetGames still pending
    // after a settle has to be cancelled here.
    CancelScheduled("SetGames");
    // A panel closed just before this one opened must not wake the row under the new one.
    CancelScheduled("SetActive");
    // A drag in progress is dropped, so the row does not jump when input returns.
    touched = false;
    check = false;
}

void MainMenuController::OnHidePopUP() {
    Ref<MainMenuController> self(this);
    Schedule("SetActive", 0.5f, [self] { self->SetActive(); });
    Schedule("SetGames", 0.5f, [self] { self->SetGames(); });
}

void MainMenuController::SetActive() {
    active_ = true;
    if (touchableZone) touchableZone->SetEnabled(true);
}

// The handlers keep a Ref, so a panel that outlives the controller finds it gone and does nothing.
// With a null onClose, this hook freezes the row but does not give it back.
void MainMenuController::WatchPanel(Event<>& onOpen, Event<>* onClose) {
    Ref<MainMenuController> self(this);
    onOpen.Add([self] {
        if (self) self->OnShowPopUp();
    });
    if (onClose)
        onClose->Add([self] {
            if (self) self->OnHidePopUP();
        });
}

void MainMenuController::MoveTo(int Speed) {
    if (!active_) return;
    if (touchableZone) touchableZone->SetEnabled(false);
    CancelScheduled("SetGames");
    backToCenter = false;
    _speed = static_cast<float>(Speed);
    check = false;
    isMoving = true;
}

void MainMenuController::SetGames() {
    if (!buttonsHidden) return;
    buttonsHidden = false;
    // Hides still waiting their turn would otherwise send buttons away again after this call has
    // shown them.
    CancelScheduled("HideSingleButton");
    PlaySound(audiopaths::MenuSignsIn);

    auto it = core::GlobalManager::characterData.find(core::GlobalManager::actualGame.value_or(""));
    std::shared_ptr<core::CharacterData> character =
        it == core::GlobalManager::characterData.end() ? nullptr : it->second;
    for (int i = 0; i < static_cast<int>(gamesButtons.size()); ++i) {
        SceneObject* b = gamesButtons[i].Get();
        if (!b) continue;
        tween::Kill(b->transform());
        // A button without a game (content error) stays away.
        if (!character || i >= static_cast<int>(character->games.size())) {
            b->SetActive(false);
            continue;
        }
        const auto& game = character->games[i];
        if (b->childCount() > 0)
            if (auto* icon = b->GetChild(0)->GetComponent<ui::Image>()) icon->SetSprite(game->gameIcon);
        b->SetActive(true);
        // Starts are staggered by index: the button at index 2 begins to drop at 0.2 seconds and
        // to swing upright at 0.45.
        tween::Rotate(b->transform(), {0, 0, 0}, 2.f).SetDelay(0.25f + 0.1f * i).SetEase(Ease::OutElastic);
        if (auto* r = b->GetComponentInChildren<RibandButton>(true)) {
            r->myCurrentCharacter = character;
            r->indexGame = i;
            // Redrawn every time, also when it was never put away.
            r->SetEnabled(false);
            r->SetEnabled(true);
        }
        if (auto* launch = b->GetComponentInChildren<LoadSceneButton>(true))
            launch->gameToGo = game->gameName;
        tween::Move(b->transform(), buttonPosition[i], 0.5f).SetDelay(0.1f * i);
    }
}

void MainMenuController::HideButtons() {
    if (buttonsHidden) return;
    buttonsHidden = true;
    PlaySound(audiopaths::MenuSignsOut);
    Ref<MainMenuController> self(this);
    for (int i = 0; i < static_cast<int>(gamesButtons.size()); ++i) {
        SceneObject* b = gamesButtons[i].Get();
        if (!b) continue;
        // Buttons leave 0.05 seconds apart, so index 3 starts at 0.15, but each launcher is
        // disabled at once instead of waiting its turn.
        if (auto* launch = b->GetComponentInChildren<LoadSceneButton>(true)) {
            launch->DisableParticles();
            launch->SetEnabled(false);
        }
        Schedule("HideSingleButton", 0.05f * i, [self, i] { self->HideSingleButton(i); });
    }
}

void MainMenuController::HideSingleButton(int _index) {
    if (_index < 0 || _index >= static_cast<int>(gamesButtons.size())) return;
    SceneObject* b = gamesButtons[_index].Get();
    if (!b) return;
    tween::Kill(b->transform());
    tween::MoveLocalY(b->transform(), TopOfScreen(), 0.3f).SetEase(Ease::OutQuad);
    tween::RotateLocal(b->transform(), {0, 0, 30}, 0.2f);
    if (auto* launch = b->GetComponentInChildren<LoadSceneButton>(true)) launch->SetEnabled(false);
    if (auto* r = b->GetComponentInChildren<RibandButton>(true)) r->SetEnabled(false);
}

// Slot names hold character IDs, written by SetInitialCharacter, and reordering keeps the centred
// slot at index 1. Fewer than two children give an empty name, which SetCurrentAnimalGame ignores
// so the earlier choice stands.
std::string MainMenuController::CenteredCharacter() const {
    if (!charactersContainer || charactersContainer->childCount() < 2) return {};
    return charactersContainer->GetChild(1)->name;
}

void MainMenuController::SetCurrentAnimalGame() {
    const std::string name = CenteredCharacter();
    if (!name.empty()) core::GlobalManager::actualGame = name;
}

void MainMenuController::AnimateCharacter() {
    if (!charactersContainer) return;
    for (int i = 0; i < charactersContainer->childCount(); ++i) {
        SceneObject* slot = charactersContainer->GetChild(i);
        if (slot->childCount() == 0) continue;
        SceneObject* figure = slot->GetChild(0);
        if (auto* anim = figure->GetComponent<SpriteAnimator>()) anim->SetEnabled(i == 1);
        // A stopped figure stands in its plain picture, never frozen in the middle of a blink.
        if (i != 1)
            for (auto& c : characters)
                if (c->characterID == slot->name)
                    if (auto* img = figure->GetComponent<ui::Image>()) img->SetSprite(c->characterSprite);
    }
}

// Makes the row endless: past half the width the end slot moves to the other side, and the row
// shifts by width plus spacing to make up for it, so the figures appear to stay put.
void MainMenuController::ChangeChildsOrder() {
    if (!rectTransformCharacter || !charactersContainer) return;
    SceneObject& row = *charactersContainer;
    const int n = row.childCount();
    if (n == 0) return;
    const float W = rectTransformCharacter->rect().width;
    const float S = horizontalGroup ? horizontalGroup->spacing() : 0.f;
    Vec3 p = row.transform().localPosition();
    if (p.x > W * 0.5f) {
        row.transform().SetLocalPosition({p.x - W - S, p.y, 0});
        row.GetChild(n - 1)->SetAsFirstSibling();
        if (horizontalGroup) horizontalGroup->MarkForRebuild();
    }
    // Read again because the first step may have moved the row. With width 750 and spacing 220, x
    // = 400 becomes -570, and this step takes it back to 400 with the order restored; x = 600
    // becomes -370 and stays, so a rightward wrap holds from 595 on.
    p = row.transform().localPosition();
    if (p.x < -W * 0.5f) {
        row.transform().SetLocalPosition({p.x + W + S, p.y, 0});
        row.GetChild(0)->SetAsLastSibling();
        if (horizontalGroup) horizontalGroup->MarkForRebuild();
    }
    // The row is laid out now, so the figures never draw a frame in their old places.
    if (horizontalGroup) horizontalGroup->RebuildIfNeeded();
}

// Fills the slots so that the named character lands at index 1. The list is a copy, so characters
// keeps its own order; an unknown name leaves a at 0 and centres the first character.
void MainMenuController::SetInitialCharacter(const std::string& animalName) {
    std::vector<std::shared_ptr<core::CharacterData>> list = characters;
    if (list.empty() || !charactersContainer) return;
    int a = 0;
    for (int i = 0; i < static_cast<int>(list.size()); ++i)
        if (list[i]->characterID == animalName) a = i;
    // For index 3 the list turns left twice, bringing 3 down to 1. Index 0 needs one turn right
    // instead, which puts the last character at 0 and the first at 1.
    if (a > 0) {
        for (int k = 0; k < a - 1; ++k) std::rotate(list.begin(), list.begin() + 1, list.end());
    } else {
        std::rotate(list.rbegin(), list.rbegin() + 1, list.rend());
    }
    SceneObject& row = *charactersContainer;
    // If the counts differ, just the shorter length is filled; extra slots keep their names, and
    // characters without a slot are left out.
    const int slots = std::min(row.childCount(), static_cast<int>(list.size()));
    if (row.childCount() != static_cast<int>(list.size()))
        Log::Warning("Menu: {} slots for {} characters", row.childCount(), list.size());
    for (int i = 0; i < slots; ++i) {
        SceneObject* slot = row.GetChild(i);
        const auto& ch = list[i];
        if (ch->animatorController && slot->childCount() > 0) {
            SceneObject* figure = slot->GetChild(0);
            auto* anim = figure->GetComponent<SpriteAnimator>();
            if (!anim) anim = figure->AddComponent<SpriteAnimator>();
            if (auto* img = figure->GetComponent<ui::Image>()) {
                Ref<ui::Image> imgRef(img);
                anim->spriteTarget = [imgRef](const std::shared_ptr<Sprite>& s) {
                    if (imgRef && s) imgRef->SetSprite(s);
                };
            }
            anim->SetController(*ch->animatorController);
        }
        slot->name = ch->characterID;
    }
    if (horizontalGroup) horizontalGroup->Rebuild();
}

void MainMenuController::TweenCharactersImage() {
    if (!charactersContainer) return;
    for (int i = 0; i < charactersContainer->childCount(); ++i) {
        SceneObject* slot = charactersContainer->GetChild(i);
        if (slot->childCount() == 0) continue;
        Transform& fig = slot->GetChild(0)->transform();
        const float y = fig.localPosition().y - 20;
        tween::MoveLocalY(fig, y, 0.5f)
            .SetDelay(Random::Range(0.f, 0.7f))
            .SetEase(Ease::InOutSine)
            .SetLoops(1000, LoopType::Yoyo);
    }
}

}  // namespace menus
