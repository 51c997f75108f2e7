// "Gallery": the engine's showcase, where each engine feature shows itself working.
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace app {
namespace {
using namespace engine;

// Turns and bobs its object so that a run shows frames advancing.
class Spinner final : public Cloneable<Spinner> {
public:
    float degreesPerSecond = 90;
    float bobHeight = 0.5f;

protected:
    void OnFirstFrame() override { base_ = transform().localPosition(); }
    void OnFrame() override {
        transform().Rotate({0, 0, degreesPerSecond * Time::deltaTime()});
        transform().SetLocalPosition(base_ + Vec3(0, bobHeight * std::sin(Time::time() * 2.0f), 0));
    }

private:
    Vec3 base_{};
};

}  // namespace

TINYZOO_SCENE("Gallery") {
    for (int i = 0; i < 3; ++i) {
        SceneObject* o = rt.CreateObject("Spinner " + std::to_string(i));
        o->transform().SetPosition({-4.0f + 4.0f * i, 0, 0});
        auto* s = o->AddComponent<Spinner>();
        s->degreesPerSecond = 60.0f * (i + 1);
    }
}

}  // namespace app
