// The pool: grows on demand, hands out the first free copy in creation order.
#include "play/pool/PoolManager.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "play/pool/IPooleable.h"

using namespace engine;
using namespace play;

namespace {

// Deactivate() switches off its own object, which is all the pool looks at to call a copy free.
// The counter shows how often a copy was handed out.
struct Pooled final : Cloneable<Pooled>, IPooleable {
    int activations = 0;
    void Activate() override { ++activations; }
    void Deactivate() override { object().SetActive(false); }
};

struct PoolTest : ::testing::Test {
    Runtime rt;
    PoolManager* pool = nullptr;
    void Build(int amount, bool withContract = true) {
        SceneRegistry::Register("PoolTest", [=, this](Runtime& r) {
            SceneObject* tpl = r.CreateTemplate("Cloud");
            tpl->transform().SetLocalPosition({1, 2, 0});
            if (withContract) tpl->AddComponent<Pooled>();
            SceneObject* o = r.CreateObject("Pool");
            // The pool sits away from the origin to tell local from world placement: a copy that
            // kept its world x of 1 would have a local x of -9, not 1.
            o->transform().SetPosition({10, 0, 0});
            pool = o->AddComponent<PoolManager>();
            pool->objectToInstance = tpl;
            pool->amountToInstance = amount;
        });
        ASSERT_TRUE(rt.LoadSceneNow("PoolTest"));
        // The pool fills itself in OnFirstFrame, so one frame must run before a test looks at
        // myObjects.
        rt.Step();
    }
};

TEST_F(PoolTest, FirstFrameMakesTheCopiesInactiveUnderThePoolPlacedLikeTheTemplate) {
    Build(3);
    ASSERT_EQ(pool->myObjects.size(), 3u);
    for (auto& o : pool->myObjects) {
        EXPECT_FALSE(o->activeSelf());
        EXPECT_EQ(o->parent(), &pool->object());
        EXPECT_EQ(o->transform().localPosition(), Vec3(1, 2, 0));
    }
}

TEST_F(PoolTest, EmptyPoolGrowsByOneOnEachCallWhileAllAreInUse) {
    Build(0);
    EXPECT_TRUE(pool->myObjects.empty());
    SceneObject* a = pool->onPool();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(pool->myObjects.size(), 1u);
    EXPECT_TRUE(a->activeInHierarchy());
    EXPECT_EQ(a->GetComponent<Pooled>()->activations, 1);
    SceneObject* b = pool->onPool();
    EXPECT_NE(a, b);
    EXPECT_EQ(pool->myObjects.size(), 2u);
}

TEST_F(PoolTest, FirstFreeCopyInCreationOrderIsReusedReactivated) {
    Build(3);
    SceneObject* first = pool->onPool();
    SceneObject* second = pool->onPool();
    EXPECT_EQ(first, pool->myObjects[0].Get());
    EXPECT_EQ(second, pool->myObjects[1].Get());
    // Released in the opposite order to their creation, so the next call shows that creation order
    // decides, not which copy was freed first.
    second->GetComponent<Pooled>()->Deactivate();
    first->GetComponent<Pooled>()->Deactivate();
    rt.Step();
    SceneObject* again = pool->onPool();
    EXPECT_EQ(again, first);
    EXPECT_TRUE(again->activeInHierarchy());
    // One for the first hand-out and one for the reuse; filling the pool calls only Deactivate(),
    // which is not counted.
    EXPECT_EQ(again->GetComponent<Pooled>()->activations, 2);
    EXPECT_EQ(pool->onPool(), second);
    EXPECT_EQ(pool->onPool(), pool->myObjects[2].Get());
    EXPECT_EQ(pool->myObjects.size(), 3u);
}

TEST_F(PoolTest, TemplateWithoutTheContractLogsTheWarningAndStaysEmpty) {
    // The capture must exist before Build(), because the warning is logged during the frame that
    // Build() steps.
    LogCapture log;
    Build(4, false);
    EXPECT_EQ(log.Count(PoolManager::kMissingContractLine), 1);
    EXPECT_TRUE(pool->myObjects.empty());
    EXPECT_EQ(pool->onPool(), nullptr);
}

}  // namespace
