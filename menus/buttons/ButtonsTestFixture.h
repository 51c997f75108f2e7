#pragma once
// Test support for the buttons and panels: a clean process (saved settings, analytics ready on a
// fake, English, the shipped translations and fonts), a runtime on the fixed 60 Hz clock, taps on
// UI objects through the scripted input, and the sounds the audio manager is playing.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "core/ads/AdManager.h"
#include "core/audio/AudioManager.h"
#include "core/cloud/CloudManager.h"
#include "core/cloud/CloudTestFixture.h"
#include "core/localization/LanguageManager.h"
#include "engine/audio/SoundClip.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Camera.h"

namespace menus::testing {

struct ButtonsTest : core::testing::FakeServicesTest {
    void SetUp() override {
        FakeServicesTest::SetUp();
        core::AudioManager::Reset();
        core::LanguageManager::StartManager();
        core::LanguageManager::SetLanguageIndex(0);
        core::CloudManager::isReady = true;
        engine::Random::Seed(1);
    }
    void TearDown() override {
        rt.reset();
        core::AdManager::Reset();
        core::AudioManager::Reset();
        core::LanguageManager::SetLanguageIndex(0);
        FakeServicesTest::TearDown();
    }

    void Load(const std::string& scene) {
        ASSERT_TRUE(rt->LoadSceneNow(scene));
        rt->Step();
    }
    engine::ScriptedInput& Input() { return rt->Service<engine::InputSystem>().Scripted(); }
    engine::Vec2 ScreenOf(const engine::SceneObject& o) {
        return engine::Vec2(engine::Camera::MainOf(*rt)->WorldToScreenPoint(o.transform().position()));
    }
    // A finger down on the object for a frame, then up.
    void Tap(const engine::SceneObject& o) {
        const engine::Vec2 p = ScreenOf(o);
        Input().Down(p);
        rt->Step();
        Input().Up(p);
        rt->Step();
    }
    void Back() {
        Input().Back();
        rt->Step();
    }

    // Sources of the audio manager playing the clip at `path` now.
    int Playing(std::string_view path) {
        auto clip = engine::LoadSound(std::string(path));
        int n = 0;
        if (auto* m = core::AudioManager::Instance())
            for (auto& s : m->_audioSources)
                if (s && s->clip == clip && s->isPlaying()) ++n;
        return n;
    }
    void StopAllSounds() {
        if (auto* m = core::AudioManager::Instance())
            for (size_t i = 1; i < m->_audioSources.size(); ++i)
                if (m->_audioSources[i]) m->_audioSources[i]->Stop();
    }
    // Analytics events other than screen views.
    std::vector<services::testing::FakeAnalytics::Event> ButtonEvents() {
        std::vector<services::testing::FakeAnalytics::Event> out;
        for (auto& e : analytics->events())
            if (e.name != services::Analytics::EventScreenView) out.push_back(e);
        return out;
    }
};

}  // namespace menus::testing
