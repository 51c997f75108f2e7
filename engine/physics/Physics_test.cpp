/*
 * Checks the physics through whole scenes, not through Box2D calls. Nearly every test registers a
 * scene builder under its own name, loads it into a fresh Runtime, advances time and finds the
 * objects again by name. The checks then compare transforms, velocities, query results or the
 * contact strings gathered by a listener component. Expected numbers are worked out by hand from
 * the shape sizes and the 0.02 s fixed step, so tolerances are often about one step of travel.
 * Builders run at load, so a body is simulated only after time has been advanced, whereas point
 * and ray queries already answer straight after the load.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Shape2D.h"

using namespace engine;

namespace {

// Writes every contact it hears as "<kind>:<partner tag>", with the partner kept for checks.
class ContactLog final : public Cloneable<ContactLog>, public ContactListener {
  public:
    // The three lists grow together in Note, so index i in events, contacts and times describes
    // the same callback.
    std::vector<std::string> events;
    std::vector<Contact> contacts;
    std::vector<double> times;
    void OnCollisionBegin(const Contact& c) override { Note("begin", c); }
    void OnTriggerBegin(const Contact& c) override { Note("enter", c); }
    void OnTriggerEnd(const Contact& c) override { Note("exit", c); }
    // Matches the whole string, so "begin:Floor" does not count "begin:Floor2".
    int Count(const std::string& e) const {
        return static_cast<int>(std::count(events.begin(), events.end(), e));
    }

  private:
    // The time stored is the runtime's clock when the callback is delivered, which can lag the
    // geometric touch by up to a step. Tests allow for that in their tolerances.
    void Note(const char* kind, const Contact& c) {
        events.push_back(std::string(kind) + ":" + c.tag);
        contacts.push_back(c);
        times.push_back(runtime().time().time);
    }
};

// Runs a function every frame.
class EachFrame final : public Cloneable<EachFrame> {
  public:
    // May be empty: AddComponent returns the component before a test has assigned the function,
    // and OnFrame skips it until then.
    std::function<void(EachFrame&)> fn;

  protected:
    void OnFrame() override {
        if (fn) fn(*this);
    }
};

// A shape with no Body2D, hence static. The box is 1 high and centred on y, so its top face is at
// y + 0.5: with the default y = 0, a unit box comes to rest with its centre at 1.0.
SceneObject* Floor(Runtime& rt, float y = 0, const std::string& tag = "Floor") {
    auto* floor = rt.CreateObject("floor");
    floor->tag = tag;
    floor->transform().SetPosition({0, y, 0});
    floor->AddComponent<BoxShape2D>()->size = {40, 1};
    return floor;
}

// Despite the name, the shape is a 1 x 1 box, so it does not roll. The tag is "Ball" whatever the
// name is: contact logs show the tag, while Find needs the name. A gravityScale of 0 leaves the
// body floating, which isolates a test from falling.
SceneObject* Ball(Runtime& rt, Vec3 at, float gravityScale = 1, const std::string& name = "ball") {
    auto* ball = rt.CreateObject(name);
    ball->tag = "Ball";
    ball->transform().SetPosition(at);
    ball->AddComponent<Body2D>()->SetGravityScale(gravityScale);
    ball->AddComponent<BoxShape2D>()->size = {1, 1};
    return ball;
}

}  // namespace

TEST(Physics, FallingBodyLandsWithOneCollisionBeginTaggedOnBothSides) {
    SceneRegistry::Register("ph-land", [](Runtime& rt) {
        Floor(rt)->AddComponent<ContactLog>();
        // The depth of 3 differs from the floor's 0 on purpose: the two must still collide, and
        // the write-back must leave Z at 3.
        Ball(rt, {0, 5, 3})->AddComponent<ContactLog>();
    });
    Runtime rt;
    rt.LoadSceneNow("ph-land");
    auto* ball = rt.Find("ball");
    auto* floor = rt.Find("floor");
    // In 0.5 s the ball drops about 1.2, from 5 to 3.8, well above its resting height of 1, so no
    // contact may be logged yet.
    rt.RunSeconds(0.5);
    EXPECT_TRUE(ball->GetComponent<ContactLog>()->events.empty()) << "still in the air";
    rt.RunSeconds(2.5);
    auto* log = ball->GetComponent<ContactLog>();
    // An assertion, not an expectation, because the lines below index contacts[0] and times[0].
    // Comparing the whole list also shows that resting for about two seconds adds no second begin.
    ASSERT_EQ(log->events, std::vector<std::string>{"begin:Floor"});
    EXPECT_EQ(log->contacts[0].object.Get(), floor);
    EXPECT_EQ(log->contacts[0].transform(), &floor->transform());
    EXPECT_EQ(log->contacts[0].shape.Get(), floor->GetComponent<Shape2D>());
    EXPECT_EQ(log->contacts[0].ownShape.Get(), ball->GetComponent<Shape2D>());
    EXPECT_EQ(floor->GetComponent<ContactLog>()->events, std::vector<std::string>{"begin:Ball"});
    // Resting on the floor's top face; its depth is left alone.
    EXPECT_NEAR(ball->transform().position().y, 1.0f, 0.02f);
    EXPECT_FLOAT_EQ(ball->transform().position().z, 3.0f);
    EXPECT_NEAR(ball->GetComponent<Body2D>()->velocity().y, 0.0f, 0.05f);
    // It landed after about sqrt(2 * 4 / 9.81) = 0.9 s.
    EXPECT_NEAR(log->times[0], 0.9, 0.1);
}

TEST(Physics, BodyPassingThroughTriggerHearsEnterThenExitAndKeepsItsSpeed) {
    SceneRegistry::Register("ph-trigger", [](Runtime& rt) {
        auto* zone = rt.CreateObject("zone");
        zone->tag = "Zone";
        auto* box = zone->AddComponent<BoxShape2D>();
        box->size = {2, 2};
        box->trigger = true;
        zone->AddComponent<ContactLog>();
        // Half widths are 0.5 for the runner and 1 for the zone, so they overlap while the
        // runner's centre is within 1.5 of the origin. Starting at -5 with speed 5, it enters
        // after about 0.7 s and leaves after about 1.3 s.
        auto* runner = Ball(rt, {-5, 0, 0}, 0, "runner");
        runner->GetComponent<Body2D>()->SetVelocity({5, 0});
        runner->AddComponent<ContactLog>();
    });
    Runtime rt;
    rt.LoadSceneNow("ph-trigger");
    auto* runner = rt.Find("runner");
    auto* log = runner->GetComponent<ContactLog>();
    // The position is sampled after the first step that logged the enter, since the contact itself
    // does not record where the runner was.
    std::optional<float> enteredAt;
    while (rt.time().time < 3) {
        rt.Step();
        if (log->Count("enter:Zone") == 1 && !enteredAt) enteredAt = runner->transform().position().x;
    }
    ASSERT_EQ(log->events, (std::vector<std::string>{"enter:Zone", "exit:Zone"}));
    // Edges touch at x = -1.5 (entering) and part at x = 1.5.
    ASSERT_TRUE(enteredAt);
    // One fixed step moves the runner 5 * 0.02 = 0.1, so the enter may be seen up to that far past
    // the edge; 0.11 adds a little rounding room.
    EXPECT_NEAR(*enteredAt, -1.5, 0.11);
    EXPECT_NEAR(log->times[1] - log->times[0], 3.0 / 5.0, 0.03);
    EXPECT_EQ(rt.Find("zone")->GetComponent<ContactLog>()->events,
              (std::vector<std::string>{"enter:Ball", "exit:Ball"}));
    // A trigger reports the overlap but gives no push, so the speed must come out unchanged.
    EXPECT_FLOAT_EQ(runner->GetComponent<Body2D>()->velocity().x, 5.0f);
}

TEST(Physics, GravityScaleSetsHowFastABodyFalls) {
    struct Case {
        float scale;
        double expectedDrop;  // after 1 s
    };
    // Semi-implicit Euler over 50 steps of 0.02 s: drop = g s dt^2 n (n + 1) / 2.
    const double g = 9.81, dt = 0.02;
    // For scale 1 this gives 9.81 * 0.0004 * 1275 = 5.003, whereas the continuous formula g / 2
    // gives 4.905. The gap of about 0.1 is ten times the tolerance below, so the step-by-step sum
    // is needed.
    auto drop = [&](double s) { return g * s * dt * dt * 50 * 51 / 2; };
    const std::vector<Case> cases = {{0, 0}, {1, drop(1)}, {3, drop(3)}};
    // The cases are captured by copy, so the registered builder does not depend on this test's
    // locals. Balls stand 4 apart and are 1 wide, so they cannot touch and disturb each other's
    // fall.
    SceneRegistry::Register("ph-gravity", [cases](Runtime& rt) {
        for (size_t i = 0; i < cases.size(); ++i)
            Ball(rt, {4.0f * i, 100, 0}, cases[i].scale, "b" + std::to_string(i));
    });
    Runtime rt;
    rt.LoadSceneNow("ph-gravity");
    rt.RunSeconds(1.0);
    for (size_t i = 0; i < cases.size(); ++i) {
        auto* b = rt.Find("b" + std::to_string(i));
        EXPECT_FLOAT_EQ(b->GetComponent<Body2D>()->gravityScale(), cases[i].scale);
        EXPECT_NEAR(100 - b->transform().position().y, cases[i].expectedDrop, 0.01)
            << "scale " << cases[i].scale;
    }
    // A hanging body (scale 0) set to 3 starts falling at once: nothing sleeps through the change.
    auto* hanging = rt.Find("b0");
    // Ten steps at scale 3 drop it 29.43 * 0.0004 * 55 = 0.65, enough to pass the 0.5 bound; a
    // body left asleep would still be at 100.
    hanging->GetComponent<Body2D>()->SetGravityScale(3);
    rt.RunSeconds(0.2);
    EXPECT_LT(hanging->transform().position().y, 100 - 0.5f);
}

TEST(Physics, ImpulseChangesVelocityByImpulseOverMassBeforeAndAfterTheFirstStep) {
    SceneRegistry::Register("ph-impulse", [](Runtime& rt) {
        for (const char* n : {"early", "late"}) {
            // The first letter picks the side: "early" starts at x = -10 and "late" at 10. With no
            // gravity, the impulses are the only thing that changes their vertical speed.
            auto* b = Ball(rt, {n[0] == 'e' ? -10.0f : 10.0f, 0, 0}, 0, n);
            b->GetComponent<Body2D>()->mass = 2;
        }
    });
    Runtime rt;
    rt.LoadSceneNow("ph-impulse");
    auto* early = rt.Find("early")->GetComponent<Body2D>();
    auto* late = rt.Find("late")->GetComponent<Body2D>();
    // No step has run, so there is no Box2D body yet and the component itself must hold the
    // velocity. The impulse 3 over mass 2 adds 1.5, which can be read back at once.
    early->SetVelocity({12, 0});
    early->AddImpulse({0, 3});
    EXPECT_EQ(early->velocity(), Vec2(12, 1.5f));
    EXPECT_FALSE(early->simulated());
    // Running frames lets a fixed step create the bodies. From here "late" takes the same calls on
    // a live body, and "early" must have carried its stored velocity into its new one.
    rt.RunFrames(3);
    EXPECT_TRUE(late->simulated());
    late->SetVelocity({12, late->velocity().y});
    late->AddImpulse({0, 3});
    EXPECT_NEAR(late->velocity().x, 12, 1e-5);
    EXPECT_NEAR(late->velocity().y, 1.5, 1e-5);
    EXPECT_NEAR(early->velocity().x, 12, 1e-5);
    EXPECT_NEAR(early->velocity().y, 1.5, 1e-5);
}

TEST(Physics, TeleportedBodiesKeepTheirVelocityAndStaticShapesFollowTheirTransform) {
    SceneRegistry::Register("ph-teleport", [](Runtime& rt) {
        auto* b = Ball(rt, {0, 0, 0}, 0, "mover");
        b->GetComponent<Body2D>()->SetVelocity({3, 0});
        auto* wall = rt.CreateObject("wall");
        wall->tag = "Wall";
        wall->transform().SetPosition({100, 0, 0});
        wall->AddComponent<BoxShape2D>()->size = {1, 10};
        b->AddComponent<ContactLog>();
    });
    Runtime rt;
    rt.LoadSceneNow("ph-teleport");
    auto* mover = rt.Find("mover");
    rt.RunSeconds(0.5);
    // A move by code between steps. The next step pushes the new pose into the body without
    // touching its velocity.
    mover->transform().SetPosition({10, 2, 0});
    rt.RunSeconds(0.1);
    // 0.1 s at speed 3 carries it from 10 to 10.3; the tolerance of 0.07 is just over one step's
    // travel of 0.06.
    EXPECT_NEAR(mover->transform().position().x, 10.3, 0.07);
    EXPECT_NEAR(mover->transform().position().y, 2, 1e-4);
    EXPECT_FLOAT_EQ(mover->GetComponent<Body2D>()->velocity().x, 3);
    // The static wall is moved in front of it by code: the body runs into it there.
    rt.Find("wall")->transform().SetPosition({12, 2, 0});
    rt.RunSeconds(1.0);
    EXPECT_EQ(mover->GetComponent<ContactLog>()->events, std::vector<std::string>{"begin:Wall"});
    // The wall's left face is at 11.5 and the mover's half width is 0.5, so it stops with its
    // centre near 11. Unhindered it would have passed 13.
    EXPECT_LT(mover->transform().position().x, 11.6);
}

TEST(Physics, ChildBodyFollowsTurningParentThenFallsWithItsXDrivenByCode) {
    SceneRegistry::Register("ph-vine", [](Runtime& rt) {
        auto* vine = rt.CreateObject("vine");
        vine->transform().SetPosition({0, 5, 0});
        // Turns the parent 90 degrees per second by frame time, so one second gives the quarter
        // turn checked below.
        vine->AddComponent<EachFrame>()->fn = [](EachFrame& f) {
            f.transform().Rotate({0, 0, 90 * f.runtime().time().deltaTime});
        };
        auto* monkey = Ball(rt, {0, 2, 0}, 0, "monkey");
        // SetParent without a second argument keeps the world position. With the vine at y = 5 and
        // the monkey at y = 2, the local position becomes (0, -3, 0), the grip point used later.
        monkey->SetParent(vine);
    });
    Runtime rt;
    rt.LoadSceneNow("ph-vine");
    auto* vine = rt.Find("vine");
    auto* monkey = rt.Find("monkey");
    auto* body = monkey->GetComponent<Body2D>();
    rt.RunSeconds(1.0);
    // A quarter turn: the grip point below the pivot has swung to its right.
    const Vec3 grip = vine->transform().TransformPoint({0, -3, 0});
    EXPECT_NEAR(grip.x, 3, 0.01);
    EXPECT_NEAR(grip.y, 5, 0.01);
    // The body must follow the parent's motion, and the write-back must not drift the local
    // offset: both the world and the local position are checked.
    EXPECT_NEAR(glm::length(monkey->transform().position() - grip), 0, 1e-3);
    EXPECT_NEAR(glm::length(monkey->transform().localPosition() - Vec3(0, -3, 0)), 0, 1e-3);

    // Let go: no parent, gravity 3, X set by code every frame while the physics drops Y.
    monkey->SetParent(nullptr);
    body->SetGravityScale(3);
    const float x0 = monkey->transform().position().x, y0 = monkey->transform().position().y;
    const double t0 = rt.time().time;
    // Reads the current Y and Z and replaces only X, so what the physics wrote for the fall
    // survives. Starting from x0 and t0, not adding a bit per frame, keeps X exact whatever the
    // frame length.
    monkey->AddComponent<EachFrame>()->fn = [x0, t0](EachFrame& f) {
        const double t = f.runtime().time().time - t0;
        const Vec3 p = f.transform().position();
        f.transform().SetPosition({x0 + 4.0f * static_cast<float>(t), p.y, p.z});
    };
    rt.RunSeconds(0.6);
    const Vec3 p = monkey->transform().position();
    EXPECT_NEAR(p.x, x0 + 4.0 * (rt.time().time - t0), 1e-4);
    const double fell = y0 - p.y;
    // The continuous formula gives 5.30 after 0.6 s, while 30 steps of 0.02 s add up to about
    // 5.47; the tolerance of 0.3 covers this.
    EXPECT_NEAR(fell, 0.5 * 3 * 9.81 * 0.36, 0.3);
    // Moving the transform is a teleport, not a push: the steady X motion of 4 per second must not
    // show up as body velocity.
    EXPECT_NEAR(body->velocity().x, 0, 1e-5);
    EXPECT_LT(body->velocity().y, -15);
}

TEST(Physics, ResizingARestingBodyDoesNotRepeatItsCollisionBegin) {
    SceneRegistry::Register("ph-resize", [](Runtime& rt) {
        Floor(rt);
        auto* b = Ball(rt, {0, 1.5f, 0});
        b->AddComponent<ContactLog>();
    });
    Runtime rt;
    rt.LoadSceneNow("ph-resize");
    auto* ball = rt.Find("ball");
    rt.RunSeconds(1.5);
    // The landing has to be logged before the resizing starts, otherwise the final check could not
    // tell a repeated begin from a first one.
    ASSERT_EQ(ball->GetComponent<ContactLog>()->Count("begin:Floor"), 1);
    auto* pulse = ball->AddComponent<EachFrame>();
    pulse->fn = [](EachFrame& f) {
        // Wider and narrower: the rebuilt shape never leaves the floor.
        const float s = 1 + 0.3f * std::sin(f.runtime().time().time * 10);
        // Only X changes, between 0.7 and 1.3, so the bottom face stays on the floor. Each new
        // outline rebuilds the fixture, which ends the Box2D contact and begins it anew; that pair
        // must be hidden from the listener.
        f.transform().SetLocalScale({s, 1, 1});
    };
    rt.RunSeconds(1.0);
    EXPECT_EQ(ball->GetComponent<ContactLog>()->events, std::vector<std::string>{"begin:Floor"});
}

TEST(Physics, DisablingATriggerEndsItsContactsAtTheNextStep) {
    SceneRegistry::Register("ph-trigger-off", [](Runtime& rt) {
        auto* star = rt.CreateObject("star");
        star->tag = "Star";
        auto* s = star->AddComponent<CircleShape2D>();
        s->radius = 1;
        s->trigger = true;
        // The rider starts inside the star and floats there, so the enter comes from overlap at
        // creation, not from motion.
        Ball(rt, {0, 0, 0}, 0, "rider")->AddComponent<ContactLog>();
    });
    Runtime rt;
    rt.LoadSceneNow("ph-trigger-off");
    rt.RunFrames(3);
    auto* log = rt.Find("rider")->GetComponent<ContactLog>();
    ASSERT_EQ(log->events, std::vector<std::string>{"enter:Star"});
    rt.Find("star")->SetActive(false);
    rt.RunFrames(3);
    EXPECT_EQ(log->events, (std::vector<std::string>{"enter:Star", "exit:Star"}));
    // The exit is delivered with its partner even though that object is now inactive, so a
    // listener can still ask what it left.
    EXPECT_FALSE(log->contacts[1].object->activeSelf());
}

TEST(Physics, ShapesOnAChildRideOnTheBodyAndItsObjectHearsTheirContacts) {
    SceneRegistry::Register("ph-compound", [](Runtime& rt) {
        Floor(rt);
        auto* cart = rt.CreateObject("cart");
        cart->transform().SetPosition({0, 5, 0});
        // The cart has no shape of its own and stands on a single wheel; without fixed rotation it
        // could topple and the height check would fail.
        cart->AddComponent<Body2D>()->fixedRotation = true;
        cart->AddComponent<ContactLog>();
        auto* wheel = rt.CreateObject("wheel", cart);
        wheel->transform().SetLocalPosition({0, -1, 0});
        wheel->AddComponent<CircleShape2D>()->radius = 0.5f;
    });
    Runtime rt;
    rt.LoadSceneNow("ph-compound");
    // Loading creates the components but no Box2D body; the first step does that. The later count
    // of 1 covers the cart alone: the floor, being static, is not counted.
    EXPECT_EQ(PhysicsWorld::Of(rt).SimulatedBodyCount(), 0);
    rt.RunSeconds(3);
    EXPECT_EQ(PhysicsWorld::Of(rt).SimulatedBodyCount(), 1);
    auto* cart = rt.Find("cart");
    // The wheel (radius 0.5, 1 below the cart) rests on the floor's top at y = 0.5.
    EXPECT_NEAR(cart->transform().position().y, 2.0f, 0.03f);
    EXPECT_NEAR(rt.Find("wheel")->transform().position().y, 1.0f, 0.03f);
    // The touching shape is on the child, yet the log sits on the parent that holds the Body2D, so
    // contacts must reach the body's object too.
    EXPECT_EQ(cart->GetComponent<ContactLog>()->events, std::vector<std::string>{"begin:Floor"});
}

// Runs every case as a static shape and again on a body, over a full second of steps. The fault
// persists through all of them, so a count of exactly one shows that the message is not repeated
// each step.
TEST(Physics, BadShapesAndPositionsAreRefusedWithOneLogLine) {
    struct Case {
        std::string name;
        std::function<void(SceneObject*)> make;
        std::string logged;
    };
    const float nan = std::nanf("");
    const std::vector<Case> cases = {
        {"zero box",
         [](SceneObject* o) {
             o->AddComponent<BoxShape2D>()->size = {0, 1};
         },
         "has no size"},
        {"flat scale",
         [](SceneObject* o) {
             o->AddComponent<BoxShape2D>();
             o->transform().SetLocalScale({1, 0, 1});
         },
         "has no size"},
        {"zero circle", [](SceneObject* o) { o->AddComponent<CircleShape2D>()->radius = 0; }, "has no size"},
        {"line polygon",
         [](SceneObject* o) {
             // Three distinct points on one line: the hull shrinks to its two ends and encloses no
             // area.
             o->AddComponent<PolygonShape2D>()->points = {{0, 0}, {1, 1}, {2, 2}};
         },
         "has no area"},
        {"ten corners",
         [](SceneObject* o) {
             std::vector<Vec2> pts;
             // Steps of 0.628 radians are about a tenth of a circle, so all ten points are true
             // corners and the hull cannot drop any to get down to eight.
             for (int i = 0; i < 10; ++i) pts.push_back({std::cos(i * 0.628f), std::sin(i * 0.628f)});
             o->AddComponent<PolygonShape2D>()->points = pts;
         },
         "more than eight corners"},
        {"nan position",
         [nan](SceneObject* o) {
             o->AddComponent<BoxShape2D>();
             o->transform().SetPosition({nan, 0, 0});
         },
         "not a finite number"},
    };
    for (const auto& c : cases) {
        for (bool withBody : {false, true}) {
            const std::string scene = "ph-bad-" + c.name + (withBody ? "-body" : "");
            // Captures c by reference, which holds because the scene is loaded within the same
            // pass of the loop, while cases is still alive.
            SceneRegistry::Register(scene, [&c, withBody](Runtime& rt) {
                auto* o = rt.CreateObject("bad");
                o->transform().SetPosition({0, 3, 0});
                if (withBody) o->AddComponent<Body2D>();
                // Runs last so that a case can override the setup; the nan case replaces the
                // position set above.
                c.make(o);
            });
            LogCapture logs;
            Runtime rt;
            rt.LoadSceneNow(scene);
            rt.RunSeconds(1);
            EXPECT_EQ(logs.Count(c.logged), 1) << scene;
            EXPECT_EQ(PhysicsWorld::Of(rt).FixtureCount(), 0) << scene;
            EXPECT_EQ(PhysicsWorld::Of(rt).SimulatedBodyCount(), 0) << scene;
            // The nan case is left out because its own setup puts Y at 0, not 3.
            if (withBody && c.name != "nan position") {
                EXPECT_FLOAT_EQ(rt.Find("bad")->transform().position().y, 3)
                    << scene << ": not simulated, not moved";
            }
        }
    }
}

TEST(Physics, BodyComesBackOnceItsPositionIsFiniteAgain) {
    SceneRegistry::Register("ph-nan-back", [](Runtime& rt) { Ball(rt, {std::nanf(""), 3, 0}); });
    LogCapture logs;
    Runtime rt;
    rt.LoadSceneNow("ph-nan-back");
    rt.RunFrames(10);
    auto* ball = rt.Find("ball");
    EXPECT_FALSE(ball->GetComponent<Body2D>()->simulated());
    // A refused pose is not final: once finite, the next step must create the body. The single log
    // line over the whole test shows that waiting for it stays quiet.
    ball->transform().SetPosition({0, 3, 0});
    rt.RunSeconds(0.5);
    EXPECT_TRUE(ball->GetComponent<Body2D>()->simulated());
    // Half a second of falling takes it from 3 to about 1.7, so passing 2.5 proves that it is
    // really being simulated.
    EXPECT_LT(ball->transform().position().y, 2.5f);
    EXPECT_EQ(logs.Count("not a finite number"), 1);
}

TEST(Physics, PointQueriesTakeEnabledShapesOnActiveObjectsInTheMaskFrontMostFirst) {
    SceneRegistry::Register("ph-query", [](Runtime& rt) {
        // The groups built here stand 10 apart along X, so that each query point below meets only
        // the shapes of one rule: depth and layer at 0, ties at 10, disabled ones at 20, then
        // single outlines.
        auto box = [&](const std::string& name, Vec3 at, Vec2 size, int layer) {
            auto* o = rt.CreateObject(name);
            o->layer = layer;
            o->transform().SetPosition(at);
            o->AddComponent<BoxShape2D>()->size = size;
            return o;
        };
        box("back", {0, 0, 5}, {4, 4}, 0);
        box("front", {0, 0, -1}, {2, 2}, 0);
        box("ui", {0, 0, 0}, {2, 2}, 5);
        box("tie-first", {10, 0, 0}, {2, 2}, 0);
        box("tie-later", {10, 0, 0}, {2, 2}, 0);
        box("off", {20, 0, 0}, {2, 2}, 0)->GetComponent<BoxShape2D>()->SetEnabled(false);
        box("asleep", {20, 0, 0}, {2, 2}, 0)->SetActive(false);
        auto* turned = box("turned", {30, 0, 0}, {4, 1}, 0);
        // The 4 x 1 box now stands upright, covering X 29.5 to 30.5 and Y -2 to 2. Hence (30, 1.8)
        // hits and (31.8, 0) misses.
        turned->transform().SetEulerAngles({0, 0, 90});
        auto* scaled = box("scaled", {40, 0, 0}, {1, 1}, 0);
        scaled->transform().SetLocalScale({3, 1, 1});
        auto* ring = rt.CreateObject("circle");
        ring->transform().SetPosition({50, 0, 0});
        auto* c = ring->AddComponent<CircleShape2D>();
        c->radius = 1;
        // Moves the centre to x = 51, covering 50 to 52. The point 49.5 misses, though it would
        // lie inside a circle without the offset.
        c->offset = {1, 0};
        auto* ramp = rt.CreateObject("ramp");
        ramp->transform().SetPosition({60, 0, 0});
        // The sloping edge is at y = (x - 60) / 2. At x = 63 it is 1.5 high, so y = 1 is inside;
        // at x = 61 it is 0.5 high, so y = 1 is outside although the bounding box holds it.
        ramp->AddComponent<PolygonShape2D>()->points = {{0, 0}, {4, 0}, {4, 2}};
        auto* parent = rt.CreateObject("panel");
        parent->transform().SetPosition({70, 0, 0});
        parent->transform().SetLocalScale({2, 2, 1});
        auto* child = box("button", {0, 0, 0}, {1, 1}, 0);
        // Passing false keeps the local values, so the parent's scale applies: local x = 1 lands
        // at 72, and the unit box grows to cover X 71 to 73 and Y -1 to 1.
        child->SetParent(parent, false);
        child->transform().SetLocalPosition({1, 0, 0});
    });
    Runtime rt;
    rt.LoadSceneNow("ph-query");
    auto& w = PhysicsWorld::Of(rt);
    auto names = [&](Vec2 p, uint32_t mask) {
        std::vector<std::string> out;
        for (auto* s : w.OverlapPointAll(p, mask)) out.push_back(s->object().name);
        return out;
    };
    using V = std::vector<std::string>;
    struct Case {
        Vec2 point;
        uint32_t mask;
        V expected;
    };
    // No step runs before these queries, so the answers come from the transforms alone. At (1.5,
    // 1.5) only "back" is hit, since its half size is 2 and that of the others is 1.
    const std::vector<Case> cases = {
        {{0, 0}, kAllLayers, V{"front", "ui", "back"}},
        {{0, 0}, LayerBit(0), V{"front", "back"}},
        {{0, 0}, LayerBit(5), V{"ui"}},
        {{1.5f, 1.5f}, kAllLayers, V{"back"}},
        {{0, 0}, 0, V{}},
        {{10, 0}, kAllLayers, V{"tie-later", "tie-first"}},
        {{20, 0}, kAllLayers, V{}},
        {{30, 1.8f}, kAllLayers, V{"turned"}},
        {{31.8f, 0}, kAllLayers, V{}},
        {{41.4f, 0}, kAllLayers, V{"scaled"}},
        {{40, 0.6f}, kAllLayers, V{}},
        {{51.9f, 0}, kAllLayers, V{"circle"}},
        {{49.5f, 0}, kAllLayers, V{}},
        {{63, 1}, kAllLayers, V{"ramp"}},
        {{61, 1}, kAllLayers, V{}},
        {{72.9f, 0.9f}, kAllLayers, V{"button"}},
        {{70.9f, 0}, kAllLayers, V{}},
    };
    // The front-most query is the full one stopped at one; the form filling a kept list (which
    // may hold an earlier answer) gives the same list.
    std::vector<Shape2D*> kept;
    // Three forms of the query must agree: the full list, its first entry, and the reused list.
    // "-" stands for no hit, so that an empty result can be compared without touching a null
    // pointer.
    for (const auto& c : cases) {
        EXPECT_EQ(names(c.point, c.mask), c.expected) << "at (" << c.point.x << ", " << c.point.y << ")";
        Shape2D* first = w.OverlapPoint(c.point, c.mask);
        EXPECT_EQ(first ? first->object().name : "-", c.expected.empty() ? "-" : c.expected.front())
            << "at (" << c.point.x << ", " << c.point.y << ")";
        w.OverlapPointAll(c.point, c.mask, kept);
        EXPECT_EQ(kept, w.OverlapPointAll(c.point, c.mask));
    }
    ASSERT_NE(w.OverlapPoint({0, 0}), nullptr);
    EXPECT_EQ(w.OverlapPoint({0, 0})->object().name, "front");
    EXPECT_EQ(OverlapPoint({0, 0}, LayerBit(5))->object().name, "ui");
    EXPECT_EQ(w.OverlapPoint({100, 100}), nullptr);

    // Switching follows at once, without waiting for a physics step.
    rt.Find("front")->GetComponent<Shape2D>()->SetEnabled(false);
    rt.Find("tie-later")->SetActive(false);
    // Lying flat again, the box reaches from 28 to 32, so the point at 31.8 that missed before now
    // hits.
    rt.Find("turned")->transform().SetEulerAngles({0, 0, 0});
    EXPECT_EQ(names({0, 0}, kAllLayers), (V{"ui", "back"}));
    EXPECT_EQ(names({10, 0}, kAllLayers), (V{"tie-first"}));
    EXPECT_EQ(names({31.8f, 0}, kAllLayers), (V{"turned"}));
}

TEST(Physics, ConvexHullDropsDentsRepeatsAndCollinearPointsCounterClockwise) {
    using P = std::vector<Vec2>;
    struct Case {
        P points, hull;
    };
    // The lists are compared in order, so the starting corner matters too: in these cases it is
    // the leftmost point, the lower one when two share that X, followed counter-clockwise.
    const std::vector<Case> cases = {
        {P{{0, 0}, {4, 0}, {2, 1}, {4, 4}, {0, 4}}, P{{0, 0}, {4, 0}, {4, 4}, {0, 4}}},
        {P{{4, 4}, {0, 0}, {2, 0}, {4, 0}, {4, 0}, {0, 4}, {0, 2}}, P{{0, 0}, {4, 0}, {4, 4}, {0, 4}}},
        {P{{0, 0}, {1, 1}, {2, 2}}, P{{0, 0}, {2, 2}}},  // collinear: only the two ends stay
        {P{{1, 1}, {1, 1}}, P{{1, 1}}},
        {P{{0, 2}, {-1, 0}, {1, 0}}, P{{-1, 0}, {1, 0}, {0, 2}}},
    };
    // Starts larger than any case and keeps its capacity between them, so the in-place form must
    // also cut the list down to the hull's length, leaving no old points behind.
    P kept(40, Vec2(9, 9));  // a used buffer, bigger than needed
    for (const auto& c : cases) {
        EXPECT_EQ(ConvexHull(c.points), c.hull);
        kept.assign(c.points.begin(), c.points.end());
        ConvexHullInPlace(kept);
        EXPECT_EQ(kept, c.hull);
    }
}

TEST(Physics, ScaledAndTurnedParentsPlaceShapesAndBodiesWriteBackThroughThem) {
    SceneRegistry::Register("ph-parents", [](Runtime& rt) {
        // A 10-unit floor under a parent stretched three times: it reaches x = 15.
        auto* stretch = rt.CreateObject("stretch");
        stretch->transform().SetLocalScale({3, 1, 1});
        auto* floor = Floor(rt);
        floor->GetComponent<BoxShape2D>()->size = {10, 1};
        // Keeping the local values lets the parent's scale stretch the floor to 30 units. The ball
        // at x = 12 would fall past an unstretched floor, which ends at x = 5.
        floor->SetParent(stretch, false);
        Ball(rt, {12, 3, 0}, 1, "caught")->AddComponent<ContactLog>();
        // A falling body inside a parent turned a quarter turn and doubled in size.
        auto* frame = rt.CreateObject("frame");
        frame->transform().SetPosition({40, 10, 0});
        frame->transform().SetEulerAngles({0, 0, 90});
        frame->transform().SetLocalScale({2, 2, 2});
        auto* inner = Ball(rt, {0, 0, 0}, 1, "inner");
        // The local position (0, 0, 0) is kept, so the body starts at the parent's origin, world
        // (40, 10, 0), beyond the floor's end at 15 and free to fall.
        inner->SetParent(frame, false);
    });
    Runtime rt;
    rt.LoadSceneNow("ph-parents");
    rt.RunSeconds(1.5);
    auto* caught = rt.Find("caught");
    EXPECT_EQ(caught->GetComponent<ContactLog>()->events, std::vector<std::string>{"begin:Floor"});
    EXPECT_NEAR(caught->transform().position().y, 1.0f, 0.03f);

    auto* inner = rt.Find("inner");
    const Vec3 world = inner->transform().position();
    const double drop = 9.81 * 0.02 * 0.02 * 75 * 76 / 2;  // 75 steps of semi-implicit Euler
    EXPECT_NEAR(world.x, 40, 1e-3);
    EXPECT_NEAR(10 - world.y, drop, 0.01);
    // World down is the turned parent's local -X, at half the length.
    const Vec3 local = inner->transform().localPosition();
    // The fall of about 11.18 world units becomes -5.59 on the parent's X axis: the write-back has
    // to undo both the turn and the doubling.
    EXPECT_NEAR(local.x, -drop / 2, 0.01);
    EXPECT_NEAR(local.y, 0, 1e-3);
    EXPECT_NEAR(inner->transform().eulerAngles().z, 90, 1e-3) << "a box falling straight does not turn";
}

TEST(Physics, RaysMeetEachShapeInItsOwnDepthPlaneNearestFirst) {
    SceneRegistry::Register("ph-ray", [](Runtime& rt) {
        auto box = [&](const std::string& name, Vec3 at, int layer) {
            auto* o = rt.CreateObject(name);
            o->layer = layer;
            o->transform().SetPosition(at);
            o->AddComponent<BoxShape2D>()->size = {2, 2};
        };
        box("near", {0, 0, 0}, 0);
        // "far" is shifted to cover X 0 to 2, so that the straight ray at x = 0.5 hits it as well
        // as "near", while the slanting one hits it alone.
        box("far", {1, 0, 10}, 0);
        box("behind", {0, 0, -20}, 0);
        box("other layer", {0, 0, 5}, 3);
    });
    Runtime rt;
    rt.LoadSceneNow("ph-ray");
    auto& w = PhysicsWorld::Of(rt);
    struct Case {
        Vec3 origin, direction;
        uint32_t mask;
        std::vector<std::string> expected;
    };
    // The reversed ray finds only "behind", at z = -20, so shapes behind the origin are not
    // reported. The last ray runs parallel to the shape planes and meets none of them.
    const std::vector<Case> cases = {
        {{0.5f, 0, -10}, {0, 0, 1}, kAllLayers, {"near", "other layer", "far"}},
        {{0.5f, 0, -10}, {0, 0, 1}, LayerBit(0), {"near", "far"}},
        {{0.5f, 0, -10}, {0, 0, -1}, kAllLayers, {"behind"}},
        // Slanting: x is 1.1 at z = 0 (past "near"), 1.4 at z = 5, 1.7 at z = 10 (inside "far").
        {{0.5f, 0, -10}, {0.06f, 0, 1}, kAllLayers, {"far"}},
        {{0.5f, 0, -10}, {1, 0, 0}, kAllLayers, {}},
    };
    std::vector<PhysicsWorld::RayHit> kept;
    for (const auto& c : cases) {
        std::vector<std::string> got, gotKept;
        for (auto& h : w.RaycastAll(c.origin, c.direction, c.mask)) got.push_back(h.shape->object().name);
        EXPECT_EQ(got, c.expected) << "from z " << c.origin.z << " dir " << c.direction.x << ","
                                   << c.direction.z;
        w.RaycastAll(c.origin, c.direction, c.mask, kept);
        for (auto& h : kept) gotKept.push_back(h.shape->object().name);
        EXPECT_EQ(gotKept, c.expected);
    }
    auto hits = w.RaycastAll({0.5f, 0, -10}, {0, 0, 1});
    ASSERT_FALSE(hits.empty());
    // The direction has length 1, so the distance is plain world units: from z = -10 to the plane
    // at z = 0.
    EXPECT_FLOAT_EQ(hits[0].distance, 10);
    EXPECT_EQ(hits[0].point, Vec3(0.5f, 0, 0));
}

TEST(Physics, RollingBallTurnsItsTransformByTheAngleItRolls) {
    SceneRegistry::Register("ph-roll", [](Runtime& rt) {
        auto* slope = rt.CreateObject("slope");
        auto* poly = slope->AddComponent<PolygonShape2D>();
        poly->points = {{-20, 10}, {-20, -10}, {20, -10}};  // surface y = -x / 2
        poly->friction = 1;
        auto* ball = rt.CreateObject("ball");
        // The slope's surface is at y = 8.85 here. The centre is 0.65 above it, about 0.58
        // measured square to the slope, so the circle of radius 0.5 starts just clear and drops
        // onto it.
        ball->transform().SetPosition({-17.7f, 9.5f, 0});
        ball->AddComponent<Body2D>();
        auto* c = ball->AddComponent<CircleShape2D>();
        c->radius = 0.5f;
        // Full friction on both shapes keeps the ball from sliding; the comparison of turn with
        // distance below holds only for pure rolling.
        c->friction = 1;
    });
    Runtime rt;
    rt.LoadSceneNow("ph-roll");
    rt.RunSeconds(0.3);  // settle onto the slope
    auto* ball = rt.Find("ball");
    const Vec3 start = ball->transform().position();
    float turned = 0, last = ball->transform().eulerAngles().z;
    for (int i = 0; i < 120; ++i) {
        rt.Step();
        const float now = ball->transform().eulerAngles().z;
        // The Euler angle wraps round, so last minus first would lose whole turns. Summing the
        // short way round between steps keeps them, provided that one step turns the ball less
        // than half a circle.
        turned += DeltaAngle(last, now);
        last = now;
    }
    const float rolled = glm::length(Vec2(ball->transform().position() - start));
    ASSERT_GT(rolled, 5) << "it rolled down";
    // Rolling to the right turns clockwise: about rolled / radius radians, several whole turns.
    EXPECT_LT(turned, -720);
    // Turn is in degrees and negative for clockwise, so it is negated and converted to radians.
    // Rolling 10 units at radius 0.5, for example, means 20 radians, with 5 percent or 1 radian
    // allowed.
    EXPECT_NEAR(-turned * kDeg2Rad, rolled / 0.5f, rolled / 0.5f * 0.05f);
}
