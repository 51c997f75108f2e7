/*
 * Assembles the settings button, the gate and two panels under one canvas and wires them together,
 * so a caller needs only the returned PanelSet. Small helpers make each text, title, picture and
 * dimmer; BuildPanels then follows the route a parent takes. The gate's right answer shows the
 * settings, whose parents button swaps in the information page, and closing that page leads back.
 * Links that point to a later panel are made once that panel exists, so the order of the sections
 * matters. All panels measure against the same full-screen rectangle.
 */
#include "menus/buttons/PanelsBuilder.h"

#include <algorithm>
#include <string>

#include "core/audio/AudioPaths.h"
#include "engine/audio/SoundClip.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "menus/buttons/ButtonBase.h"
#include "menus/buttons/LanguageButton.h"
#include "menus/buttons/LocalizedText.h"
#include "menus/buttons/PanelSwapButton.h"
#include "menus/buttons/ParentControlMenu.h"
#include "menus/buttons/PopupMenu.h"
#include "menus/buttons/PopupSettings.h"
#include "menus/buttons/SoundButton.h"

namespace menus {
using engine::Color;
using engine::Runtime;
using engine::SceneObject;
using engine::Vec2;
using namespace engine::ui;

namespace {
// ---- layout, UI units of the 1080-high canvas ------------------------------------------------
constexpr Vec2 kSettingsButtonSize{180, 180};
constexpr Vec2 kSettingsButtonFromTopRight{-130, -130};

constexpr Vec2 kSettingsPanelSize{1000, 690};
constexpr Vec2 kSettingsPanelAt{0, -10};
constexpr float kSettingsTitleY = 278;
constexpr float kSettingsRowY = 30;
constexpr float kSettingsRowStep = 300;
constexpr float kSettingsLabelY = -115;
constexpr float kVersionY = -270;
constexpr Vec2 kRoundButtonSize{180, 180};
constexpr Vec2 kCloseSize{130, 130};
constexpr Vec2 kSettingsCloseAt{440, 290};

constexpr Vec2 kGatePanelSize{780, 900};
constexpr Vec2 kGatePanelAt{0, -10};
constexpr float kGateTitleY = 385;
constexpr Vec2 kGateDisplaySize{640, 130};
constexpr float kGateDisplayY = 250;
constexpr Vec2 kKeySize{136, 136};
// A key is 136 wide, which leaves 10 units between keys, both across and down.
constexpr float kKeyStep = 146;
// The top row's upper edge is at 168 and the display's lower edge at 185; the fourth row, 3 x 146
// lower at -338, ends at -406, inside the panel's bottom edge at -450.
constexpr float kKeyTopRowY = 100;
constexpr Vec2 kGateCloseAt{355, 400};
constexpr Vec2 kOwlSize{420, 336};
constexpr Vec2 kOwlFromBottomLeft{240, 150};  // kept in view on every screen shape

constexpr Vec2 kParentsPanelSize{1300, 900};
constexpr Vec2 kParentsPanelAt{0, -10};
constexpr float kParentsTitleY = 368;
constexpr Vec2 kParentsBodySize{1160, 470};
constexpr float kParentsBodyY = -15;
constexpr Vec2 kParentsCreditsSize{1160, 150};
// The body box runs from 220 down to -250 and the credits box from -255 to -405, so making either
// taller means moving the other.
constexpr float kParentsCreditsY = -330;
constexpr Vec2 kParentsCloseAt{590, 400};

const Color kInk = Color::FromHex("#3a2d4a");
const Color kSoftInk = Color::FromHex("#7a6f8a");
const Color kDimmer{0.13f, 0.11f, 0.22f, 0};

RectTransform* Rect(SceneObject* o) {
    return o->GetComponent<RectTransform>();
}

SceneObject* Place(SceneObject* o, Vec2 at) {
    Rect(o)->SetAnchoredPosition(at);
    return o;
}

Text* MakeText(Runtime& rt, const char* name, SceneObject* parent, Vec2 size, Vec2 at, int fontSize,
               Color color, TextAnchor align = TextAnchor::MiddleCenter) {
    SceneObject* o = Place(CreateUiObject(rt, name, parent, size), at);
    auto* t = o->AddComponent<Text>();
    t->fontSize = fontSize;
    t->color = color;
    t->alignment = align;
    t->raycastTarget = false;
    // Translations differ in length: a label shrinks to its box rather than spill out of it.
    t->bestFit = true;
    // The floor is three fifths of the size in whole numbers, but at least 18: 64 gives 38, while
    // 28 would give 16 and gets 18. It stays as set here when LocalizedText later picks a larger
    // Chinese size.
    t->minFontSize = std::max(18, fontSize * 3 / 5);
    return t;
}

// A null key adds no LocalizedText, which leaves the words to whoever holds the returned text; the
// settings title is made so.
Text* MakeTitle(Runtime& rt, const char* name, SceneObject* parent, Vec2 size, Vec2 at, const char* key) {
    Text* t = MakeText(rt, name, parent, size, at, 64, Color::White());
    auto* s = t->object().AddComponent<Shadow>();
    s->effectColor = Color{0.1f, 0.1f, 0.25f, 0.45f};
    s->effectDistance = {3, -4};
    // Setting the key after adding the component is in time, since LocalizedText first reads it
    // when it draws on its first frame.
    if (key) t->object().AddComponent<LocalizedText>()->key = key;
    return t;
}

Image* MakeImage(Runtime& rt, const char* name, SceneObject* parent, const char* sprite, Vec2 size, Vec2 at) {
    SceneObject* o = Place(CreateUiObject(rt, name, parent, size), at);
    auto* img = o->AddComponent<Image>();
    if (sprite) img->SetSprite(sprite);
    return img;
}

// A full-screen dimmer, off until its panel shows; it takes the touches meant for what lies behind.
Image* MakeDimmer(Runtime& rt, const char* name, SceneObject* canvas) {
    SceneObject* o = CreateUiObject(rt, name, canvas);
    Rect(o)->SetAnchors({0, 0}, {1, 1});
    Rect(o)->SetSizeDelta({0, 0});
    auto* img = o->AddComponent<Image>();
    img->color = kDimmer;
    img->blocksTouches = true;  // nor may the game or menu under it be dragged or tapped
    img->SetEnabled(false);
    return img;
}

// Whatever is parented to the returned object travels with the panel as it slides. Dimmers and the
// gate's character are made on the canvas instead, so that they do not move along with it.
SceneObject* MakePanelBody(Runtime& rt, const char* name, SceneObject* canvas, const char* art, Vec2 size,
                           Vec2 at) {
    Image* body = MakeImage(rt, name, canvas, art, size, at);
    return &body->object();
}
}  // namespace

SceneObject* MakeCanvas(Runtime& rt, const char* name) {
    SceneObject* o = rt.CreateObject(name);
    o->AddComponent<RectTransform>();
    o->AddComponent<Canvas>();
    return o;
}

// Nothing here sets a sorting order. Each dimmer is created after the settings button and before
// its own panel, an order to keep, as it has to cover the one and lie under the other. The
// returned set holds plain pointers and owns nothing: they last only as long as the objects in the
// scene.
PanelSet BuildPanels(Runtime& rt, SceneObject* canvas) {
    PanelSet set;
    set.canvas = canvas;
    SceneObject* screen = CreateUiObject(rt, "Screen", canvas);
    Rect(screen)->SetAnchors({0, 0}, {1, 1});
    Rect(screen)->SetSizeDelta({0, 0});
    set.screen = Rect(screen);

    // The settings button, top right.
    auto* settingsButton = MakeButton<ButtonBase>(rt, "SettingsButton", canvas, "Art/Buttons/settings",
                                                  kSettingsButtonSize, kSettingsButtonFromTopRight);
    // The offset of -130, -130 has to count from the top right corner, so it is applied again
    // after the anchors move there; the button then keeps its distance from the corner at every
    // canvas width.
    Rect(&settingsButton->object())->SetAnchors({1, 1}, {1, 1});
    Rect(&settingsButton->object())->SetAnchoredPosition(kSettingsButtonFromTopRight);
    set.settingsButton = settingsButton->object().GetComponent<Button>();

    // ---- the gate --------------------------------------------------------------------------
    Image* gateDimmer = MakeDimmer(rt, "GateBackground", canvas);
    Image* owl = MakeImage(rt, "GateCharacter", canvas, "Art/Panels/Gate/character", kOwlSize, {0, 0});
    // The character belongs to the canvas, not the panel, because the gate gives it a shown and a
    // hidden place of its own. The position {0, 0} it was made with is replaced once the anchors
    // sit in the bottom left corner.
    Rect(&owl->object())->SetAnchors({0, 0}, {0, 0});
    Rect(&owl->object())->SetAnchoredPosition(kOwlFromBottomLeft);
    owl->raycastTarget = false;
    SceneObject* gatePanel =
        MakePanelBody(rt, "ParentControlMenu", canvas, "Art/Panels/panel_gate", kGatePanelSize, kGatePanelAt);
    MakeTitle(rt, "Title", gatePanel, {640, 100}, {0, kGateTitleY}, "parent_gate_title");
    MakeImage(rt, "Display", gatePanel, "Art/Panels/Gate/display", kGateDisplaySize, {0, kGateDisplayY})
        ->raycastTarget = false;
    // The right-aligned problem and the left-aligned answer meet in the middle: the first box ends
    // at x = 15 and the second starts at 25, so typed digits grow to the right without moving the
    // problem.
    Text* problem = MakeText(rt, "Problem", gatePanel, {330, kGateDisplaySize.y}, {-150, kGateDisplayY}, 76,
                             kInk, TextAnchor::MiddleRight);
    Text* typed = MakeText(rt, "Result", gatePanel, {270, kGateDisplaySize.y}, {160, kGateDisplayY}, 76, kInk,
                           TextAnchor::MiddleLeft);
    auto* gate = gatePanel->AddComponent<ParentControlMenu>();
    gate->sizeBack = set.screen;
    gate->background = gateDimmer;
    gate->problemText = problem;
    gate->_resultText = typed;
    gate->character = Rect(&owl->object());
    // Keys 1 to 9 in rows of three from the top, then 0 and the confirm key.
    for (int d = 0; d <= 9; ++d) {
        // Digit 1 takes slot 0 and 9 slot 8, while 0 takes slot 10, the middle of the fourth row.
        // Digit 5 is slot 4, column 1 and row 1, so it lands at x = 0, y = 100 - 146 = -46.
        const int slot = d == 0 ? 10 : d - 1;
        const Vec2 at{(static_cast<float>(slot % 3) - 1) * kKeyStep,
                      kKeyTopRowY - static_cast<float>(slot / 3) * kKeyStep};
        const std::string name = "Key " + std::to_string(d);
        const std::string art = "Art/Panels/Gate/key_" + std::to_string(d);
        auto* key = MakeButton<ButtonBase>(rt, name.c_str(), gatePanel, art.c_str(), kKeySize, at);
        key->object().GetComponent<Button>()->onClick.AddPersistentListener(gate,
                                                                            &ParentControlMenu::SetResult, d);
    }
    // This is slot 11 by the same reckoning, x = 146 and y = -338, right of the 0; slot 9, at the
    // left end of the row, stays empty.
    auto* confirm = MakeButton<ButtonBase>(rt, "Confirm", gatePanel, "Art/Buttons/confirm", kKeySize,
                                           {kKeyStep, kKeyTopRowY - 3 * kKeyStep});
    confirm->object().GetComponent<Button>()->onClick.AddPersistentListener(gate,
                                                                            &ParentControlMenu::CheckResult);
    auto* gateClose =
        MakeButton<ButtonBase>(rt, "Close", gatePanel, "Art/Buttons/close", kCloseSize, kGateCloseAt);
    gateClose->object().GetComponent<Button>()->onClick.AddPersistentListener(gate,
                                                                              &ParentControlMenu::HideMenu);
    gate->CloseButton = &gateClose->object();
    set.gate = gate;
    set.settingsButton->onClick.AddPersistentListener(gate, &ParentControlMenu::ShowMenu);

    // ---- the settings panel ----------------------------------------------------------------
    Image* settingsDimmer = MakeDimmer(rt, "SettingsBackground", canvas);
    SceneObject* settingsPanel = MakePanelBody(rt, "PopupSettings", canvas, "Art/Panels/panel_settings",
                                               kSettingsPanelSize, kSettingsPanelAt);
    Text* title = MakeTitle(rt, "Title", settingsPanel, {700, 110}, {0, kSettingsTitleY}, nullptr);
    Text* version = MakeText(rt, "Version", settingsPanel, {600, 60}, {0, kVersionY}, 32, kSoftInk);

    auto* sound = MakeButton<SoundButton>(rt, "SoundButton", settingsPanel, "Art/Buttons/sound_on",
                                          kRoundButtonSize, {-kSettingsRowStep, kSettingsRowY});
    sound->buttonOn = engine::Resources::Load<engine::Sprite>("Art/Buttons/sound_on");
    sound->buttonOff = engine::Resources::Load<engine::Sprite>("Art/Buttons/sound_off");
    auto* soundLabel =
        MakeText(rt, "SoundLabel", settingsPanel, {290, 80}, {-kSettingsRowStep, kSettingsLabelY}, 40, kInk)
            ->object()
            .AddComponent<LocalizedText>();
    soundLabel->key = "sound_button";
    soundLabel->chineseFontSize = 46;

    auto* language = MakeButton<LanguageButton>(rt, "LanguageButton", settingsPanel, "Art/Buttons/language",
                                                kRoundButtonSize, {0, kSettingsRowY});
    // LanguageButton fills this text itself, so it has no LocalizedText, which would write a
    // string of its own into it.
    language->textLanguage =
        MakeText(rt, "LanguageName", settingsPanel, {290, 80}, {0, kSettingsLabelY}, 44, kInk);

    auto* parentsButton =
        MakeButton<PanelSwapButton>(rt, "ParentsButton", settingsPanel, "Art/Buttons/parents",
                                    kRoundButtonSize, {kSettingsRowStep, kSettingsRowY});
    auto* parentsLabel =
        MakeText(rt, "ParentsLabel", settingsPanel, {290, 80}, {kSettingsRowStep, kSettingsLabelY}, 40, kInk)
            ->object()
            .AddComponent<LocalizedText>();
    parentsLabel->key = "parents_button";
    parentsLabel->chineseFontSize = 46;

    auto* settings = settingsPanel->AddComponent<PopupSettings>();
    settings->sizeBack = set.screen;
    settings->background = settingsDimmer;
    settings->myText = {title, version};
    auto* settingsClose =
        MakeButton<ButtonBase>(rt, "Close", settingsPanel, "Art/Buttons/close", kCloseSize, kSettingsCloseAt);
    // The true asks for a full close, the one that gives the menu back, where PanelSwapButton
    // passes false. The cast names the class that HideMenu belongs to.
    settingsClose->object().GetComponent<Button>()->onClick.AddPersistentListener(
        static_cast<PopupMenu*>(settings), &PopupMenu::HideMenu, true);
    set.settings = settings;
    // The Ref is tested when the answer comes, so an answer after the panel is gone opens nothing.
    gate->OnRightAnswer.Add([settings = engine::Ref<PopupSettings>(settings)] {
        if (settings) settings->ShowMenu();
    });

    // ---- the general panel: the parents' information page ----------------------------------
    Image* parentsDimmer = MakeDimmer(rt, "ParentsBackground", canvas);
    SceneObject* parentsPanel = MakePanelBody(rt, "PopupParents", canvas, "Art/Panels/panel_settings",
                                              kParentsPanelSize, kParentsPanelAt);
    Text* parentsTitle =
        MakeTitle(rt, "Title", parentsPanel, {1000, 110}, {0, kParentsTitleY}, "parents_info_title");
    Text* body = MakeText(rt, "Body", parentsPanel, kParentsBodySize, {0, kParentsBodyY}, 32, kInk,
                          TextAnchor::UpperLeft);
    auto* bodyText = body->object().AddComponent<LocalizedText>();
    bodyText->key = "parents_info_body";
    bodyText->chineseFontSize = 40;
    MakeText(rt, "Credits", parentsPanel, kParentsCreditsSize, {0, kParentsCreditsY}, 28, kSoftInk)
        ->object()
        .AddComponent<LocalizedText>()
        ->key = "parents_info_credits";
    auto* parents = parentsPanel->AddComponent<PopupMenu>();
    parents->sizeBack = set.screen;
    parents->background = parentsDimmer;
    parents->myText = {parentsTitle, body};
    auto* parentsClose =
        MakeButton<ButtonBase>(rt, "Close", parentsPanel, "Art/Buttons/close", kCloseSize, kParentsCloseAt);
    // With backTo set below, closing this page brings the settings up again instead of freeing the
    // menu.
    parentsClose->object().GetComponent<Button>()->onClick.AddPersistentListener(parents,
                                                                                 &PopupMenu::HideMenu, true);
    set.parents = parents;
    // Closing the parents' page goes back to the settings it was opened from.
    parents->backTo = static_cast<PopupMenu*>(settings);

    // Until both ends are set, a press on the button swaps nothing.
    parentsButton->from = static_cast<PopupMenu*>(settings);
    parentsButton->to = parents;
    return set;
}

}  // namespace menus
