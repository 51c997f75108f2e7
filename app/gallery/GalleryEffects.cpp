// The Gallery's effects: each piece shows one feature of engine/effects working.
#include "app/gallery/GalleryEffects.h"

#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/effects/Animator.h"
#include "engine/effects/ColorPass.h"
#include "engine/effects/LineRenderer.h"
#include "engine/effects/Mesh.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/effects/SpriteMask.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"

namespace app {
namespace {
using namespace engine;

// ---- layout (world units; the camera shows 10 units of height) -------------------------------
const Vec3 kCardAt{-7.4f, 0.2f, 0};
const Vec2 kCardSize{1.4f, 1.4f};
constexpr float kCardTurn = 60;  // degrees a second about Y
const Vec3 kWindowAt{-2.7f, 3.75f, 0};
constexpr float kWindowSize = 1.9f;
constexpr float kMaskSwap = 3;       // seconds between mask shapes
const Vec3 kBurstAt{1.7f, 0.6f, 0};  // by the UI panel's edge: the stars fly over it
constexpr float kBurstEvery = 2.5f;
const Vec3 kFrogAt{-1.5f, -4.3f, 0};
constexpr float kFrogScale = 0.4f;
constexpr float kLinePointEvery = 0.6f;
constexpr float kPassPeriod = 8;  // the colour pass is on for the second half of each period

// Turns its object about Y at a steady rate.
class TurnY final : public Cloneable<TurnY> {
  public:
    float degreesPerSecond = kCardTurn;

  protected:
    void OnFrame() override {
        angle_ = std::fmod(angle_ + degreesPerSecond * Time::deltaTime(), 360.0f);
        transform().SetLocalEulerAngles({0, angle_, 0});
    }

  private:
    float angle_ = 0;
};

// Swaps its mask's shape now and then (the masked picture follows).
class MaskSwapper final : public Cloneable<MaskSwapper> {
  public:
    std::vector<std::string> shapes;

  protected:
    void OnFrame() override {
        const int i = static_cast<int>(Time::time() / kMaskSwap) % static_cast<int>(shapes.size());
        if (i == shown_) return;
        shown_ = i;
        object().GetComponent<SpriteMask>()->SetSprite(shapes[static_cast<size_t>(i)]);
    }

  private:
    int shown_ = -1;
};

// Draws a line through the row of stars one point at a time, then starts over.
class LineGrower final : public Cloneable<LineGrower> {
  public:
    std::vector<Vec3> points;

  protected:
    void OnFrame() override {
        auto* line = object().GetComponent<LineRenderer>();
        const int n =
            1 + static_cast<int>(Time::time() / kLinePointEvery) % static_cast<int>(points.size() + 2);
        const int count = std::min(n, static_cast<int>(points.size()));
        if (count == line->positionCount()) return;
        line->SetPositionCount(count);  // grown points start on the last one
        line->SetPosition(count - 1, points[static_cast<size_t>(count - 1)]);
    }
};

// Plays its particle system again and again.
class Replay final : public Cloneable<Replay> {
  protected:
    void OnFrame() override {
        next_ -= Time::deltaTime();
        if (next_ > 0) return;
        next_ += kBurstEvery;
        object().GetComponent<ParticleSystem>()->Play();
    }

