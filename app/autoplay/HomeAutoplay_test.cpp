#include "app/autoplay/HomeAutoplay.h"

#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "menus/buttons/BackButton.h"
#include "menus/buttons/ParentControlMenu.h"
#include "menus/exit/PopupClose.h"
#include "menus/mainmenu/MenuTestSupport.h"
#include "play/autoplay/Finger.h"

namespace app {
namespace {
using namespace engine;
using menus::testing::MenuTest;

struct HomeTest : MenuTest {
    bool GoHome(int maxSeconds = 20) {
        Finger finger(*rt);
        HomeAutoplay home(*rt, finger);
        for (int f = 0; f < 60 * maxSeconds; ++f) {
            Frames(1);
            if (home.Step()) return true;
        }
        ADD_FAILURE() << "still " << home.where();
        return false;
    }
};

// Wherever the program was left in the menu, the way home closes it without leaving the
// program: the exit question by its close button (its back key would quit), the rest by back.
TEST_F(HomeTest, ClosesWhatIsOpenOverTheMenuWithoutQuitting) {
    struct Case {
        const char* what;
        void (*open)(Runtime&);
    };
    const Case cases[] = {
        {"nothing open", [](Runtime&) {}},
        {"the exit question", [](Runtime& r) { r.FindObjectOfType<menus::PopupClose>()->ShowMenu(); }},
        {"the parents' gate", [](Runtime& r) { r.FindObjectOfType<menus::ParentControlMenu>()->ShowMenu(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        rt.reset();
        Open();
        Settle();
        c.open(*rt);
        Seconds(1.5);  // shown and standing
        ASSERT_TRUE(GoHome());
        EXPECT_FALSE(rt->quitRequested());
        EXPECT_TRUE(menu().Active());
        EXPECT_FALSE(rt->FindObjectOfType<menus::PopupClose>()->isShowing);
        EXPECT_FALSE(rt->FindObjectOfType<menus::ParentControlMenu>()->isActive);
    }
}

TEST_F(HomeTest, LeavesAGameByTheBackKey) {
    SceneRegistry::Register("HomeTestGame",
                            [](Runtime& r) { r.CreateObject("Back")->AddComponent<menus::BackButton>(); });
    Open();
    rt->LoadSceneNow("HomeTestGame");
    ASSERT_TRUE(GoHome());
    EXPECT_EQ(rt->activeSceneName(), "Menu");
}

}  // namespace
}  // namespace app
