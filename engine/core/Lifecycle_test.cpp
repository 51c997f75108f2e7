/*
 * Pins down the order in which the runtime wakes, starts, steps and destroys components, and when
 * scene loads take effect. Each test registers a small scene, loads it and steps frames, while
 * Recorder components write "id:step" lines into one log shared by all tests. The assertions
 * compare that log, whole or filtered by id, with the expected order. Callbacks placed on a
 * Recorder let a test act from inside a step, where deferral matters.
 */
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/testing/TestScene.h"

using namespace engine;
using engine::testing::HookLog;
using engine::testing::Only;
using engine::testing::Recorder;

namespace {

// The id is set after AddComponent returns. That is early enough inside a scene builder, because
// creation steps run once the whole scene is built; a component added to a live scene would log
// its creation before having its id.
Recorder* Add(SceneObject* o, const std::string& id, int priority = 0) {
    auto* r = o->AddComponent<Recorder>();
    r->id = id;
    r->priority = priority;
    return r;
}

struct LifecycleTest : ::testing::Test {
    // The log outlives each test, so lines from an earlier one would otherwise appear in the next.
    void SetUp() override { HookLog().clear(); }
};

TEST_F(LifecycleTest, SceneWakesAllCreationStepsBeforeAnyFirstFrameAndRunOnLoadBetween) {
    SceneRegistry::Register("lc-basic", [](Runtime& rt) {
        Add(rt.CreateObject("a"), "a");
        auto* b = rt.CreateObject("b");
        Add(b, "b");
        Add(rt.CreateObject("c", b), "c");
    });
    Runtime rt;
    rt.AddRunOnLoadHook([] { HookLog().push_back("hook"); });
    ASSERT_TRUE(rt.LoadSceneNow("lc-basic"));
    // Create and enable come in pairs, object by object, and not as two passes over the scene. The
    // hook runs after the last pair.
    EXPECT_EQ(HookLog(), (std::vector<std::string>{"a:create", "a:enable", "b:create", "b:enable", "c:create",
                                                   "c:enable", "hook"}));
    HookLog().clear();
    rt.Step();
    // The frame goes in passes: every start, then every frame step, then every late step.
    EXPECT_EQ(HookLog(), (std::vector<std::string>{"a:start", "b:start", "c:start", "a:frame", "b:frame",
                                                   "c:frame", "a:late", "b:late", "c:late"}));
}

TEST_F(LifecycleTest, RunOnLoadHookRunsOnlyForTheFirstScene) {
    SceneRegistry::Register("lc-empty", [](Runtime& rt) { rt.CreateObject("x"); });
    Runtime rt;
    int calls = 0;
    rt.AddRunOnLoadHook([&] { ++calls; });
    rt.LoadSceneNow("lc-empty");
    // LoadScene only requests the load, which the first Step below carries out. The second Step
    // then runs a frame in the reloaded scene, and the hook count must still be 1.
    rt.LoadScene("lc-empty");
    rt.Step();
    rt.Step();
    EXPECT_EQ(calls, 1);
}

// The priorities are 10, -5, 0 and -5 in creation order. Sorted from low to high they give bush1,
// bush2, plain, manager, with the two equal bushes keeping the order they were created in.
TEST_F(LifecycleTest, FirstFramePriorityOrdersStartsThenSceneOrder) {
    SceneRegistry::Register("lc-priority", [](Runtime& rt) {
        Add(rt.CreateObject("manager"), "manager", 10);
        Add(rt.CreateObject("bush1"), "bush1", -5);
        Add(rt.CreateObject("plain"), "plain");
        Add(rt.CreateObject("bush2"), "bush2", -5);
    });
    Runtime rt;
    rt.LoadSceneNow("lc-priority");
    HookLog().clear();
    rt.Step();
    auto log = HookLog();
    std::vector<std::string> starts;
    for (auto& l : log)
        if (l.ends_with(":start")) starts.push_back(l);
    EXPECT_EQ(starts,
              (std::vector<std::string>{"bush1:start", "bush2:start", "plain:start", "manager:start"}));
}

TEST_F(LifecycleTest, ObjectDeactivatedDuringAnotherCreationStepNeverStarts) {
    // Both cases: the victim woke before the deactivation, and it had not woken yet.
    for (bool victimFirst : {true, false}) {
        HookLog().clear();
        // Each case registers its own scene name, so the second does not depend on replacing the
        // first.
        std::string scene = victimFirst ? "lc-deact-a" : "lc-deact-b";
        SceneRegistry::Register(scene, [victimFirst](Runtime& rt) {
            SceneObject* victim = nullptr;
            auto makeVictim = [&] {
                victim = rt.CreateObject("victim");
                Add(victim, "victim");
            };
            if (victimFirst) makeVictim();
            auto* killer = Add(rt.CreateObject("killer"), "killer");
            if (!victimFirst) makeVictim();
            // Taken only after both possible creation points, since the victim pointer is null
            // until makeVictim has run.
            Ref<SceneObject> v(victim);
            // Runs in the killer's creation step, while the scene is still waking and no first
            // frame has run.
            killer->onCreate = [v](Recorder&) { v->SetActive(false); };
        });
        Runtime rt;
        rt.LoadSceneNow(scene);
        rt.RunFrames(3);
        auto victimLog = Only(HookLog(), "victim:");
        // Three frames pass, so a start that was merely postponed would be caught as well.
        EXPECT_EQ(std::count(victimLog.begin(), victimLog.end(), "victim:start"), 0) << scene;
        EXPECT_EQ(std::count(victimLog.begin(), victimLog.end(), "victim:frame"), 0) << scene;
    }
}

TEST_F(LifecycleTest, FirstFrameIsDeferredUntilTheActivatingCodeReturns) {
    SceneRegistry::Register("lc-defer", [](Runtime& rt) {
        auto* later = rt.CreateObject("later");
        // Deactivated before the component is added, so it does not wake along with the scene.
        later->SetActive(false);
        Add(later, "later");
        auto* ctl = Add(rt.CreateObject("ctl"), "ctl");
        Ref<SceneObject> l(later);
        ctl->onFrame = [l](Recorder&) {
            // Activates once only; in later frames the object is already active and the log gets
            // no second marker.
            if (l->activeSelf()) return;
            l->SetActive(true);
            HookLog().push_back("after-activate");
        };
    });
    Runtime rt;
    rt.LoadSceneNow("lc-defer");
    rt.Step();
    auto log = HookLog();
    // Creation and enable run inside SetActive; the first frame waits for the next frame.
    auto pos = [&](const std::string& s) { return std::find(log.begin(), log.end(), s) - log.begin(); };
    // A line that is missing gets the position one past the end, so this also fails if the
    // creation step never ran.
    EXPECT_LT(pos("later:create"), pos("after-activate"));
    // The activation happens in the frame pass, after this frame's starts, so the first frame has
    // to wait for the next Step.
    EXPECT_EQ(std::count(log.begin(), log.end(), "later:start"), 0);
    HookLog().clear();
    rt.Step();
    auto l2 = Only(HookLog(), "later:");
    ASSERT_GE(l2.size(), 2u);
    EXPECT_EQ(l2[0], "later:start");
    EXPECT_EQ(l2[1], "later:frame");
}

// Being disabled holds back the start but does not cancel it, and once delivered it is not
// repeated by later disabling and enabling.
TEST_F(LifecycleTest, FirstFrameWaitsForTheFirstEnableAndRunsOnce) {
    SceneRegistry::Register("lc-enable", [](Runtime& rt) {
        auto* r = Add(rt.CreateObject("btn"), "btn");
        // Disabled while the scene is being built, so the component wakes without an enable step.
        r->SetEnabled(false);
    });
    Runtime rt;
    rt.LoadSceneNow("lc-enable");
    auto* r = rt.Find("btn")->GetComponent<Recorder>();
    rt.RunFrames(2);
    // Two frames leave just the creation line: no enable, start or frame step reaches a disabled
    // component.
    EXPECT_EQ(Only(HookLog(), "btn:"), (std::vector<std::string>{"btn:create"}));
    HookLog().clear();
    r->SetEnabled(true);
    r->SetEnabled(true);  // already enabled: nothing more
    rt.Step();
    r->SetEnabled(false);
    r->SetEnabled(true);
    rt.Step();
    // The first line holds the enable and the frame that includes the start. The second begins
    // with the disable and enable pair, and its frame has no start.
    EXPECT_EQ(HookLog(), (std::vector<std::string>{"btn:enable", "btn:start", "btn:frame", "btn:late",
                                                   "btn:disable", "btn:enable", "btn:frame", "btn:late"}));
}

TEST_F(LifecycleTest, EnableAndDisableFireOnTransitionsOfTheHierarchyOnly) {
    SceneRegistry::Register("lc-transitions", [](Runtime& rt) {
        auto* p = rt.CreateObject("p");
        auto* c = rt.CreateObject("c", p);
        Add(c, "c");
    });
    Runtime rt;
    rt.LoadSceneNow("lc-transitions");
    // Gets the start and a full frame over with, so that the log below holds transitions alone.
    rt.Step();
    auto* p = rt.Find("p");
    auto* c = p->GetChild(0);
    HookLog().clear();
    c->SetActive(false);  // disable
    p->SetActive(false);  // child already inactive: nothing
    c->SetActive(true);   // parent inactive: still nothing
    p->SetActive(true);   // enable
    p->SetActive(true);   // no change
    // Five calls give two lines, because a hook fires only when the component's effective state
    // flips: at the first call, and at the fourth, when both parent and child are active again.
    EXPECT_EQ(HookLog(), (std::vector<std::string>{"c:disable", "c:enable"}));
}

TEST_F(LifecycleTest, ComponentAddedAtRunTimeWakesAtOnceAndStartsNextFrame) {
    SceneRegistry::Register("lc-runtime-add", [](Runtime& rt) { rt.CreateObject("host"); });
    Runtime rt;
    rt.LoadSceneNow("lc-runtime-add");
    rt.Step();
    // The id goes in through the constructor here, because the creation step runs before
    // AddComponent returns.
    rt.Find("host")->AddComponent<Recorder>("late");
    EXPECT_EQ(HookLog(), (std::vector<std::string>{"late:create", "late:enable"}));
    rt.Step();
    // Index 2 is the first line after the create and enable already checked, so nothing comes
    // between them and the start.
    EXPECT_EQ(HookLog()[2], "late:start");
}

TEST_F(LifecycleTest, DisabledComponentStillGetsItsCreationStep) {
    SceneRegistry::Register("lc-disabled", [](Runtime& rt) {
        auto* r = Add(rt.CreateObject("d"), "d");
        r->SetEnabled(false);
    });
    Runtime rt;
    rt.LoadSceneNow("lc-disabled");
    rt.RunFrames(2);
    // The creation step depends on the object being active and not on the component's enabled
    // flag, which holds back everything after it.
    EXPECT_EQ(HookLog(), (std::vector<std::string>{"d:create"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrameAndIdempotent) {
    SceneRegistry::Register("lc-destroy", [](Runtime& rt) {
        auto* victim = rt.CreateObject("victim");
        Add(victim, "victim");
        Add(rt.CreateObject("child", victim), "child");
        auto* killer = Add(rt.CreateObject("killer"), "killer");
        Ref<SceneObject> v(victim);
        // The killer was created after the victim, so the victim's own frame step has already run
        // when this does.
        killer->onFrame = [v](Recorder& self) {
            if (!v) return;
            // Asked for twice on purpose: the second request must not lead to a second destroy
            // step.
            self.runtime().Destroy(v.Get());
            self.runtime().Destroy(v.Get());
            // Logs what the Ref says straight after the requests; it has to stay valid until the
            // frame ends.
            HookLog().push_back(v ? "still-there" : "gone");
        };
    });
    Runtime rt;
    rt.LoadSceneNow("lc-destroy");
    Ref<SceneObject> victim(rt.Find("victim"));
    rt.Step();
    EXPECT_FALSE(victim);
    auto log = HookLog();
    EXPECT_NE(std::find(log.begin(), log.end(), "still-there"), log.end());
    // Later steps of the frame still ran for the doomed object, then it was disabled and destroyed once.
    auto v = Only(log, "victim:");
    EXPECT_EQ(std::count(v.begin(), v.end(), "victim:destroy"), 1);
    // The late pass comes after the request in the same frame, so one late line shows that the
    // object was still being stepped.
    EXPECT_EQ(std::count(v.begin(), v.end(), "victim:late"), 1);
    // Only the parent was named in the request; the child goes with it.
    EXPECT_EQ(Only(log, "child:").back(), "child:destroy");
    rt.Step();
    // Three objects were built and the killer alone remains.
    EXPECT_EQ(rt.ObjectCount(), 1u);
}

TEST_F(LifecycleTest, ComponentCanDestroyItselfInsideItsOwnStep) {
    SceneRegistry::Register("lc-selfdestroy", [](Runtime& rt) {
        auto* r = Add(rt.CreateObject("e"), "e");
        // Destroys the component while its own callback is still running, which works only because
        // the removal waits for the end of the frame.
        r->onFrame = [](Recorder& self) { self.runtime().Destroy(&self); };
    });
    Runtime rt;
    rt.LoadSceneNow("lc-selfdestroy");
    auto* obj = rt.Find("e");
    rt.Step();
    rt.Step();
    // The object outlives its component; only the Recorder is gone from it.
    EXPECT_EQ(obj->GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(Only(HookLog(), "e:").back(), "e:destroy");
}

TEST_F(LifecycleTest, SceneLoadHappensAtTheEndOfTheFrameWithKeptObjectsAndDestroySteps) {
    SceneRegistry::Register("lc-scene-a", [](Runtime& rt) {
        Add(rt.CreateObject("old"), "old");
        auto* keeper = rt.CreateObject("keeper");
        Add(keeper, "keeper");
        rt.KeepAcrossLoads(keeper);
        auto* loader = Add(rt.CreateObject("loader"), "loader");
        loader->onFrame = [](Recorder& self) {
            // Stops a second request while one is pending or once the other scene is active.
            if (self.runtime().activeSceneName() != "lc-scene-a" || self.runtime().scenePending()) return;
            self.runtime().LoadScene("lc-scene-b");
            HookLog().push_back("code-after-load-request");
        };
    });
    SceneRegistry::Register("lc-scene-b", [](Runtime& rt) { Add(rt.CreateObject("new"), "new"); });
    Runtime rt;
    rt.LoadSceneNow("lc-scene-a");
    Ref<SceneObject> keeper(rt.Find("keeper"));
    HookLog().clear();
    rt.Step();
    auto log = HookLog();
    auto pos = [&](const std::string& s) { return std::find(log.begin(), log.end(), s) - log.begin(); };
    // The request returns at once: the loader's code goes on, and the old scene still gets its
    // late pass before anything is destroyed.
    EXPECT_LT(pos("code-after-load-request"), pos("old:late"));
    EXPECT_LT(pos("old:late"), pos("old:destroy"));
    // The old scene is taken down fully before the new one wakes, so the two never overlap in the
    // log.
    EXPECT_LT(pos("old:destroy"), pos("new:create"));
    EXPECT_EQ(rt.activeSceneName(), "lc-scene-b");
    EXPECT_TRUE(keeper);
    EXPECT_EQ(rt.Find("old"), nullptr);
    EXPECT_EQ(std::count(log.begin(), log.end(), "keeper:destroy"), 0);
    HookLog().clear();
    rt.Step();
    // A kept object is carried over as it is. It gets no second create, enable or start and simply
    // goes on with its frames.
    EXPECT_EQ(Only(HookLog(), "keeper:"), (std::vector<std::string>{"keeper:frame", "keeper:late"}));
}

TEST_F(LifecycleTest, ReloadingTheActiveSceneBuildsItAfresh) {
    SceneRegistry::Register("lc-reload", [](Runtime& rt) { Add(rt.CreateObject("thing"), "thing"); });
    Runtime rt;
    rt.LoadSceneNow("lc-reload");
    Ref<SceneObject> first(rt.Find("thing"));
    // Naming the active scene is not treated as nothing to do; it is rebuilt like any other.
    rt.LoadScene("lc-reload");
    rt.Step();
    // The Ref follows the old object and not its name, so it is empty although Find gives a new
    // "thing".
    EXPECT_FALSE(first);
    ASSERT_NE(rt.Find("thing"), nullptr);
    // A count of 1 shows that the old object is not left beside the new one.
    EXPECT_EQ(rt.ObjectCount(), 1u);
}

TEST_F(LifecycleTest, UnknownSceneLoadsNothing) {
    SceneRegistry::Register("lc-stay", [](Runtime& rt) { rt.CreateObject("here"); });
    Runtime rt;
    rt.LoadSceneNow("lc-stay");
    EXPECT_FALSE(rt.LoadScene("no-such-scene"));
    // Gives a wrongly queued load the chance to take effect, since loads happen at the end of a
    // frame.
    rt.Step();
    EXPECT_EQ(rt.activeSceneName(), "lc-stay");
    EXPECT_NE(rt.Find("here"), nullptr);
}

}  // namespace
