// "Cake": Razuza's birthday cake. One UI scene: a party room, the cake with four candles on the
// left, Razuza on the right. Layout in UI units of the 1920 x 1080 canvas, from its centre.
#include <string>

#include "core/audio/AudioPaths.h"
#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/effects/Animator.h"
#include "engine/physics/Shape2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "games/serving/cake/CakeManager.h"
#include "games/serving/cake/FireCake.h"
#include "play/kit/PlayKit.h"

namespace games::cake {
using namespace engine;

namespace {
// ---- layout (UI units) ----------------------------------------------------------------------
constexpr const char* kFolder = "Art/Razuza/Cake/";
constexpr Vec2 kBackdropSize{2400, 1080};  // wide enough for a 19.5:9 screen
constexpr Vec2 kCakeSize{720, 540};
constexpr Vec2 kCakePos{-250, -250};
constexpr int kCandles = 4;
constexpr Vec2 kCandleSize{70, 190};
constexpr float kCandleSpacing = 150;
constexpr float kCandleBase = 160;        // above the cake's centre: in the top layer of icing
constexpr Vec2 kFireTouchSize{140, 230};  // the touch target: a small finger's width and more
constexpr Vec2 kFlameSize{420, 560};      // drawn at 0.2 to 0.4 of this
constexpr float kFlameFoot = 0.07f;       // the flame's foot, as a fraction of its height
constexpr float kWickHeight = 12;
constexpr Vec2 kCharacterSize{500, 650};
constexpr Vec2 kCharacterPos{450, -150};
constexpr int kCanvasOrder = 0;

SceneObject* Ui(Runtime& rt, const std::string& name, SceneObject* parent, Vec2 size, Vec2 pos = {0, 0}) {
    SceneObject* o = ui::CreateUiObject(rt, name, parent, size);
    o->GetComponent<ui::RectTransform>()->SetAnchoredPosition(pos);
    return o;
}

ui::Image* Picture(SceneObject* o, const std::string& name) {
    auto* img = o->AddComponent<ui::Image>();
    img->SetSprite(std::string(kFolder) + name);
    img->raycastTarget = false;
    return img;
}
}  // namespace

TINYZOO_SCENE("Cake", SceneKind::Game) {
    Camera::CreateMain(rt);

    SceneObject* canvasObj = rt.CreateObject("Cake Canvas");
    canvasObj->AddComponent<ui::RectTransform>();
    canvasObj->AddComponent<ui::Canvas>()->sortingOrder = kCanvasOrder;

    Picture(Ui(rt, "Party Room", canvasObj, kBackdropSize), "background");

    SceneObject* managerObj = ui::CreateUiObject(rt, "CakeManager", canvasObj);
    auto* area = managerObj->GetComponent<ui::RectTransform>();
    area->SetAnchors({0, 0}, {1, 1});
    area->SetSizeDelta({0, 0});
    auto* manager = managerObj->AddComponent<CakeManager>();
    auto* loop = managerObj->AddComponent<SoundSource>();
    loop->clip = LoadSound(std::string(audiopaths::CakeBlowLoop));
    loop->SetLoop(true);
    manager->audioLoop = loop;

    SceneObject* cake = Ui(rt, "Cake", managerObj, kCakeSize, kCakePos);
    manager->cake = cake;
    // the candles stand on the cake's top, drawn over it (children after their parent)
    for (int k = 0; k < kCandles; ++k) {
        const float x = (k - (kCandles - 1) / 2.0f) * kCandleSpacing;
        SceneObject* candle =
            Ui(rt, "Candle" + std::to_string(k), cake, kCandleSize, {x, kCandleBase + kCandleSize.y / 2});
        Picture(candle, "candle_" + std::to_string(k));

        // the touch box stands on the wick and covers the tallest flame
        const float wick = kCandleSize.y / 2 + kWickHeight;
        SceneObject* fire = Ui(rt, "Fire", candle, kFireTouchSize, {0, wick + kFireTouchSize.y / 2});
        fire->AddComponent<BoxShape2D>()->size = kFireTouchSize;
        auto* flame = fire->AddComponent<FireCake>();
        SceneObject* flicker = Ui(rt, "Flicker", fire, {10, 10}, {0, -kFireTouchSize.y / 2});
        auto* anim = flicker->AddComponent<SpriteAnimator>();
        anim->SetController(std::string(kFolder) + "flame_flicker");
        flame->myAnimator = anim;
        SceneObject* scalable = Ui(rt, "FireScalable", flicker, kFlameSize);
        scalable->GetComponent<ui::RectTransform>()->SetPivot({0.5f, kFlameFoot});
        scalable->transform().SetLocalScale({0, 0, 1});
        Picture(scalable, "flame");
        flame->fireScalable = scalable;
        manager->fires.push_back(flame);
    }
    Picture(cake, "cake");

    SceneObject* character = Ui(rt, "Razuza", managerObj, kCharacterSize, kCharacterPos);
    auto* figure = Picture(character, "razuza_rest");
    auto* animator = character->AddComponent<SpriteAnimator>();
    Ref<ui::Image> figureRef(figure);
    animator->spriteTarget = [figureRef](const std::shared_ptr<Sprite>& s) {
        if (figureRef && s) figureRef->SetSprite(s);
    };
    animator->SetController(std::string(kFolder) + "razuza");
    manager->character = character;
    manager->characterAnimator = animator;

    play::PlayKit kit = play::AddPlayKit(rt, {});
    if (!kit.ok) return;
    manager->partyManager = kit.winManager;
}

}  // namespace games::cake
