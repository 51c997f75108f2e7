// "Menu": the hub. The characters stand in a row across the bottom, the centred one's game buttons
// hang above it, the title logo on top; the ceremony overlay waits, inactive, on its own canvas.
#include <algorithm>

#include "core/audio/AudioManager.h"
#include "core/audio/AudioPaths.h"
#include "core/catalogue/CharactersContainer.h"
#include "engine/audio/SoundClip.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "engine/window/Screen.h"
#include "menus/buttons/ButtonBase.h"
#include "menus/buttons/LoadSceneButton.h"
#include "menus/buttons/PanelsBuilder.h"
#include "menus/buttons/ParentControlMenu.h"
#include "menus/buttons/PopupSettings.h"
#include "menus/exit/PopupClose.h"
#include "menus/mainmenu/MainMenuController.h"
#include "menus/ribbons/RibandButton.h"
#include "menus/ribbons/UnlockGameManager.h"

namespace menus {
namespace {
using namespace engine;
using namespace engine::ui;

// ---- layout (UI units of the 1080-tall canvas; the camera shows 10.8 world units of height, so
// one UI unit is 0.01 world units) ---------------------------------------------------------------
constexpr float kCameraSize = 5.4f;
// At 1080 units tall a 16:9 screen shows 1920 of these 3840 units, so the background's UV window
// is half the picture wide.
constexpr float kBackgroundWidth = 3840;  // the picture's width; it tiles across
constexpr Vec2 kRowPosition{0, -235};     // centre of the row of characters
constexpr Vec2 kSlotSize{750, 560};       // one slot (the row's own width is one slot)
constexpr Vec2 kFigureSize{385, 500};
// Centred at y -230, the zone spans y -540 to 80: from the bottom edge of the canvas to a little
// above its middle. The width runs far past both sides, so no screen shape leaves a dead strip.
constexpr Vec2 kTouchZoneSize{8000, 620};  // where a drag may start (under the buttons)
constexpr Vec2 kTouchZoneCentre{0, -230};
constexpr float kButtonX = 540, kButtonY = 140;  // the two game buttons, mirrored
// Half of the 460-unit ribbon is 230; the other 60 units are the margin to the screen's edge. A
// change to kRibbonSize needs a matching change here.
constexpr float kButtonEdgeRoom = 290;           // half a ribbon and a margin, on narrow screens
constexpr Vec2 kButtonSize{340, 340};
constexpr Vec2 kIconSize{300, 300};
// Slightly larger than the icon, so the veil covers it to its rim and no touch slips past to the
// icon beneath.
constexpr Vec2 kVeilSize{320, 320};
constexpr Vec2 kLockSize{140, 154};
constexpr Vec2 kLockPosition{0, 10};
constexpr Vec2 kRibbonSize{460, 170};
constexpr Vec2 kRibbonPosition{0, -130};
constexpr Vec2 kOuterTextPosition{0, 112};
// The band sits at y -130 and the padlock at y 10 on the button, so the padlock is 140 above the
// band. Moving either one changes this offset.
constexpr Vec2 kSparklesAt{0, 140};  // from the band's centre: on the padlock
constexpr Vec2 kOuterTextSize{300, 80};
constexpr int kOuterFontSize = 34, kInnerFontSize = 42;
constexpr Vec2 kLogoSize{750, 285};
constexpr Vec2 kLogoPosition{0, 400};
constexpr float kLogoStartTurn = -25;
constexpr int kSpeedSwipe = 40;  // world units per second: about a quarter of a second per character
const Color kTextFree{1, 1, 1, 1};
const Color kTextNotAvailable{0.36f, 0.30f, 0.52f, 1};
const Color kTextOuterFree{0.16f, 0.45f, 0.20f, 1};
// Exit panel.
constexpr Vec2 kExitPanelSize{900, 560};
constexpr Vec2 kExitPanelAt{0, -10};
// The question sits in the panel's orange header; the buttons in the white body, clear of its
// dotted rim.
constexpr Vec2 kExitTextSize{800, 118};
// In panel units the question spans y 137 to 255, under the panel's top edge at 280; the buttons,
// at y -142 to 38, stay well below it.
constexpr Vec2 kExitTextAt{0, 196};
constexpr int kExitFontSize = 56;
constexpr Vec2 kExitButtonSize{180, 180};
constexpr Vec2 kExitCloseAt{-170, -52};
constexpr Vec2 kExitConfirmAt{170, -52};
const Color kExitDimmer{0.13f, 0.11f, 0.22f, 0};
// Ceremony overlay.
constexpr int kOverlayOrder = 50;
constexpr Vec2 kLightSize{1700, 1700};
constexpr Vec2 kRaySize{900, 900};
constexpr int kRays = 4;
// A 900-unit ray starts at 135 units.
constexpr float kRayStartScale = 0.15f;
// The icon is 300 tall, so its top edge starts at y -650, below the canvas's bottom edge at -540:
// it begins out of sight.
constexpr float kIconStartY = -800;
constexpr Vec2 kBigIconSize{300, 300};
constexpr Vec2 kBigLockSize{300, 360};

// Anchors on the parent's two opposite corners with a zero size delta make the object exactly as
// large as its parent, and it follows the parent's size on any screen shape.
SceneObject* Stretch(Runtime& rt, const std::string& name, SceneObject* parent) {
    SceneObject* o = CreateUiObject(rt, name, parent);
    auto* r = o->GetComponent<RectTransform>();
    r->SetAnchors({0, 0}, {1, 1});
    r->SetSizeDelta({0, 0});
    r->SetAnchoredPosition({0, 0});
    return o;
}

// A picture lets touches through unless raycast is set. Only pictures that must answer or block a
// finger ask for it; a decoration that did so would take touches meant for what lies behind it.
SceneObject* Picture(Runtime& rt, const std::string& name, SceneObject* parent, Vec2 size, Vec2 pos,
                     const std::string& sprite, bool raycast = false) {
    SceneObject* o = CreateUiObject(rt, name, parent, size);
    o->GetComponent<RectTransform>()->SetAnchoredPosition(pos);
    auto* img = o->AddComponent<Image>();
    img->SetSprite(sprite);
    img->raycastTarget = raycast;
    return o;
}

// Labels never take touches, so a tap on the words reaches the button that carries them.
Text* Label(Runtime& rt, const std::string& name, SceneObject* parent, Vec2 size, Vec2 pos, int fontSize,
            Color c) {
    SceneObject* o = CreateUiObject(rt, name, parent, size);
    o->GetComponent<RectTransform>()->SetAnchoredPosition(pos);
    auto* t = o->AddComponent<Text>();
    t->fontSize = fontSize;
    t->color = c;
    t->raycastTarget = false;
    // Translations differ in length: a label shrinks to its box rather than spill out of it.
    t->bestFit = true;
    // Shrinking stops at three fifths of the nominal size in whole points, and never below 18: 34
    // may go down to 20, 42 to 25 and 56 to 33. A text too long even for that size overflows its
    // box.
    t->minFontSize = std::max(18, fontSize * 3 / 5);
    return t;
}

// The speed and size vectors are ranges, x the lowest and y the highest value, not directions or
// dimensions. With playOnEnable the effect starts when its object is switched on, so callers can
// start and stop it through SetActive alone.
ParticleSystem* Sparkles(Runtime& rt, const std::string& name, SceneObject* parent, int order, float rate,
                         float spread, Vec2 speed, Vec2 size, const std::string& sprite, bool playOnEnable) {
    SceneObject* o = CreateUiObject(rt, name, parent, {10, 10});
    auto* ps = o->AddComponent<ParticleSystem>();
    ParticleSettings s;
    s.rate = rate;
    s.spread = spread;
    s.speed = {speed.x, speed.y};
    s.size = {size.x, size.y};
    s.lifetime = {0.6f, 1.2f};
    s.playOnEnable = playOnEnable;
    s.angularVelocity = {-90, 90};
    ps->ApplySettings(s);
    ps->SetSprite(sprite);
    ps->sortingOrder = order;
    return ps;
}

// Builds the exit question hidden behind nothing but its own PopupClose component: the caller only
// has to hand the result to the menu. The close button hides the panel, the confirm button ends
// the game.
PopupClose* BuildExitPanel(Runtime& rt, SceneObject* canvas, RectTransform* screen,
                           MainMenuController* menu) {
    SceneObject* dimObj = Stretch(rt, "ExitBackground", canvas);
    auto* dimmer = dimObj->AddComponent<Image>();
    dimmer->color = kExitDimmer;
    // The dimmer covers the whole canvas. It starts both transparent and disabled, so it neither
    // darkens the menu nor stands in the way of touches until the panel uses it.
    dimmer->SetEnabled(false);
    SceneObject* panel =
        Picture(rt, "PopupClose", canvas, kExitPanelSize, kExitPanelAt, "Art/Panels/panel_exit", true);
    Text* question = Label(rt, "Question", panel, kExitTextSize, kExitTextAt, kExitFontSize, Color::White());
    auto* shade = question->object().AddComponent<Shadow>();
    shade->effectColor = Color{0.45f, 0.16f, 0.08f, 0.45f};
    shade->effectDistance = {3, -4};
    auto* exit = panel->AddComponent<PopupClose>();
    // The screen rectangle comes from the set made by BuildPanels, so the exit panel measures
    // itself against the same one as the other panels.
    exit->sizeBack = screen;
    exit->background = dimmer;
    exit->myText = {question};
    exit->menu = menu;
    auto* close =
        MakeButton<ButtonBase>(rt, "Close", panel, "Art/Buttons/close", kExitButtonSize, kExitCloseAt);
    // HideMenu belongs to the base class, and the cast makes the listener's type agree with that
    // member pointer. The final true is the argument handed to HideMenu on each click.
    close->object().GetComponent<Button>()->onClick.AddPersistentListener(static_cast<PopupMenu*>(exit),
                                                                          &PopupMenu::HideMenu, true);
    auto* confirm =
        MakeButton<ButtonBase>(rt, "Confirm", panel, "Art/Buttons/confirm", kExitButtonSize, kExitConfirmAt);
    confirm->object().GetComponent<Button>()->onClick.AddPersistentListener(exit, &PopupClose::CloseGame);
    return exit;
}

// The overlay is a root object with its own canvas, not a child of the menu's, because it has to
// survive the change to the game's scene and fade out there. Everything is built in its starting
// pose and the whole tree is switched off at the end.
UnlockGameManager* BuildOverlay(Runtime& rt) {
    SceneObject* root = rt.CreateObject("UnlockScreen");
    root->AddComponent<RectTransform>();
    root->AddComponent<Canvas>()->sortingOrder = kOverlayOrder;
    auto* u = root->AddComponent<UnlockGameManager>();

    auto* back = Stretch(rt, "Back", root)->AddComponent<Image>();
    back->SetSprite("Art/Unlock/back");
    back->SetAlpha(0);  // it takes every touch while the ceremony runs
    u->back = back;

    u->lightBg =
        Picture(rt, "LightBg", root, kLightSize, {0, 0}, "Art/Unlock/light_bg")->GetComponent<Image>();
    u->lightBg->SetAlpha(0);
    // The rays lie on top of each other at the centre, small and transparent. The manager reaches
    // them only through its bg list, so a ray that is not pushed there would stay invisible.
    for (int k = 0; k < kRays; ++k) {
        SceneObject* ray = Picture(rt, "Ray" + std::to_string(k), root, kRaySize, {0, 0}, "Art/Unlock/ray");
        ray->GetComponent<Image>()->SetAlpha(0);
        ray->transform().SetLocalScale(Vec3(kRayStartScale));
        u->bg.push_back(ray);
    }
    // Particles carry their own sorting order: the glow at 51 and the burst at 52 both come above
    // the overlay's canvas at 50.
    u->particles = Sparkles(rt, "Glow", root, kOverlayOrder + 1, 14, 180, {0.6f, 1.6f}, {0.4f, 0.9f},
                            "Art/Particles/glow", false);
    u->gameIcon = Picture(rt, "GameIcon", root, kBigIconSize, {0, kIconStartY}, "Art/Icons/Games/puzzle");

    // The whole lock and its two halves share one holder, size and centre, so moving or scaling
    // the holder carries all three and the halves take over exactly where the whole lock was. They
    // stay inactive until then.
    SceneObject* holder = CreateUiObject(rt, "LockHolder", root, kBigLockSize);
    u->lockIcon = Picture(rt, "Lock", holder, kBigLockSize, {0, 0}, "Art/Unlock/lock");
    u->lockPieceLeft = Picture(rt, "LockLeft", holder, kBigLockSize, {0, 0}, "Art/Unlock/lock_piece_left");
    u->lockPieceRight = Picture(rt, "LockRight", holder, kBigLockSize, {0, 0}, "Art/Unlock/lock_piece_right");
    u->lockPieceLeft->SetActive(false);
    u->lockPieceRight->SetActive(false);
    u->lockShine =
        Picture(rt, "LockShine", root, kBigLockSize, {0, 0}, "Art/Unlock/lock_shine")->GetComponent<Image>();
    u->lockShine->SetAlpha(0);
    auto* burst = Sparkles(rt, "Burst", root, kOverlayOrder + 2, 0, 180, {4, 9}, {0.3f, 0.7f},
                           "Art/Particles/star", false);
    // The helper cannot describe a single burst, so a second set of settings follows. It starts
    // from the defaults, not from the helper's values: rate 0 and no loop leave just the 40
    // particles released at time 0, which gravity then pulls down.
    ParticleSettings bs;
    bs.rate = 0;
    bs.loop = false;
    bs.playOnEnable = false;
    bs.duration = 0.5f;
    bs.spread = 180;
    bs.speed = {4, 9};
    bs.size = {0.3f, 0.7f};
    bs.lifetime = {0.7f, 1.3f};
    bs.gravity = {0, -6, 0};
    bs.bursts = {{0, 40}};
    burst->ApplySettings(bs);
    burst->SetSprite("Art/Particles/star");
    u->particles2 = burst;
    // Switched off last, once the fields are filled. The ribbon switches it on again before it
    // calls SetScene and Open.
    root->SetActive(false);
    return u;
}

// Builds the scene from the back forwards: background, carousel, game buttons, logo, panels. The
// order also follows the pointers: the controller comes before whatever is handed to it, the
// overlay before the ribbons that refer to it, and the shared panels before the exit panel, which
// needs their screen rectangle.
TINYZOO_SCENE("Menu", engine::SceneKind::Menu) {
    Camera::CreateMain(rt, kCameraSize);
    core::AudioManager::AddToScene(rt);

    SceneObject* canvasObj = rt.CreateObject("Canvas");
    canvasObj->AddComponent<RectTransform>();
    canvasObj->AddComponent<Canvas>();

    // Background: one screen's width of the picture, scrolled through its UV rectangle.
    SceneObject* backObj = Stretch(rt, "Background", canvasObj);
    auto* raw = backObj->AddComponent<RawImage>();
    raw->SetTexture("Art/Menu/background");
    raw->raycastTarget = false;
    // The window's width follows the screen's shape so the picture is not stretched: 1920x1080
    // gives 1920 / 3840 = 0.5, while 4:3 gives 1440 / 3840 = 0.375.
    raw->uvRect = {0, 0, 1080.f * Screen::Aspect() / kBackgroundWidth, 1};

    // The carousel.
    SceneObject* carousel = CreateUiObject(rt, "Carousel", canvasObj, {1920, 1080});
    auto* menu = carousel->AddComponent<MainMenuController>();
    auto* zone = carousel->AddComponent<BoxShape2D>();
    zone->size = kTouchZoneSize;
    zone->offset = kTouchZoneCentre;
    zone->trigger = true;     // a touch target only; nothing collides with the row
    zone->SetEnabled(false);  // on once the entrance is over
    menu->touchableZone = zone;
    menu->backRect = backObj->GetComponent<RectTransform>();
    menu->backImage = raw;
    menu->_speedSwipe = kSpeedSwipe;

    SceneObject* row = CreateUiObject(rt, "Characters", carousel, kSlotSize);
    row->GetComponent<RectTransform>()->SetAnchoredPosition(kRowPosition);
    menu->horizontalGroup = row->AddComponent<HorizontalLayoutGroup>();
    // Without a catalogue the row stays empty and the rest of the menu is still built.
    if (auto container = core::CharactersContainer::Load()) {
        menu->characters = container->data;  // the catalogue's own records
        for (auto& ch : container->data) {
            // Slots are created in catalogue order, so at the start child i of the row shows
            // characters[i].
            SceneObject* slot = CreateUiObject(rt, ch->characterID, row, kSlotSize);
            // Figures differ in proportion; each is fitted inside the 385x500 box instead of being
            // stretched to it.
            Picture(rt, "Figure", slot, kFigureSize, {0, 0}, ch->characterSprite)
                ->GetComponent<Image>()
                ->preserveAspect = true;
        }
    }

    // Game buttons, with their ribbons.
    SceneObject* buttons = CreateUiObject(rt, "GameButtons", canvasObj, {1920, 1080});
    // Both ribbons share this one overlay. That is what lets a ribbon see, through opened(), that
    // the other one's ceremony is already running.
    UnlockGameManager* overlay = BuildOverlay(rt);
    overlay->mainMenuToucheableZone = zone;
    for (int i = 0; i < 2; ++i) {
        // The canvas is 1080 tall, so 540 times the aspect is half its width. At 16:9 that leaves
        // 960 - 290 = 670 and the buttons stay at 540; at 4:3 it leaves 720 - 290 = 430 and they
        // move inwards to fit.
        const float half = std::min(kButtonX, 540.f * Screen::Aspect() - kButtonEdgeRoom);
        const float x = i == 0 ? -half : half;
        SceneObject* b = Picture(rt, "GameButton" + std::to_string(i), buttons, kButtonSize, {x, kButtonY},
                                 "Art/Menu/game_button");
        // The turn is on the parent, so icon, veil, padlock and ribbon all tilt with it, and their
        // positions are measured along the tilted axes.
        b->transform().SetLocalEulerAngles({0, 0, 30});
        SceneObject* icon = Picture(rt, "Icon", b, kIconSize, {0, 0}, "Art/Icons/Games/puzzle", true);
        // The press feedback goes before the UI button, so it hears the pointer first.
        auto* launch = icon->AddComponent<LoadSceneButton>();
        launch->audioButton = LoadSound(std::string(audiopaths::ButtonClick));
        launch->particles = &Sparkles(rt, "IconSparkles", icon, 1, 4, 180, {0.2f, 0.5f}, {0.12f, 0.3f},
                                      "Art/Particles/sparkle", true)
                                 ->object();
        // The object starts switched off although playOnEnable is set: activating it later is what
        // starts the sparkles.
        launch->particles->SetActive(false);
        // A covered game must not start. OpenRiband enables this component once the game has been
        // opened, and StartRiband disables it again.
        launch->SetEnabled(false);
        icon->AddComponent<Button>();

        SceneObject* veil =
            Picture(rt, "WhiteBack", b, kVeilSize, {0, 0}, "Art/Menu/Riband/white_back", true);
        // The veil's click is wired below, when the ribbon exists. The band's own click is not
        // wired here because the ribbon adds it itself on its first frame; adding it here too
        // would call ButtonClick twice for one tap.
        auto* veilButton = veil->AddComponent<Button>();
        SceneObject* lock = Picture(rt, "Lock", b, kLockSize, kLockPosition, "Art/Menu/Riband/lock_2");
        Text* outer =
            Label(rt, "TextOutside", b, kOuterTextSize, kOuterTextPosition, kOuterFontSize, kTextOuterFree);

        SceneObject* band =
            Picture(rt, "Riband", b, kRibbonSize, kRibbonPosition, "Art/Menu/Riband/riband_2", true);
        auto* bandButton = band->AddComponent<Button>();
        // The box is 370x120, narrower and lower than the band by 90 and 50 units, to keep the
        // words off the ribbon's ends and folds.
        Text* inner = Label(rt, "TextInside", band, {kRibbonSize.x - 90, kRibbonSize.y - 50}, {0, 8},
                            kInnerFontSize, kTextFree);
        ParticleSystem* sparkle = Sparkles(rt, "Sparkles", band, 1, 6, 180, {0.2f, 0.6f}, {0.15f, 0.35f},
                                           "Art/Particles/sparkle", true);
        // Around the padlock, clear of the band's words.
        sparkle->object().GetComponent<RectTransform>()->SetAnchoredPosition(kSparklesAt);
        sparkle->object().SetActive(false);

        auto* r = band->AddComponent<RibandButton>();
        // No character is set yet, so there is nothing to draw. Enabling the ribbon runs its
        // drawing code, so the character and the game's index must be set before it is switched
        // on.
        r->SetEnabled(false);
        r->textOutside = outer;
        r->textInside = inner;
        r->gameButton = launch;
        r->myButton = bandButton;
        r->lockImage = lock->GetComponent<Image>();
        // Draw indexes both lists with the values of ribandstate, 0 and 2. The middle entry is
        // never read and only keeps the third one at index 2.
        r->locks = {"Art/Menu/Riband/lock_0", "", "Art/Menu/Riband/lock_2"};
        r->ribands = {"Art/Menu/Riband/riband_0", "", "Art/Menu/Riband/riband_2"};
        r->UnlockScreen = overlay;
        r->textColorFree = kTextOuterFree;
        r->textColorNotAvailable = kTextNotAvailable;
        r->myParticles = &sparkle->object();
        r->myWhiteBack = veil;
        r->myImage = band->GetComponent<Image>();
        // The whole covered button answers, not only the band.
        veilButton->onClick.AddPersistentListener(r, &RibandButton::ButtonClick);
        menu->gamesButtons.push_back(b);
    }

    SceneObject* logo = Picture(rt, "Logo", canvasObj, kLogoSize, kLogoPosition, "Art/Menu/logo");
    // Scale zero, a tilt and a disabled image form the logo's starting pose; the controller
    // receives the object and takes it from there.
    logo->transform().SetLocalScale(Vec3(0));
    logo->transform().SetLocalEulerAngles({0, 0, kLogoStartTurn});
    logo->GetComponent<Image>()->SetEnabled(false);
    menu->logo = logo;

    // Panels: settings behind the parents' gate, the parents' page, and the exit question.
    PanelSet panels = BuildPanels(rt, canvasObj);
    menu->popupSettings = panels.settings;
    menu->popup = panels.parents;
    menu->parentalControlMenu = panels.gate;
    // Last, because it needs both the screen rectangle from the panel set and the controller.
    menu->popupClose = BuildExitPanel(rt, canvasObj, panels.screen, menu);
}

}  // namespace
}  // namespace menus