  private:
    float next_ = 0.5f;
};

// Switches the camera's colour pass on for the second half of every period.
class PassToggle final : public Cloneable<PassToggle> {
  protected:
    void OnFrame() override {
        auto* pass = object().GetComponent<ColorPass>();
        const bool on = std::fmod(Time::time(), kPassPeriod) >= kPassPeriod / 2;
        pass->imageEffect.get()->SetFloat("_Value", on ? 1.0f : 0.0f);
    }
};

void Card(Runtime& rt) {
    SceneObject* o = rt.CreateObject("Turning card");
    o->transform().SetPosition(kCardAt);
    auto* r = o->AddComponent<MeshRenderer>();
    r->mesh = Mesh::Card(kCardSize);
    r->cullBackFaces = true;
    r->SetMaterial(0, "Art/Icons/Games/memotest");
    r->SetMaterial(1, "Art/Menu/game_button");
    r->sortingOrder = 2;
    o->AddComponent<TurnY>();
}

void MaskedWindow(Runtime& rt) {
    SceneObject* pic = rt.CreateObject("Masked picture");
    pic->transform().SetPosition(kWindowAt);
    auto* r = pic->AddComponent<SpriteRenderer>();
    r->SetSprite("Art/Menu/background");
    r->size = {kWindowSize * 3.55f, kWindowSize};  // the drawing is 3840 x 1080
    r->sortingOrder = -2;
    pic->AddComponent<MaskedSprite>()->maxRaster = 768;
    SceneObject* m = rt.CreateObject("Picture mask");
    m->transform().SetPosition(kWindowAt);
    auto* mask = m->AddComponent<SpriteMask>();
    mask->size = {kWindowSize, kWindowSize};
    m->AddComponent<MaskSwapper>()->shapes = {"Art/Gallery/star", "Art/Gallery/balloon", "Art/Gallery/sun"};
}

void StarLine(Runtime& rt) {
    SceneObject* o = rt.CreateObject("Star line");
    auto* line = o->AddComponent<LineRenderer>();
    line->SetWidth(0.14f, 0.07f);
    line->startColor = Color::FromHex("#ff9f1c");
    line->endColor = Color::FromHex("#ffd447");
    line->sortingOrder = -1;  // behind the stars
    auto* grow = o->AddComponent<LineGrower>();
    for (int i = 0; i < 5; ++i)  // the Gallery's row of stars, each a step farther away
        grow->points.push_back({-4.0f + 2.0f * i, 1.6f + (i % 2 ? 0.35f : -0.2f), 0.5f * i});
}

void Burst(Runtime& rt) {
    SceneObject* o = rt.CreateObject("Star burst");
    o->transform().SetPosition(kBurstAt);
    auto* ps = o->AddComponent<ParticleSystem>();
    ParticleSettings s;
    s.playOnEnable = false;
    s.loop = false;
    s.duration = 0.2f;
    s.rate = 0;
    s.bursts = {{0, 26}};
    s.lifetime = {0.9f, 1.5f};
    s.speed = {2.0f, 4.2f};
    s.spread = 180;
    s.size = {0.25f, 0.5f};
    s.angularVelocity = {-270, 270};
    s.gravity = {0, -5, 0};
    s.colorOverLife = {{0, Color::White()}, {0.7f, Color::White()}, {1, Color::White().WithAlpha(0)}};
    s.sizeOverLife = {{0, 0.6f}, {0.2f, 1}, {1, 0.7f}};
    s.sprite = "Art/Particles/star";
    ps->ApplySettings(s);
    ps->sortingOrder = 40;  // over everything else of the Gallery, the UI panel (30) included
    o->AddComponent<Replay>();
}

void Frog(Runtime& rt) {
    SceneObject* o = rt.CreateObject("Dozi");
    o->transform().SetPosition(kFrogAt);
    o->transform().SetLocalScale({kFrogScale, kFrogScale, 1});
    auto* r = o->AddComponent<SpriteRenderer>();
    r->SetSprite("Art/Dozi/menu_figure");
    r->pivot = {0.5f, 0.04f};  // feet on the ground, as the rest of the cast
    r->sortingOrder = 3;
    o->AddComponent<SpriteAnimator>()->SetController("Art/Dozi/idle.anim");
}

void Pass(Camera* camera) {
    auto* pass = camera->object().AddComponent<ColorPass>();
    auto m = std::make_shared<Material>();
    m->name = "dusk";
    m->gradient = {Color::FromHex("#241a4a"), Color::FromHex("#7b4fa0"), Color::FromHex("#f08a7a"),
                   Color::FromHex("#ffe9b0")};
    pass->imageEffect.Set(m);
    camera->object().AddComponent<PassToggle>();
}

}  // namespace

void BuildGalleryEffects(Runtime& rt, Camera* camera) {
    MaskedWindow(rt);
    StarLine(rt);
    Card(rt);
    Burst(rt);
    Frog(rt);
    if (camera) Pass(camera);
}

}  // namespace app
