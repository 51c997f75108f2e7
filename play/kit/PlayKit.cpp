/*
 * Builds in code what the play scenes share: the drag controller, a HUD with an optional back
 * button, the balloons and confetti of the celebration, and the win popup. AddPlayKit checks the
 * settings before it creates anything, then calls one helper for each larger part. The WinManager
 * ties the parts together: it is given the HUD, the balloons, the confetti and the popup, while
 * the popup's own pieces are handed to its WinMenu. Balloons, confetti and popup are left
 * inactive, so nothing of the win shows when the scene starts.
 */
#include "play/kit/PlayKit.h"

#include <cmath>
#include <string>

#include "core/audio/AudioManager.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "menus/buttons/BackButton.h"
#include "menus/buttons/ButtonBase.h"
#include "menus/buttons/PanelsBuilder.h"
#include "play/grab/Grabber.h"
#include "play/win/Balloon.h"
#include "play/win/WinManager.h"
#include "play/win/WinMenu.h"

namespace play {
using namespace engine;

namespace {
// ---- layout (UI units of the 1080-high canvas, origin at its centre) ---------------------------
constexpr int kHudOrder = 50;
constexpr int kPopupOrder = 90;
// Above the popup, so the popup's touch-blocking backdrop lies behind the balloons and not over
// them.
constexpr int kBalloonsOrder = 100;
constexpr int kConfettiOrder = 120;  // particles above every canvas
constexpr Vec2 kButtonSize{180, 180};
// With a button 180 units wide, a centre 130 units in leaves 130 - 90 = 40 units free at both
// edges.
constexpr Vec2 kCornerInset{130, -130};  // from the top-left corner to a corner button's centre
constexpr float kBalloonSpacing = 200;   // across, centred
// The screen's bottom edge is at -540. A balloon 300 high centred here has its top at -750, so it
// starts 210 units out of sight.
constexpr float kBalloonStartY = -900;   // below the screen; each then moves up to 500 either way
constexpr Vec2 kBalloonSize{220, 300};
constexpr Vec2 kStringSize{40, 320};
// The string's top is at -280 + 160 = -120 and the balloon's bottom edge at -150, so the two
// overlap by 30 units and no gap shows.
constexpr float kStringY = -280;  // its top just under the knot
constexpr Vec2 kBurstSize{300, 300};
constexpr Vec2 kRaySize{1400, 1400};
constexpr float kRayStartScale = 0.4f;
constexpr Vec2 kGlowSize{1000, 1000};
constexpr float kGlowY = 10;
constexpr Vec2 kPoseSize{492, 640};
// The pose is 640 high, so its top starts at -680, 140 units under the bottom edge.
constexpr float kCharacterStartY = -1000;  // out of sight below
constexpr float kCharacterFinalY = -20;
constexpr Vec2 kReplayPos{400, -250};
constexpr Vec2 kReplaySize{230, 230};
constexpr Color kBackdrop{0.70f, 0.87f, 0.96f, 0};  // a soft sky, faded in with the popup
// Confetti, in world units per unit of the camera's half height.
constexpr int kConfettiKinds = 6;
constexpr float kConfettiRate = 6;

// Sweeps a confetti emitter to and fro along the top edge, so every kind falls across the screen.
class ConfettiSweep final : public Cloneable<ConfettiSweep> {
  public:
    float halfWidth = 1000;  // UI units
    float speed = 1;         // radians a second
    float phase = 0;

