#include "app/autoplay/MenuAutoplay.h"

#include <algorithm>
#include <cctype>

#include "core/catalogue/CharactersContainer.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"
#include "engine/window/Screen.h"
#include "menus/intro/LogoScreen.h"
#include "menus/mainmenu/MainMenuController.h"
#include "menus/ribbons/RibandButton.h"
#include "menus/ribbons/UnlockGameManager.h"

namespace app {
using namespace engine;

namespace {
std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

// How a child flicks: a short quick push, four frames long, a fifth of the screen's height.
constexpr int kFlickFrames = 4;
constexpr float kFlickLength = 0.22f;  // of the screen's height
constexpr float kFlickHeight = 0.3f;   // where the finger lands, from the bottom
constexpr double kSettleWait = 0.6;    // buttons standing still this long before a tap
constexpr double kTapRetry = 3;        // a tap that led nowhere is tried again
}  // namespace

MenuAutoplay::MenuAutoplay(Runtime& rt, const std::string& game) : rt_(rt) {
    started_ = rt.time().time;
    auto container = core::CharactersContainer::Load();
    if (!container) return;
    for (auto& ch : container->data)
        for (size_t i = 0; i < ch->games.size(); ++i) {
            const auto& g = ch->games[i];
            if (Lower(g->gameID) == Lower(game) || Lower(g->gameName) == Lower(game)) {
                scene_ = g->gameName;
                character_ = ch->characterID;
                index_ = static_cast<int>(i);
            }
        }
}

void MenuAutoplay::Flick(float direction) {
    auto& in = rt_.Service<InputSystem>().Scripted();
    const float w = static_cast<float>(Screen::Width()), h = static_cast<float>(Screen::Height());
    const uint64_t f = rt_.time().frameCount + 1;
    Vec2 p{w * 0.5f, h * kFlickHeight};
    in.At(f, {InputKind::Down, 0, p});
    for (int k = 1; k <= kFlickFrames; ++k) {
        p.x += direction * kFlickLength * h / kFlickFrames;
        in.At(f + k, {InputKind::Move, 0, p});
    }
    in.At(f + kFlickFrames + 1, {InputKind::Up, 0, p});
    busyUntil_ = rt_.time().time + (kFlickFrames + 3) / 60.0;
    ++flicks_;
}

void MenuAutoplay::Tap(Vec2 screen) {
    auto& in = rt_.Service<InputSystem>().Scripted();
    const uint64_t f = rt_.time().frameCount + 1;
    in.At(f, {InputKind::Down, 0, screen});
    in.At(f + 2, {InputKind::Up, 0, screen});
    busyUntil_ = rt_.time().time + kTapRetry;
    ++taps_;
}

// The intro on a first run: swipe through the parents' pages, then tap the start button.
MenuAutoplay::Status MenuAutoplay::IntroStep() {
    auto* intro = rt_.FindObjectOfType<menus::LogoScreen>();
    const double now = rt_.time().time;
    if (!intro || intro->leaving() || !intro->textActive || now < busyUntil_) {
        where_ = "in the intro";
        return Status::Running;
    }
    SceneObject* button = intro->button.Get();
    if (button && button->activeInHierarchy()) {
        if (tween::IsTweening(button->transform())) return Status::Running;
        Camera* cam = Camera::main();
        if (!cam) return Status::Running;
        const Vec3 s = cam->WorldToScreenPoint(button->transform().position());
        Tap({s.x, s.y});
        where_ = "tapped the intro's start button";
        return Status::Running;
    }
    Flick(-1);  // the next page comes in from the right
    where_ = "turning the parents' pages";
    return Status::Running;
}

MenuAutoplay::Status MenuAutoplay::Step() {
    if (scene_.empty()) {
        where_ = "no such game";
        return Status::Stuck;
    }
    const double now = rt_.time().time;
    if (rt_.activeSceneName() == scene_) return Status::Reached;
    if (now - started_ > kPatience) return Status::Stuck;
    if (rt_.activeSceneName() == "Intro") return IntroStep();
    if (rt_.activeSceneName() != "Menu") {
        // Somewhere else (a load left pending by a storm or a second finger): back to the menu.
        where_ = "pressing back in " + rt_.activeSceneName();
        if (now >= busyUntil_) {
            rt_.Service<engine::InputSystem>().Scripted().Back();
            busyUntil_ = now + kBackLook;
        }
        return Status::Running;
    }
    menus::MainMenuController* menu = menus::MainMenuController::Instance.Get();
    if (!menu || !menu->charactersContainer) return Status::Running;
    // The ceremony plays on by itself.
    if (auto* overlay = rt_.FindObjectOfType<menus::UnlockGameManager>(); overlay && overlay->opened()) {
        where_ = "in the first-open ceremony";
        return Status::Running;
    }
    // The last touch plays out first (a tap that led nowhere is tried again after a while).
    if (now < busyUntil_) return Status::Running;
    if (!menu->Active() || menu->isMoving || menu->_speed != 0 || menu->touched) {
        where_ = "waiting for the carousel";
        steadySince_ = -1;
        return Status::Running;
    }

    const std::string centred = menu->CenteredCharacter();
    if (centred != character_) {
        // The shorter way round the row.
        SceneObject& row = *menu->charactersContainer;
        int slot = -1;
        for (int i = 0; i < row.childCount(); ++i)
            if (row.GetChild(i)->name == character_) slot = i;
        if (slot < 0) {
            where_ = "character " + character_ + " not in the row";
            return Status::Stuck;
        }
        const int ahead = slot - 1, n = row.childCount();
        const bool left = ahead > 0 ? ahead <= n / 2 : (ahead + n) <= n / 2;
        where_ = "bringing " + character_ + " to the centre";
        Flick(left ? -1.f : 1.f);  // a push to the left brings the right-hand neighbour in
        steadySince_ = -1;
        return Status::Running;
    }

    if (menu->buttonsHidden || index_ >= static_cast<int>(menu->gamesButtons.size())) {
        where_ = "waiting for the game buttons";
        steadySince_ = -1;
        return Status::Running;
    }
    SceneObject* button = menu->gamesButtons[index_].Get();
    if (!button || !button->activeInHierarchy() || tween::IsTweening(button->transform())) {
        steadySince_ = -1;
        return Status::Running;
    }
    if (steadySince_ < 0) steadySince_ = now;
    if (now - steadySince_ < kSettleWait) return Status::Running;

    auto* ribbon = button->GetComponentInChildren<menus::RibandButton>(true);
    SceneObject* target = ribbon && ribbon->Covering() ? &ribbon->object() : button->GetChild(0);
    Camera* cam = Camera::main();
    if (!cam) return Status::Running;
    const Vec3 s = cam->WorldToScreenPoint(target->transform().position());
    Tap({s.x, s.y});
    where_ = "tapped";
    return Status::Running;
}

}  // namespace app
