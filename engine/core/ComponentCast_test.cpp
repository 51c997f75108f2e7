#include "engine/core/ComponentCast.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"

using namespace engine;

namespace {

struct Shape : Component {};
struct Round : Shape {};
struct Square : Shape {};
struct Other : Component {};
struct Talker {
    virtual ~Talker() = default;
    int said = 0;
};
// The interface first, so that the Component part does not start where the object does.
struct TalkingRound : Talker, Round {};

struct Case {
    Component* component;
    Shape* shape;  // what dynamic_cast gives
    Round* round;
    Talker* talker;
};

// Every cast is asked twice per component and in mixed orders, so a remembered answer for one type
// that leaked onto another would show.
TEST(ComponentCast, GivesWhatDynamicCastGivesForEachTypeEveryTime) {
    Runtime rt;
    SceneObject* o = rt.CreateObject("o");
    std::vector<Component*> parts = {o->AddComponent<Round>(), o->AddComponent<Square>(),
                                     o->AddComponent<Other>(), o->AddComponent<TalkingRound>(),
                                     o->AddComponent<Round>()};
    std::vector<Case> cases;
    for (Component* c : parts)
        cases.push_back({c, dynamic_cast<Shape*>(c), dynamic_cast<Round*>(c), dynamic_cast<Talker*>(c)});
    ASSERT_NE(static_cast<void*>(cases[3].talker), static_cast<void*>(cases[3].component));

    for (int pass = 0; pass < 2; ++pass)
        for (size_t i = 0; i < cases.size(); ++i) {
            const Case& k = cases[pass ? cases.size() - 1 - i : i];
            SCOPED_TRACE(testing::Message() << "pass " << pass << " part " << i);
            EXPECT_EQ(ComponentCast<Shape>(k.component), k.shape);
            EXPECT_EQ(ComponentCast<Round>(k.component), k.round);
            EXPECT_EQ(ComponentCast<Talker>(k.component), k.talker);
            EXPECT_EQ(ComponentCast<Component>(k.component), k.component);
        }
    EXPECT_EQ(ComponentCast<Round>(static_cast<Component*>(nullptr)), nullptr);
}

// The searches by type that use it keep finding exactly the components of that type, in order.
TEST(ComponentCast, SearchesByTypeFindTheSameComponentsInHierarchyOrder) {
    Runtime rt;
    SceneObject* root = rt.CreateObject("root");
    SceneObject* child = rt.CreateObject("child", root);
    SceneObject* off = rt.CreateObject("off", root);
    SceneObject* deep = rt.CreateObject("deep", child);
    Round* r1 = root->AddComponent<Round>();
    root->AddComponent<Other>();
    Square* s1 = child->AddComponent<Square>();
    auto* tr = deep->AddComponent<TalkingRound>();
    off->AddComponent<Round>();
    off->SetActive(false);

    EXPECT_EQ(rt.FindObjectsOfType<Shape>(), (std::vector<Shape*>{r1, s1, tr}));
    EXPECT_EQ(rt.FindObjectsOfType<Round>(), (std::vector<Round*>{r1, tr}));
    EXPECT_EQ(rt.FindObjectsOfType<Round>(true).size(), 3u);
    EXPECT_EQ(deep->GetComponent<Shape>(), tr);
    EXPECT_EQ(child->GetComponent<Round>(), nullptr);
    std::vector<Square*> kept = {nullptr, nullptr};
    rt.FindObjectsOfType(kept);  // emptied first
    EXPECT_EQ(kept, (std::vector<Square*>{s1}));
}

}  // namespace