  protected:
    void OnFrame() override {
        Vec3 p = transform().localPosition();
        // Computed from the clock instead of added up frame by frame, so a long frame changes
        // neither the width of the sweep nor its timing. Only x is replaced; the emitter keeps its
        // height and depth.
        p.x = halfWidth * std::sin(phase + speed * static_cast<float>(Time::time()));
        transform().SetLocalPosition(p);
    }
};

SceneObject* MakeCanvas(Runtime& rt, const std::string& name, int order) {
    SceneObject* o = rt.CreateObject(name);
    o->AddComponent<ui::RectTransform>();
    auto* c = o->AddComponent<ui::Canvas>();
    c->sortingOrder = order;
    return o;
}

SceneObject* Stretch(Runtime& rt, const std::string& name, SceneObject* parent) {
    SceneObject* o = ui::CreateUiObject(rt, name, parent);
    auto* r = o->GetComponent<ui::RectTransform>();
    r->SetAnchors({0, 0}, {1, 1});
    r->SetSizeDelta({0, 0});
    return o;
}

// An empty sprite name leaves the image without a picture: the backdrop is then a plain colour,
// and the character starts with none. Decorations pass false for `raycast` so that they do not
// catch touches meant for what lies behind them.
ui::Image* AddImage(SceneObject* o, const std::string& sprite, bool raycast) {
    auto* img = o->AddComponent<ui::Image>();
    if (!sprite.empty()) img->SetSprite(sprite);
    img->raycastTarget = raycast;
    return img;
}

// The back button of the buttons layer, in the top-left corner.
SceneObject* BackButtonAt(Runtime& rt, const char* name, SceneObject* parent, const char* sprite,
                          bool youWin) {
    auto* back = menus::MakeButton<menus::BackButton>(rt, name, parent, sprite, kButtonSize, {0, 0});
    back->YouWin = youWin;
    auto* r = back->object().GetComponent<ui::RectTransform>();
    // Both anchors sit on the parent's top-left corner, so the button keeps its size and stays by
    // that corner at any screen width. The position is set after them because it is measured from
    // the anchors.
    r->SetAnchors({0, 1}, {0, 1});
    r->SetAnchoredPosition(kCornerInset);
    return &back->object();
}

void BuildBalloons(Runtime& rt, SceneObject* canvas, WinManager* wm, int count) {
    SceneObject* field = Stretch(rt, "Balloons", canvas);
    for (int i = 0; i < count; ++i) {
        SceneObject* b = ui::CreateUiObject(rt, "Balloon_" + std::to_string(i), field, kBalloonSize);
        // Centres the row for any count: five balloons stand at -400, -200, 0, 200 and 400, four
        // at -300, -100, 100 and 300, and a single one at 0.
        b->GetComponent<ui::RectTransform>()->SetAnchoredPosition(
            {(i - (count - 1) * 0.5f) * kBalloonSpacing, kBalloonStartY});
        auto* balloon = b->AddComponent<Balloon>();
        balloon->_myImage = AddImage(b, std::string(Balloon::kPicturePrefix) + "0", true);
        SceneObject* str = ui::CreateUiObject(rt, "String", b, kStringSize);
        str->GetComponent<ui::RectTransform>()->SetAnchoredPosition({0, kStringY});
        AddImage(str, "Art/YouWin/Balloon/string", false);
        SceneObject* burst = ui::CreateUiObject(rt, "Burst", b, kBurstSize);
        AddImage(burst, "Art/YouWin/Balloon/burst", false);
        burst->SetActive(false);
        balloon->stringBalloon = str;
        balloon->explosion = burst;
        b->SetActive(false);
        wm->balloons.emplace_back(b);
    }
}

SceneObject* BuildConfetti(Runtime& rt, SceneObject* canvas) {
    // Under the canvas so it sits at the top of the view whatever the camera; sizes follow the view.
    Camera* cam = Camera::MainOf(rt);
    // Speeds, sizes and gravity below are multiples of this half height, so the confetti looks
    // alike at any zoom. Without an orthographic main camera 5 is used, giving speeds of 1 to 2.25
    // and sizes of 0.35 to 0.5.
    const float h = cam && cam->orthographic ? cam->orthographicSize : 5.0f;
    SceneObject* papers = ui::CreateUiObject(rt, "PieceOfPapers", canvas);
    // The top edge is at 540, so the emitters sit 100 units above it and the pieces fall into
    // view.
    papers->GetComponent<ui::RectTransform>()->SetAnchoredPosition({0, 640});
    for (int k = 0; k < kConfettiKinds; ++k) {
        SceneObject* e = rt.CreateObject("Confetti_" + std::to_string(k), papers);
        auto* ps = e->AddComponent<ParticleSystem>();
        ParticleSettings s;
        s.loop = true;
        s.playOnEnable = true;
        s.duration = 1;
        s.rate = kConfettiRate;
        s.lifetime = {6, 8};
        s.speed = {0.2f * h, 0.45f * h};
        s.size = {0.07f * h, 0.1f * h};
        s.rotation = {0, 360};
        s.angularVelocity = {-220, 220};
        s.gravity = {0, -0.12f * h, 0};
        s.direction = {0, -1, 0};
        s.spread = 35;
        s.radius = 0.3f * h;
        s.sprite = "Art/YouWin/Confetti/confetti_" + std::to_string(k);
        // Opaque for the first 85 percent of its life, then fading: a piece that lives 8 seconds
        // starts to fade at 6.8.
        s.colorOverLife = {{0, Color::White()}, {0.85f, Color::White()}, {1, {1, 1, 1, 0}}};
        ps->ApplySettings(s);
        ps->sortingOrder = kConfettiOrder;
        auto* sweep = e->AddComponent<ConfettiSweep>();
        // Each kind gets its own pace and starting point so the emitters do not move as one. Kind
        // 0 takes about 9 seconds for a full sweep (2 pi / 0.7), kind 5 about 3.4 (2 pi / 1.85).
        sweep->speed = 0.7f + 0.23f * k;
        sweep->phase = 1.7f * k;
    }
    papers->SetActive(false);
    return papers;
}

// Creation order is drawing order here: backdrop, rays, glow, character, then the buttons in
// front. Moving a block changes what covers what. The root is returned through `root`, and it is
// switched off only after every part has been handed to the menu.
WinMenu* BuildPopup(Runtime& rt, int rays, SceneObject*& root) {
    root = MakeCanvas(rt, "PopWin", kPopupOrder);
    auto* menu = root->AddComponent<WinMenu>();

    SceneObject* backdrop = Stretch(rt, "Backdrop", root);
    ui::Image* backdropImage = AddImage(backdrop, "", true);
    backdropImage->color = kBackdrop;
    backdropImage->blocksTouches = true;  // holds the game's touches, drags and taps while the popup is up
    menu->backdrop = backdrop;

    for (int k = 0; k < rays; ++k) {
        SceneObject* ray = ui::CreateUiObject(rt, "Ray_" + std::to_string(k), root, kRaySize);
        AddImage(ray, "Art/YouWin/ray", false);
        ray->transform().SetLocalScale({kRayStartScale, kRayStartScale, 1});
        menu->bg.emplace_back(ray);
    }

    SceneObject* glow = ui::CreateUiObject(rt, "Glow", root, kGlowSize);
    glow->GetComponent<ui::RectTransform>()->SetAnchoredPosition({0, kGlowY});
    AddImage(glow, "Art/YouWin/glow", false)->color.a = 0;
    menu->glow = glow;

    SceneObject* finalMark = ui::CreateUiObject(rt, "CharacterFinalPosition", root, {10, 10});
    // This object has no image; it only marks the place where the character ends up, so the layout
    // stays here and not in WinMenu.
    finalMark->GetComponent<ui::RectTransform>()->SetAnchoredPosition({0, kCharacterFinalY});
    menu->characterFinalPosition = finalMark;

    SceneObject* character = ui::CreateUiObject(rt, "Character", root, kPoseSize);
    character->GetComponent<ui::RectTransform>()->SetAnchoredPosition({0, kCharacterStartY});
    AddImage(character, "", false)->preserveAspect = true;
    menu->character = character;

    SceneObject* replay = ui::CreateUiObject(rt, "ContinueButton", root, kReplaySize);
    replay->GetComponent<ui::RectTransform>()->SetAnchoredPosition(kReplayPos);
    AddImage(replay, "Art/Buttons/replay", true)->preserveAspect = true;
    // Press feedback before the UI button (it passes the press on); both off until grown in. The
    // click is silent: ReTry plays its own sound.
    replay->AddComponent<menus::ButtonBase>()->SetEnabled(false);
    auto* button = replay->AddComponent<ui::Button>();
    button->interactable = false;
    button->onClick.AddPersistentListener(menu, &WinMenu::ReTry);
    replay->transform().SetLocalScale({0, 0, 0});
    replay->SetActive(false);
    menu->continueButton = replay;

    SceneObject* home = BackButtonAt(rt, "BackButton", root, "Art/Buttons/home", true);
    home->GetComponent<ui::Image>()->color.a = 0;
    home->SetActive(false);
    menu->backButton = home;

    root->SetActive(false);
    return menu;
}
}  // namespace

PlayKit AddPlayKit(Runtime& rt, const PlayKitSettings& settings) {
    PlayKit kit;
    // Checked before the first object is created, so a refused kit leaves the scene as it was.
    // Only the first problem is reported: with both counts wrong, the message speaks of the
    // balloons.
    if (settings.balloons > WinManager::kMaxBalloons || settings.balloons < 0) {
        kit.error = "play kit refused: a scene holds 0 to " + std::to_string(WinManager::kMaxBalloons) +
                    " balloons (one per picture), this one asks for " + std::to_string(settings.balloons);
    } else if (settings.rays < WinMenu::kMinRays) {
        kit.error = "play kit refused: the win popup needs at least " + std::to_string(WinMenu::kMinRays) +
                    " rays, this one asks for " + std::to_string(settings.rays);
    }
    if (!kit.error.empty()) {
        Log::Error("{}", kit.error);
        return kit;
    }

    core::AudioManager::AddToScene(rt);

    SceneObject* grab = rt.CreateObject("Grabber");
    kit.grabber = grab->AddComponent<Grabber>();

    kit.hud = settings.hud ? settings.hud : MakeCanvas(rt, "Hud", kHudOrder);
    if (settings.backButton) {
        SceneObject* parent = settings.hud ? settings.hud : kit.hud;
        kit.backButton = BackButtonAt(rt, "BackButton", parent, "Art/Buttons/back", false);
    }

    SceneObject* celebration = MakeCanvas(rt, "WinCelebration", kBalloonsOrder);
    kit.winManager = celebration->AddComponent<WinManager>();
    kit.winManager->TimeToWait = settings.timeToWait;
    kit.winManager->hud = kit.hud;
    BuildBalloons(rt, celebration, kit.winManager, settings.balloons);
    kit.winManager->pieceOfPapers = BuildConfetti(rt, celebration);

    // BuildPopup fills `kit.popWin` through its reference parameter, so this call has to come
    // before the line that hands the popup to the WinManager.
    kit.winMenu = BuildPopup(rt, settings.rays, kit.popWin);
    kit.winManager->popWin = kit.popWin;
    kit.ok = true;
    return kit;
}

}  // namespace play
