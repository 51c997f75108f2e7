// "Clean": Pingu's bath time. A dirty animal stands at the world origin between a bucket of
// lather (left) and a metal pail (right), flies buzzing in four boxes around it. World units; the
// camera shows 10 units of height, so the 4:3 screen is 13.3 wide and the animal fits every shape.
#include <string>

#include "engine/audio/SoundSource.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/effects/SpriteMask.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Shape2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "games/serving/clean/CleanManager.h"
#include "games/serving/clean/Drawable.h"
#include "games/serving/clean/Fly.h"
#include "play/kit/PlayKit.h"
#include "play/screen/Backdrop.h"

namespace games::clean {
using namespace engine;

namespace {
// ---- layout (world units; the UI canvas is 1080 units tall over the camera's 10) ------------
constexpr const char* kFolder = "Art/Vaved/Clean/";
constexpr float kCameraSize = 5;
constexpr float kUiPerWorld = 108;
constexpr float kBackdropAspect = 2400.0f / 1090;  // the garden is drawn wide enough for 19.5:9
constexpr Vec3 kAnimalPos{0, -0.5f, 0};
constexpr Vec2 kAnimalSize{4.6f, 5.98f};  // the cast's figure box, 1000 x 1300
constexpr Vec2 kScrubSize{3.4f, 5.0f};    // the dirt's touch shape: the body, not the empty corners
constexpr int kDirtLayer = 8;
constexpr Vec3 kBucketPos{-4.9f, -3.0f, 0};
constexpr Vec2 kBucketSize{2.5f, 2.3f};
constexpr Vec2 kLatherSize{2.5f, 1.3f};
constexpr Vec3 kPailPos{4.9f, -3.1f, 0};
constexpr Vec2 kPailSize{2.3f, 2.1f};
constexpr float kBucketDropY = 8;     // the lather bucket falls from above the screen
constexpr Vec2 kShadowSize{300, 56};  // UI units
constexpr Vec2 kCursorSize{1.7f, 1.3f};
constexpr Vec2 kFlySize{0.75f, 0.6f};
struct FlyBox {
    Vec3 seedPos;  // its place on the first frame: the noise seeds
    float xMult, yMult;
};
// Four boxes round the animal at the origin: x from 0 to -xMult, y from 0 to yMult.
constexpr FlyBox kFlies[] = {
    {{-1.2f, 2.1f, -1}, 3.4f, 3.6f}, {{1.3f, 2.4f, -1}, -3.4f, 3.3f}, {{2.2f, -1.4f, -1}, -3.6f, -2.4f}};

SpriteRenderer* Sprite(Runtime& rt, const std::string& name, SceneObject* parent, const std::string& picture,
                       Vec2 size, int order) {
    SceneObject* o = rt.CreateObject(name, parent);
    auto* r = o->AddComponent<SpriteRenderer>();
    r->SetSprite(std::string(kFolder) + picture);
    r->size = size;
    r->sortingOrder = order;
    return r;
}

ui::Image* Shadow(Runtime& rt, SceneObject* canvas, Vec3 worldFoot) {
    SceneObject* o = ui::CreateUiObject(rt, "Shadow", canvas, kShadowSize);
    o->GetComponent<ui::RectTransform>()->SetAnchoredPosition(
        {worldFoot.x * kUiPerWorld, worldFoot.y * kUiPerWorld});
    auto* img = o->AddComponent<ui::Image>();
    img->SetSprite(std::string(kFolder) + "shadow");
    img->raycastTarget = false;
    img->color.a = 0;
    return img;
}
}  // namespace

TINYZOO_SCENE("Clean", SceneKind::Game) {
    auto* camera = Camera::CreateMain(rt, kCameraSize);
    SceneObject* backdrop = rt.CreateObject("Backdrop");
    backdrop->transform().SetPosition({0, 0, 5});
    play::AddBackdrop(*backdrop, std::string(kFolder) + "background", *camera, -40, kBackdropAspect);

    SceneObject* managerObj = rt.CreateObject("CleanManager");
    // the creation step picks the animal: wire everything before the builder returns
    auto* manager = managerObj->AddComponent<CleanManager>();
    manager->myAudio = managerObj->AddComponent<SoundSource>();

    // shadows: the animal's a sprite, the buckets' UI images on a canvas behind the world
    SpriteRenderer* animalShadow = Sprite(rt, "Animal Shadow", nullptr, "shadow", {3.6f, 0.7f}, -20);
    animalShadow->transform().SetPosition({0, kAnimalPos.y - kAnimalSize.y / 2 + 0.25f, 0});
    animalShadow->color.a = 0;
    manager->shadowCharacter = animalShadow;
    SceneObject* canvasObj = rt.CreateObject("Shadows Canvas");
    canvasObj->AddComponent<ui::RectTransform>();
    canvasObj->AddComponent<ui::Canvas>()->sortingOrder = -30;
    manager->shadowBucket = Shadow(rt, canvasObj, kBucketPos - Vec3{0, kBucketSize.y / 2 - 0.1f, 0});
    manager->shadowBalde = Shadow(rt, canvasObj, kPailPos - Vec3{0, kPailSize.y / 2 - 0.1f, 0});

    SpriteRenderer* animal = Sprite(rt, "Animal", nullptr, "clean_0", kAnimalSize, 0);
    animal->transform().SetPosition(kAnimalPos);
    manager->_character = animal;
    manager->_characterObject = &animal->object();
    SceneObject* maskObj = rt.CreateObject("Animal Mask", &animal->object());
    auto* mask = maskObj->AddComponent<SpriteMask>();
    mask->size = kAnimalSize;
    manager->_characterMask = mask;

    SpriteRenderer* dirt = Sprite(rt, "Dirt", &animal->object(), "dirt", kAnimalSize, 1);
    dirt->object().layer = kDirtLayer;
    dirt->object().AddComponent<BoxShape2D>()->size = kScrubSize;
    auto* eraser = dirt->object().AddComponent<Drawable>();  // before the mask: it copies the raw dirt
    eraser->Drawing_Layers = LayerBit(kDirtLayer);
    eraser->myManager = manager;
    dirt->object().AddComponent<MaskedSprite>()->masks.push_back(mask);
    manager->dirtyMask = dirt;

    SpriteRenderer* bucket = Sprite(rt, "Lather Bucket", nullptr, "bucket", kBucketSize, 2);
    bucket->transform().SetPosition(kBucketPos);
    SpriteRenderer* lather = Sprite(rt, "Lather", &bucket->object(), "lather", kLatherSize, 3);
    lather->pivot = {0.5f, 0.1f};
    lather->transform().SetLocalPosition({0, kBucketSize.y / 2 - 0.35f, 0});
    lather->transform().SetLocalScale({1, 0.2f, 1});
    manager->bucketObj = &bucket->object();
    manager->latherObj = &lather->object();
    SceneObject* drop = rt.CreateObject("Bucket Drop");
    drop->transform().SetPosition({kBucketPos.x, kBucketDropY, 0});
    manager->initialPos = drop;

    SpriteRenderer* pail = Sprite(rt, "Metal Pail", nullptr, "balde", kPailSize, 2);
    pail->transform().SetPosition(kPailPos);
    manager->baldeObj = &pail->object();

    for (const FlyBox& box : kFlies) {
        SpriteRenderer* fly = Sprite(rt, "Fly", nullptr, "fly", kFlySize, 20);
        fly->transform().SetPosition(box.seedPos);
        fly->color.a = 0;
        auto* f = fly->object().AddComponent<Fly>();
        f->xMult = box.xMult;
        f->yMult = box.yMult;
        f->character = &animal->object();
        manager->flies.push_back(f);
    }

    SpriteRenderer* sponge = Sprite(rt, "Sponge", nullptr, "sponge", kCursorSize, 30);
    sponge->object().SetActive(false);
    manager->cursor = &sponge->object();

    SceneObject* bubblesObj = rt.CreateObject("Bubbles");
    auto* bubbles = bubblesObj->AddComponent<ParticleSystem>();
    ParticleSettings b;
    b.playOnEnable = false;
    b.lifetime = {0.7f, 1.3f};
    b.speed = {0.6f, 1.4f};
    b.size = {0.2f, 0.45f};
    b.rate = 14;
    b.spread = 55;
    b.radius = 0.35f;
    b.gravity = {0, 0.4f, 0};
    b.colorOverLife = {{0, {1, 1, 1, 0.9f}}, {0.8f, {1, 1, 1, 0.7f}}, {1, {1, 1, 1, 0}}};
    b.sprite = std::string(kFolder) + "bubble";
    bubbles->ApplySettings(b);
    bubbles->sortingOrder = 29;
    manager->bubbles = bubbles;

    SceneObject* starsObj = rt.CreateObject("Stars", &animal->object());
    auto* stars = starsObj->AddComponent<ParticleSystem>();
    ParticleSettings s;
    s.loop = false;
    s.duration = 1.2f;
    s.rate = 0;
    s.bursts = {{0, 24}, {0.4f, 16}};
    s.lifetime = {0.8f, 1.4f};
    s.speed = {1.0f, 2.6f};
    s.size = {0.35f, 0.7f};
    s.spread = 180;
    s.radius = 2.2f;
    s.angularVelocity = {-120, 120};
    s.sizeOverLife = {{0, 0.4f}, {0.2f, 1}, {1, 0}};
    s.sprite = "Art/Particles/star";
    stars->ApplySettings(s);
    stars->sortingOrder = 25;
    starsObj->SetActive(false);
    manager->stars = stars;

    play::PlayKit kit = play::AddPlayKit(rt, {});
    if (!kit.ok) return;
    manager->winMan = kit.winManager;
}

}  // namespace games::clean
