#pragma once
// Test support for the menu: the "Menu" scene on a fresh runtime of a chosen screen shape, with
// translations loaded, and fingers driven through the scripted input in screen pixels.
#include <fstream>
#include <sstream>

#include "core/catalogue/CharactersContainer.h"
#include "core/cloud/CloudTestFixture.h"
#include "core/localization/LanguageManager.h"
#include "engine/core/Resources.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiSystem.h"
#include "engine/window/Screen.h"
#include "menus/mainmenu/MainMenuController.h"

namespace menus::testing {

struct MenuTest : core::testing::CoreTest {
    std::unique_ptr<engine::Runtime> rt;

    void SetUp() override {
        CoreTest::SetUp();
        MainMenuController::delay = 1;
        MainMenuController::Instance = nullptr;
        std::ifstream in(engine::Resources::Root() / "Languages.json");
        std::stringstream text;
        text << in.rdbuf();
        core::LanguageManager::LoadTranslations(text.str());
        Language("en");
    }
    void TearDown() override {
        rt.reset();
        MainMenuController::Instance = nullptr;
        CoreTest::TearDown();
    }
    static void Language(const std::string& code) {
        for (int i = 0; i < static_cast<int>(core::LanguageManager::languages.size()); ++i)
            if (code == core::LanguageManager::languages[i]) core::LanguageManager::SetLanguageIndex(i);
    }
    std::shared_ptr<core::GameData> Game(const std::string& id) { return CoreTest::Game(id); }

    // A runtime showing the menu on a screen of w x h pixels.
    void Open(int w = 1920, int h = 1080) {
        rt = std::make_unique<engine::Runtime>();
        rt->Service<engine::Screen>().SetSize(w, h);
        rt->Service<engine::ui::UiSystem>();
        ASSERT_TRUE(rt->LoadSceneNow("Menu"));
    }
    MainMenuController& menu() { return *MainMenuController::Instance; }
    engine::ScriptedInput& input() { return rt->Service<engine::InputSystem>().Scripted(); }
    void Frames(int n) { rt->RunFrames(n); }
    void Seconds(double s) { rt->RunSeconds(s); }
    // Until the entrance is over and the buttons are in place.
    void Settle() { Seconds(3.5); }

    engine::Vec2 Centre() const { return {engine::Screen::Width() * 0.5f, engine::Screen::Height() * 0.4f}; }
    // A drag of dx pixels from the centre of the row, in `frames` even steps, then `still` frames
    // with the finger resting, then the lift.
    void Drag(float dx, int frames, int still = 0) {
        engine::Vec2 p = Centre();
        input().Down(p);
        Frames(1);
        for (int i = 0; i < frames; ++i) {
            p.x += dx / frames;
            input().Move(p);
            Frames(1);
        }
        Frames(still);
        input().Up(p);
        Frames(1);
    }
    float RowLocalX() { return menu().charactersContainer->transform().localPosition().x; }
    float RowWorldX() { return menu().charactersContainer->transform().position().x; }
    engine::Vec2 ScreenOf(const engine::SceneObject& o) {
        auto p = engine::Camera::main()->WorldToScreenPoint(o.transform().position());
        return {p.x, p.y};
    }
};

}  // namespace menus::testing
