// The "Intro" scene: the first scene of the program.
#include "engine/audio/SoundSource.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "menus/intro/LogoScreen.h"

namespace menus {
namespace {
using namespace engine;
using namespace engine::ui;

// Layout in UI units of the 1080-tall canvas, centre origin.
constexpr int kCanvasOrder = 100;  // over the menu that loads under it
constexpr Vec2 kLogoSize{520, 520};
constexpr Vec2 kCardSize{1240, 620};
constexpr float kCardY = -40;
// Between the title and the crest of the moving wave.
constexpr Vec2 kTextSize{1100, 250};
// The box spans y 47 to -203, which leaves 14 units under the title, whose bottom edge is at 175 -
// 114 = 61.
constexpr float kTextY = -78;
constexpr int kTextFont = 46, kTextMinFont = 32;
constexpr Vec2 kTitleSize{600, 228};
constexpr float kTitleY = 175;
constexpr Vec2 kVavedSize{300, 390};
constexpr Vec2 kVavedAt{-720, -150};  // its top edge: it hangs from here when in place
constexpr Vec2 kMonoSize{290, 500};
constexpr Vec2 kMonoAt{640, 40};  // its left edge
constexpr Vec2 kDireraSize{220, 440};
constexpr Vec2 kDireraAt{-560, 30};  // its bottom edge
constexpr Vec2 kButtonSize{420, 138};
constexpr float kButtonY = -430;
constexpr int kButtonFont = 52;
constexpr float kDotsY = -300;
constexpr float kDotGap = 70;
constexpr float kDotSize = 40;
constexpr Vec2 kWaveSize{2400, 300};
constexpr Vec2 kWave2Size{2400, 420};
constexpr float kTriangleHeight = 240;

// The position places the pivot, not always the centre: with pivot {0.5, 1} it is the middle of
// the top edge, with {0, 0.5} the middle of the left edge.
SceneObject* Ui(Runtime& rt, const std::string& name, SceneObject* parent, Vec2 size, Vec2 at = {0, 0},
                Vec2 pivot = {0.5f, 0.5f}) {
    SceneObject* o = rt.CreateObject(name, parent);
    auto* r = o->AddComponent<RectTransform>();
    r->SetSizeDelta(size);
    r->SetPivot(pivot);
    r->SetAnchoredPosition(at);
    return o;
}

// Pictures take no raycasts, so they can't catch a tap meant for the start button. Alpha 0 is for
// images that LogoScreen fades in later.
Image* Picture(SceneObject* o, const std::string& path, float alpha = 1) {
    auto* img = o->AddComponent<Image>();
    img->SetSprite(path);
    img->color.a = alpha;
    img->raycastTarget = false;
    return img;
}

// Anchors on the parent's corners with a zero size delta give the object its parent's exact size.
// This replaces the size and position passed to Ui, which is why callers pass zeros there.
void Stretch(SceneObject* o) {
    auto* r = o->GetComponent<RectTransform>();
    r->SetAnchors({0, 0}, {1, 1});
    r->SetSizeDelta({0, 0});
    r->SetAnchoredPosition({0, 0});
}
}  // namespace

// Builds the object tree and hands LogoScreen its references. Objects that slide in are placed
// where they come to rest, or get a marker for it; those that pop up start inactive at scale 0.
TINYZOO_SCENE("Intro", engine::SceneKind::Menu) {
    auto* cam = Camera::CreateMain(rt);
    cam->background = {1.0f, 0.97f, 0.90f, 1};

    SceneObject* canvasObj = rt.CreateObject("Intro Canvas");
    canvasObj->AddComponent<RectTransform>();
    auto* canvas = canvasObj->AddComponent<Canvas>();
    canvas->sortingOrder = kCanvasOrder;

    SceneObject* panel = Ui(rt, "Intro Panel", canvasObj, {0, 0});
    Stretch(panel);
    Picture(panel, "Art/Intro/background");
    // The component sits on the panel because the final wipe moves its own transform, and
    // everything under the panel goes along. The canvas is passed separately: it is the root that
    // outlives the scene load and is destroyed at the end.
    auto* screen = panel->AddComponent<LogoScreen>();
    screen->audioSource = panel->AddComponent<SoundSource>();
    screen->canvas = canvasObj;

    // The wave hangs under the panel's bottom edge and is carried up with it.
    SceneObject* wave = Ui(rt, "Wave", panel, kWaveSize, {0, 0}, {0.5f, 1});
    wave->GetComponent<RectTransform>()->SetAnchors({0.5f, 0}, {0.5f, 0});
    Picture(wave, "Art/Intro/wave");
    // The wipe slides the wave 6000 units sideways: copies on its left keep the train unbroken, so
    // the menu never shows through a gap beside it.
    for (int k = 1; k <= 3; ++k)
        Picture(
            Ui(rt, "Wave " + std::to_string(k), wave, kWaveSize, {-kWaveSize.x * static_cast<float>(k), 0}),
            "Art/Intro/wave");
    // The copies are children of the first wave, so moving that one moves the train. Their centres
    // are at -2400, -4800 and -7200, so the left end starts at -8400 and is at -2400 after the
    // full slide, still past the -960 edge of a 1920-wide canvas.
    screen->wave = wave;

    SceneObject* back = Ui(rt, "Info Back", panel, {0, 0});
    Stretch(back);
    screen->infoBack = Picture(back, "Art/Intro/info_back", 0);

    SceneObject* triangle = Ui(rt, "Triangle", panel, {0, kTriangleHeight}, {0, 0}, {0.5f, 1});
    triangle->GetComponent<RectTransform>()->SetAnchors({0, 1}, {1, 1});
    // With anchors across the whole top edge, the width here is added to the parent's: 0 means
    // full width.
    triangle->GetComponent<RectTransform>()->SetSizeDelta({0, kTriangleHeight});
    Picture(triangle, "Art/Intro/triangle");
    triangle->SetActive(false);
    screen->triangle = triangle;

    // An object without a picture that only marks where the second wave stops: centre at -540 +
    // 210 - 60 = -390, so its lower 60 units stay below the canvas. The wave itself starts at
    // -960, with its top edge at -750, out of sight.
    SceneObject* waveEnd = Ui(rt, "Wave Final Pos", panel, {10, 10}, {0, -540 + kWave2Size.y * 0.5f - 60});
    waveEnd->GetComponent<RectTransform>()->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    SceneObject* wave2 = Ui(rt, "Wave 2", panel, kWave2Size, {0, -540 - kWave2Size.y});
    Picture(wave2, "Art/Intro/wave2");
    screen->wave2 = wave2;
    screen->wavefinalPos = waveEnd;

    SceneObject* logo = Ui(rt, "Logo", panel, kLogoSize);
    screen->logo = Picture(logo, "Art/Intro/logo", 0);

    SceneObject* title = Ui(rt, "Title Logo", panel, kTitleSize, {0, kTitleY});
    Picture(title, "Art/Menu/logo");
    title->transform().SetLocalScale({0, 0, 1});
    title->SetActive(false);
    screen->queltoLogo = title;

    SceneObject* textObj = Ui(rt, "Info Text", panel, kTextSize, {0, kTextY});
    auto* infoText = textObj->AddComponent<Text>();
    infoText->fontSize = kTextFont;
    infoText->color = {0.30f, 0.22f, 0.35f, 0};
    infoText->raycastTarget = false;
    infoText->bestFit = true;
    infoText->minFontSize = kTextMinFont;
    screen->infoText = infoText;
    (void)kCardSize;
    (void)kCardY;

    // Each figure's pivot lies on the edge that enters the screen first. Putting that pivot on the
    // matching canvas edge therefore hides the whole figure, whatever its size.
    SceneObject* vaved = Ui(rt, "vaved", panel, kVavedSize, kVavedAt, {0.5f, 1});
    Picture(vaved, "Art/Intro/vaved");
    SceneObject* mono = Ui(rt, "mono", panel, kMonoSize, kMonoAt, {0, 0.5f});
    Picture(mono, "Art/Intro/mono");
    SceneObject* direra = Ui(rt, "direra", panel, kDireraSize, kDireraAt, {0.5f, 0});
    Picture(direra, "Art/Intro/direra");
    screen->vaved = vaved;
    screen->mono = mono;
    screen->direra = direra;

    screen->indexActive = Resources::Load<Sprite>("Art/Intro/dot_active");
    screen->indexDeactive = Resources::Load<Sprite>("Art/Intro/dot_inactive");
    for (int i = 0; i < 3; ++i) {
        // The dots stand at x -70, 0 and 70, one for each page. The first has the active sprite
        // because the page index starts at 0, and they stay disabled until the title has popped
        // up.
        SceneObject* dot =
            Ui(rt, "Dot " + std::to_string(i), panel, {kDotSize, kDotSize}, {(i - 1) * kDotGap, kDotsY});
        auto* img = Picture(dot, i == 0 ? "Art/Intro/dot_active" : "Art/Intro/dot_inactive");
        img->SetEnabled(false);
        screen->indexImage.emplace_back(img);
    }

    SceneObject* button = Ui(rt, "Start Button", panel, kButtonSize, {0, kButtonY});
    // Built without Picture, since this image has to receive the taps.
    auto* buttonImage = button->AddComponent<Image>();
    buttonImage->SetSprite("Art/Buttons/button_plain");
    auto* btn = button->AddComponent<Button>();
    btn->onClick.AddPersistentListener(screen, &LogoScreen::StartGame);
    SceneObject* label = Ui(rt, "Label", button, {0, 0});
    Stretch(label);
    auto* buttonText = label->AddComponent<Text>();
    buttonText->fontSize = kButtonFont;
    buttonText->color = Color::White();
    buttonText->raycastTarget = false;
    buttonText->bestFit = true;
    // Integer arithmetic: 52 * 3 / 5 gives 31.
    buttonText->minFontSize = kButtonFont * 3 / 5;
    screen->buttonText = buttonText;
    button->transform().SetLocalScale({0, 0, 1});
    button->SetActive(false);
    screen->button = button;
}

}  // namespace menus
