/*
 * Exercises references, cloning, transforms and component lookup through a real Runtime. The
 * reference tests share a fixture that loads an empty scene, build objects in it, then destroy or
 * clone them and look at what each Ref reads. The transform tests check angle conversion directly,
 * or register a scene and build small hierarchies by hand. Destruction takes effect only when a
 * frame is stepped, so those tests call Step before expecting a reference to be empty.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/testing/TestScene.h"

using namespace engine;

namespace {

struct Part : Cloneable<Part> {
    int value = 0;
};
// Covers the cases a clone has to tell apart: references to a component and an object inside the
// copied hierarchy, one to something outside it, and references held in a vector.
struct Holder : Cloneable<Holder> {
    Ref<Part> inside;
    Ref<SceneObject> insideObject;
    Ref<Part> outside;
    std::vector<Ref<SceneObject>> points;
};
// Derives from Component directly instead of through Cloneable, so Instantiate has to leave it out
// and log that.
struct NotCopyable : Component {};

// Not an EngineObject, so a Ref to it has to reach the life block through a dynamic_cast; that
// needs the type to be polymorphic.
struct Iface {
    virtual ~Iface() = default;
    virtual int Answer() = 0;
};
struct Implementor : Cloneable<Implementor>, Iface {
    int Answer() override { return 42; }
};

struct RefTest : ::testing::Test {
    Runtime rt;
    void SetUp() override {
        // The scene is registered before it is loaded by name; its setup function adds nothing, so
        // each test starts with only what it creates.
        SceneRegistry::Register("refs", [](Runtime&) {});
        rt.LoadSceneNow("refs");
    }
};

TEST_F(RefTest, ReferenceReadsEmptyOnceTheObjectIsDestroyedAtTheEndOfTheFrame) {
    auto* o = rt.CreateObject("o");
    auto* part = o->AddComponent<Part>();
    Ref<SceneObject> ro(o);
    Ref<Part> rp(part);
    Ref<Iface> none;
    rt.Destroy(o);
    // A second request in the same frame must be harmless.
    rt.Destroy(o);
    EXPECT_TRUE(ro);  // still there for the rest of the frame
    rt.Step();
    EXPECT_FALSE(ro);
    // Destroying the object also takes its components, so the component reference empties without
    // a Destroy of its own.
    EXPECT_FALSE(rp);
    EXPECT_EQ(rp.Get(), nullptr);
    EXPECT_FALSE(none);
}

TEST_F(RefTest, ComponentDestroyLeavesTheObject) {
    auto* o = rt.CreateObject("o");
    Ref<Part> rp(o->AddComponent<Part>());
    // Only the component is passed to Destroy; the object must survive and still be found by name.
    rt.Destroy(rp.Get());
    rt.Step();
    EXPECT_FALSE(rp);
    EXPECT_EQ(o->GetComponent<Part>(), nullptr);
    EXPECT_EQ(rt.Find("o"), o);
}

TEST_F(RefTest, InterfaceReferencesTrackTheirComponent) {
    auto* o = rt.CreateObject("o");
    auto* impl = o->AddComponent<Implementor>();
    // The Ref stores the interface pointer but watches the life block of the component behind it,
    // which is why it empties below when the object goes.
    Ref<Iface> ri(static_cast<Iface*>(impl));
    EXPECT_EQ(ri->Answer(), 42);
    EXPECT_EQ(o->GetComponent<Iface>(), static_cast<Iface*>(impl));
    rt.Destroy(o);
    rt.Step();
    EXPECT_FALSE(ri);
}

TEST_F(RefTest, CloneRemapsInternalReferencesAndKeepsOutsideOnes) {
    auto* outsider = rt.CreateObject("outsider")->AddComponent<Part>();
    auto* tmpl = rt.CreateObject("tmpl");
    auto* child = rt.CreateObject("child", tmpl);
    child->transform().SetLocalPosition({1, 2, 3});
    auto* innerPart = child->AddComponent<Part>();
    innerPart->value = 7;
    auto* h = tmpl->AddComponent<Holder>();
    h->inside = innerPart;
    h->insideObject = child;
    h->outside = outsider;
    h->points = {Ref<SceneObject>(child), Ref<SceneObject>(tmpl)};
    tmpl->AddComponent<NotCopyable>();

    // The parent stands away from the origin, so the position checks at the end can tell a kept
    // local position from a kept world position.
    auto* parent = rt.CreateObject("parent");
    parent->transform().SetPosition({10, 0, 0});
    engine::LogCapture logs;
    SceneObject* copy = rt.Instantiate(*tmpl, parent);
    // Exactly one line is expected, for the NotCopyable component; the rest of the hierarchy is
    // still copied.
    EXPECT_EQ(logs.Count("cannot be copied"), 1);
    ASSERT_EQ(copy->childCount(), 1);
    auto* ch = copy->GetComponent<Holder>();
    ASSERT_NE(ch, nullptr);
    EXPECT_EQ(ch->inside.Get(), copy->GetChild(0)->GetComponent<Part>());
    // Checked apart from the line above so that a reference still pointing into the template is
    // caught; the value 7 then shows that the data was copied as well.
    EXPECT_NE(ch->inside.Get(), innerPart);
    EXPECT_EQ(ch->inside->value, 7);
    EXPECT_EQ(ch->insideObject.Get(), copy->GetChild(0));
    // The outsider is not part of the cloned hierarchy, so the remap finds no entry for it and the
    // reference keeps its target.
    EXPECT_EQ(ch->outside.Get(), outsider);
    EXPECT_EQ(ch->points[0].Get(), copy->GetChild(0));
    // The template's reference to its own root must become a reference to the copy's root.
    EXPECT_EQ(ch->points[1].Get(), copy);
    // The template's placement relative to its own parent is kept under the new parent.
    EXPECT_EQ(copy->GetChild(0)->transform().localPosition(), Vec3(1, 2, 3));
    // The template's root has local position zero, so under a parent at x = 10 the copy lands at x
    // = 10.
    EXPECT_EQ(copy->transform().position(), Vec3(10, 0, 0));
    EXPECT_EQ(copy->GetComponent<NotCopyable>(), nullptr);
}

TEST_F(RefTest, CopyIsAsActiveAsTheTemplateAndWakesAtOnceWhenActive) {
    // The hook log is shared between tests, so entries from earlier ones are cleared first.
    engine::testing::HookLog().clear();
    auto* tmpl = rt.CreateTemplate("prefab");
    tmpl->AddComponent<engine::testing::Recorder>("rec");
    EXPECT_FALSE(tmpl->activeInHierarchy());
    rt.RunFrames(2);
    EXPECT_TRUE(engine::testing::HookLog().empty());  // templates never run
    auto* a = rt.Instantiate(*tmpl);
    // Both hooks have run by the time Instantiate returns; no frame is stepped in between.
    EXPECT_EQ(engine::testing::HookLog(), (std::vector<std::string>{"rec:create", "rec:enable"}));
    tmpl->SetActive(false);
    auto* b = rt.Instantiate(*tmpl);
    EXPECT_TRUE(a->activeSelf());
    EXPECT_FALSE(b->activeSelf());
    // Still the two entries from the first copy: the inactive one ran neither its create nor its
    // enable hook.
    EXPECT_EQ(engine::testing::HookLog().size(), 2u);
}

TEST_F(RefTest, TemplatesKeepTheirIdentityAcrossSceneLoads) {
    auto* tmpl = rt.CreateTemplate("deck");
    Ref<SceneObject> r(tmpl);
    rt.LoadScene("refs");
    // LoadScene only takes effect with the next step, unlike LoadSceneNow in the fixture.
    rt.Step();
    EXPECT_EQ(r.Get(), tmpl);
}

TEST(TransformTest, EulerAnglesFollowZThenXThenYAndReadBackInZeroTo360) {
    struct Row {
        Vec3 in;
        Vec3 out;
    };
    for (Row row :
         {Row{{0, 0, -90}, {0, 0, 270}}, Row{{0, 0, 450}, {0, 0, 90}}, Row{{30, 40, 50}, {30, 40, 50}},
          Row{{90, 0, 180}, {90, 0, 180}}, Row{{-10, 0, 0}, {350, 0, 0}}, Row{{0, 180, 0}, {0, 180, 0}}}) {
        const Vec3 e = QuatToEuler(EulerToQuat(row.in));
        // (90, 0, 180) is a gimbal pose: compare the rotation, not the numbers.
        const Quat a = EulerToQuat(e), b = EulerToQuat(row.out);
        // A quaternion and its negative describe the same rotation, so the absolute value of the
        // dot product is compared with 1.
        EXPECT_GT(std::fabs(glm::dot(a, b)), 0.9999f) << row.in.x << "," << row.in.y << "," << row.in.z;
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(e[i], 0.0f);
            EXPECT_LT(e[i], 360.0f);
        }
    }
    // Z is applied first: rotating (1,0,0) by Z 90 then Y 90 gives (0,1,0) then stays (0,1,0).
    const Vec3 v = EulerToQuat({0, 90, 90}) * Vec3(1, 0, 0);
    EXPECT_NEAR(v.y, 1.0f, 1e-5f);
    const Vec3 w = EulerToQuat({90, 0, 90}) * Vec3(1, 0, 0);  // Z: (0,1,0), then X 90: (0,0,1)
    EXPECT_NEAR(w.z, 1.0f, 1e-5f);
}

TEST(TransformTest, ReparentingKeepsTheWorldPoseAndSiblingOrderMoves) {
    SceneRegistry::Register("tf", [](Runtime&) {});
    Runtime rt;
    rt.LoadSceneNow("tf");
    auto* a = rt.CreateObject("a");
    a->transform().SetPosition({5, 0, 0});
    a->transform().SetEulerAngles({0, 0, 90});
    a->transform().SetLocalScale({2, 2, 2});
    auto* b = rt.CreateObject("b");
    b->transform().SetPosition({6, 1, 0});
    b->SetParent(a);
    // SetParent keeps the world pose by default, so the local values are recomputed: under a
    // parent scaled by 2, a world scale of 1 becomes 0.5.
    EXPECT_NEAR(glm::distance(b->transform().position(), Vec3(6, 1, 0)), 0, 1e-5f);
    EXPECT_NEAR(b->transform().localScale().x, 0.5f, 1e-5f);
    EXPECT_NEAR(b->transform().localPosition().x, 0.5f, 1e-5f);  // (1,1) turned back by 90 and halved
    EXPECT_NEAR(b->transform().localPosition().y, -0.5f, 1e-5f);
    // Passing false keeps the local values instead, so the local x of 0.5 becomes the world x.
    b->SetParent(nullptr, false);
    EXPECT_NEAR(b->transform().position().x, 0.5f, 1e-5f);

    auto* p = rt.CreateObject("p");
    for (const char* n : {"c0", "c1", "c2"}) rt.CreateObject(n, p);
    // The order goes from c0 c1 c2 to c1 c2 c0, back to c0 c1 c2, and with c2 moved to index 1
    // ends as c0 c2 c1.
    p->GetChild(0)->SetAsLastSibling();
    EXPECT_EQ(p->GetChild(2)->name, "c0");
    p->GetChild(2)->SetAsFirstSibling();
    EXPECT_EQ(p->GetChild(0)->name, "c0");
    p->GetChild(2)->SetSiblingIndex(1);
    EXPECT_EQ(p->GetChild(1)->name, "c2");
    EXPECT_EQ(p->GetChild(1)->GetSiblingIndex(), 1);
    engine::LogCapture logs;
    EXPECT_EQ(p->GetChild(7), nullptr);
    p->SetParent(p->GetChild(0));  // a cycle is refused
    EXPECT_EQ(p->parent(), nullptr);
    // One line comes from the child index out of range and one from the refused cycle.
    EXPECT_EQ(logs.Lines().size(), 2u);
}

TEST(TransformTest, ComponentsAreFoundByTypeBaseAndInterfaceAcrossTheHierarchy) {
    SceneRegistry::Register("find", [](Runtime&) {});
    Runtime rt;
    rt.LoadSceneNow("find");
    auto* root = rt.CreateObject("root");
    auto* mid = rt.CreateObject("mid", root);
    auto* leaf = rt.CreateObject("leaf", mid);
    auto* impl = leaf->AddComponent<Implementor>();
    leaf->AddComponent<Part>()->value = 1;
    leaf->AddComponent<Part>()->value = 2;
    mid->SetActive(false);
    // The leaf is active itself but sits under an inactive parent, so the default search skips it;
    // passing true includes it.
    EXPECT_EQ(root->GetComponentInChildren<Iface>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Iface>(true), static_cast<Iface*>(impl));
    EXPECT_EQ(root->GetComponentsInChildren<Part>(true).size(), 2u);
    EXPECT_EQ(leaf->GetComponents<Part>()[1]->value, 2);
    // The search starts at the object itself, and the first component added there matches the base
    // type.
    EXPECT_EQ(leaf->GetComponentInParent<Component>(), static_cast<Component*>(impl));
    EXPECT_EQ(rt.Find("leaf"), nullptr);  // inactive objects are not found by name
    mid->SetActive(true);
    EXPECT_EQ(rt.Find("leaf"), leaf);
    EXPECT_EQ(root->FindChild("mid"), mid);
}

}  // namespace
