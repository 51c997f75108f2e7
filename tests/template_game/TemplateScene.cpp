// "TemplateGame": three bubbles in a row, world units, camera of half-height 5.
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Shape2D.h"
#include "engine/render/Camera.h"
#include "play/kit/PlayKit.h"
#include "play/screen/Backdrop.h"
#include "tests/template_game/TemplateManager.h"

namespace tests::template_game {
using namespace engine;

namespace {
constexpr float kCameraSize = 5;
constexpr int kBubbles = 3;
constexpr float kBubbleSize = 2;  // world units: 216 UI units on a 1080-tall screen
constexpr float kGap = 3;
}  // namespace

TINYZOO_SCENE("TemplateGame", SceneKind::Game) {
    auto* camera = Camera::CreateMain(rt, kCameraSize);
    // Borrowed art: the template ships none of its own.
    play::AddBackdrop(*rt.CreateObject("Background"), "Art/Vaved/Jigsaw/background", *camera);

    play::PlayKit kit = play::AddPlayKit(rt, {});
    if (!kit.ok) return;

    auto* manager = rt.CreateObject("TemplateManager")->AddComponent<TemplateManager>();
    manager->winManager = kit.winManager;
    for (int k = 0; k < kBubbles; ++k) {
        SceneObject* o = rt.CreateObject("Bubble" + std::to_string(k));
        o->transform().SetPosition({(k - (kBubbles - 1) / 2.0f) * kGap, -0.5f, 0});
        auto* hit = o->AddComponent<BoxShape2D>();
        hit->size = {kBubbleSize, kBubbleSize};
        hit->trigger = true;
        auto* bubble = o->AddComponent<TemplateBubble>();
        bubble->manager = manager;
        o->SetActive(false);
        manager->bubbles.push_back(bubble);
    }
}

}  // namespace tests::template_game
