// A component woken during a frame (by another component, a routine, or copied from a pool's
// template) has its first frame before it hears any contact or touch reaction.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/Contact.h"
#include "engine/physics/Shape2D.h"
#include "engine/ui/TouchReactions.h"
#include "engine/ui/UiTestSupport.h"

using namespace engine;
using engine::ui::testing::UiWorld;

namespace {

std::vector<std::string>& Log() {
    static std::vector<std::string> log;
    return log;
}

struct Listener final : Cloneable<Listener>, ContactListener, ui::TouchReactionHandler {
    void OnTriggerBegin(const Contact&) override { Log().push_back("trigger"); }
    void OnCollisionBegin(const Contact&) override { Log().push_back("collision"); }
    void OnTouchDown() override { Log().push_back("touch"); }
    void OnTouchEnter() override { Log().push_back("enter"); }

  protected:
    void OnFirstFrame() override { Log().push_back("first"); }
};

enum class Waker { OnFrame, Routine, PoolCopy };

// Wakes the visitor in its per-frame step (or a routine) of frame 2.
struct Activator final : Cloneable<Activator> {
    Waker how = Waker::OnFrame;
    Ref<SceneObject> visitor, pool;
    bool done = false;

  protected:
    void OnFirstFrame() override {
        if (how == Waker::Routine) StartRoutine(Wake());
    }
    void OnFrame() override {
        if (done || how == Waker::Routine || Time::frameCount() != 2) return;
        done = true;
        if (how == Waker::PoolCopy)
            runtime().Instantiate(*pool)->SetActive(true);
        else
            visitor->SetActive(true);
    }

  private:
    Routine Wake() {
        co_await WaitNextFrame{};
        visitor->SetActive(true);
    }
};

// A visitor with a body and a box at the origin, inside a trigger zone and under the finger.
SceneObject* MakeVisitor(SceneObject* o) {
    o->AddComponent<Body2D>()->SetGravityScale(0);
    o->AddComponent<BoxShape2D>()->size = {1, 1};
    o->AddComponent<Listener>();
    return o;
}

TEST(FirstFrameBeforeInput, WokenComponentStartsBeforeItsFirstContactAndTouch) {
    struct Row {
        const char* how;
        Waker waker;
    };
    for (Row row : {Row{"activated by another component", Waker::OnFrame},
                    Row{"activated by a routine", Waker::Routine},
                    Row{"copied from a pool's template", Waker::PoolCopy}})
        for (const std::string heard : {"trigger", "touch"}) {
            SCOPED_TRACE(std::string(row.how) + ", hearing a " + heard);
            UiWorld w(1280, 720);
            if (heard == "trigger") {
                auto* box = w.rt.CreateObject("zone")->AddComponent<BoxShape2D>();
                box->size = {4, 4};
                box->trigger = true;
            }
            auto* act = w.rt.CreateObject("activator")->AddComponent<Activator>();
            act->how = row.waker;
            if (row.waker == Waker::PoolCopy) {
                act->pool = MakeVisitor(w.rt.CreateTemplate("visitor"));
            } else {
                SceneObject* v = w.rt.CreateObject("visitor");
                v->SetActive(false);
                act->visitor = MakeVisitor(v);
            }
            Log().clear();
            w.rt.RunFrames(2);  // the activator wakes the visitor in frame 2
            if (heard == "touch") w.In().Down(w.ScreenOf(Vec3(0, 0, 0)));  // pressed in frame 3
            w.rt.RunFrames(3);
            ASSERT_FALSE(Log().empty());
            EXPECT_EQ(Log().front(), "first");
            EXPECT_EQ(std::count(Log().begin(), Log().end(), "first"), 1);
            EXPECT_EQ(std::count(Log().begin(), Log().end(), heard), 1)
                << "heard once, after its first frame";
        }
}

}  // namespace
