// Random physics operations between and inside contact callbacks: shapes switched, objects
// deactivated, destroyed, re-parented, resized to nothing or sent to non-finite places. Nothing may
// crash or touch a destroyed component (run under the sanitizers), and the world must agree with
// the components at the end.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/BoxShape3D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Shape2D.h"

using namespace engine;

namespace {

// Does something random to the world whenever one of its shapes is touched.
class Meddler final : public Cloneable<Meddler>, public ContactListener {
  public:
    // May be left empty; Act then ignores the contact instead of calling an empty std::function,
    // which would throw.
    std::function<void(const Contact&)> act;
    void OnCollisionBegin(const Contact& c) override { Act(c); }
    void OnTriggerBegin(const Contact& c) override { Act(c); }
    void OnTriggerEnd(const Contact& c) override { Act(c); }

  private:
    void Act(const Contact& c) {
        if (act) act(c);
    }
};

}  // namespace

TEST(PhysicsStorm, RandomChangesInsideAndBetweenCallbacksKeepTheWorldConsistent) {
    LogCapture quiet;
    // The seeds are fixed and mt19937 is fully specified, so a failure can be replayed from the
    // seed named in the trace.
    for (unsigned seed = 1; seed <= 8; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 rng(seed);
        // Gives 0 to n-1, so n must be above zero. pick(9) - 4, for example, lands on whole
        // numbers from -4 to 4.
        auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
        auto coin = [&] { return pick(2) == 0; };
        Runtime rt;
        // Destroyed objects keep their entry here and their Ref then yields null, so every reader
        // has to test Get() first.
        std::vector<Ref<SceneObject>> objects;

        // Declared before make because the two need each other: new objects call meddle through a
        // reference, and meddle itself may call make. The body is assigned further down, before
        // the first object exists.
        std::function<void(const Contact&)> meddle;
        auto make = [&] {
            SceneObject* parent = nullptr;
            // The entry picked may belong to a destroyed object; the parent is then null and the
            // new object becomes a root.
            if (!objects.empty() && coin())
                parent = objects[static_cast<size_t>(pick(static_cast<int>(objects.size())))].Get();
            SceneObject* o = rt.CreateObject("o" + std::to_string(objects.size()), parent);
            o->tag = coin() ? "A" : "B";
            o->layer = pick(4);
            o->transform().SetPosition({static_cast<float>(pick(9) - 4), static_cast<float>(pick(9) - 4), 0});
            if (coin()) o->AddComponent<Body2D>()->SetGravityScale(static_cast<float>(pick(4)));
            switch (pick(4)) {
                case 0:
                    o->AddComponent<BoxShape2D>()->size = {1.0f + pick(3), 1.0f + pick(3)};
                    break;
                case 1:
                    o->AddComponent<CircleShape2D>()->radius = 0.5f + pick(2);
                    break;
                case 2:
                    o->AddComponent<PolygonShape2D>()->points = {{0, 0}, {1, 0}, {0.5f, 1}};
                    break;
                default:
                    o->AddComponent<BoxShape3D>()->trigger = coin();
                    break;
            }
            // Null when the switch chose the 3D box, which got its trigger flag there already.
            if (auto* s = o->GetComponent<Shape2D>()) s->trigger = pick(3) == 0;
            o->AddComponent<Meddler>()->act = [&meddle](const Contact& c) { meddle(c); };
            objects.emplace_back(o);
        };
        // Gives up after six dead entries, so null is a normal answer even while some objects
        // live. poke returns at once on null, and SetParent takes it as a request to become a
        // root.
        auto any = [&]() -> SceneObject* {
            for (int tries = 0; tries < 6 && !objects.empty(); ++tries)
                if (SceneObject* o =
                        objects[static_cast<size_t>(pick(static_cast<int>(objects.size())))].Get())
                    return o;
            return nullptr;
        };
        auto poke = [&](SceneObject* o) {
            if (!o) return;
            switch (pick(12)) {
                case 0:
                    o->SetActive(!o->activeSelf());
                    break;
                case 1:
                    rt.Destroy(o);
                    break;
                case 2:
                    if (auto* s = o->GetComponent<Shape2D>()) s->SetEnabled(!s->enabled());
                    break;
                case 3:
                    if (auto* b = o->GetComponent<Body2D>()) b->SetEnabled(!b->enabled());
                    break;
                case 4:
                    // The x scale is 0, 1 or 2. Zero flattens the outline, which the world must
                    // refuse rather than hand to Box2D.
                    o->transform().SetLocalScale({static_cast<float>(pick(3)), 1, 1});
                    break;
                case 5:
                    // The world has to take such an object out of the simulation; the next case
                    // can bring it back to a finite place.
                    o->transform().SetPosition({std::nanf(""), 0, 0});
                    break;
                case 6:
                    o->transform().SetPosition({static_cast<float>(pick(9) - 4), 0, 0});
                    break;
                case 7:
                    // any() may return the object itself or one of its own descendants, so
                    // impossible parents are requested too.
                    o->SetParent(coin() ? nullptr : any());
                    break;
                case 8:
                    if (auto* b = o->GetComponent<Body2D>())
                        b->AddImpulse({static_cast<float>(pick(5) - 2), 3});
                    break;
                case 9:
                    if (auto* s = o->GetComponent<Shape2D>()) rt.Destroy(s);
                    break;
                case 10:
                    // The object may already own a shape, which is why the counts at the end go
                    // through GetComponents and not GetComponent.
                    o->AddComponent<CircleShape2D>()->trigger = coin();
                    break;
                default:
                    o->transform().Rotate({0, 0, 30});
                    break;
            }
        };
        int heard = 0;
        // Runs in the middle of event delivery, while further events are still waiting. The
        // objects they name may therefore be gone by the time they are delivered, and the other
        // object of this contact may already be null.
        meddle = [&](const Contact& c) {
            ++heard;
            if (pick(3) == 0) poke(c.object.Get());
            if (pick(4) == 0) poke(any());
            if (pick(10) == 0) make();
            if (c.shape) (void)c.shape->OverlapPoint({0, 0});
        };

        for (int i = 0; i < 24; ++i) make();
        for (int frame = 0; frame < 400; ++frame) {
            if (pick(3) == 0) poke(any());
            if (pick(20) == 0) make();
            if (frame % 50 == 0) (void)PhysicsWorld::Of(rt).OverlapPointAll({0, 0});
            rt.Step();
        }

        // Guards against a run that passes merely because hardly any callback fired.
        EXPECT_GT(heard, 20) << "the callbacks had their say";
        // Every fixture belongs to an enabled shape on an active object; every simulated body too.
        int usable = 0, bodies = 0;
        for (auto& r : objects) {
            SceneObject* o = r.Get();
            if (!o || !o->activeInHierarchy()) continue;
            for (auto* s : o->GetComponents<Shape2D>())
                if (s->enabled()) ++usable;
            for (auto* b : o->GetComponents<Body2D>())
                if (b->enabled()) ++bodies;
        }
        auto& w = PhysicsWorld::Of(rt);
        // An upper bound, not an equality: an enabled shape may be refused for its size or
        // position, and one added by a callback of the last step has had no sync yet. The same
        // holds for bodies, which also need a usable shape.
        EXPECT_LE(w.FixtureCount(), usable);
        EXPECT_LE(w.SimulatedBodyCount(), bodies);
        for (auto& r : objects)
            if (SceneObject* o = r.Get())
                for (auto* b : o->GetComponents<Body2D>())
                    if (b->simulated()) {
                        // Bodies that are not simulated are left out, since the NaN case above may
                        // have put them at a non-finite place on purpose.
                        EXPECT_TRUE(std::isfinite(b->transform().position().x));
                        EXPECT_TRUE(std::isfinite(b->velocity().y));
                    }
    }
}
