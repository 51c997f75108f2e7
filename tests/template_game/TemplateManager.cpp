/*
 * Bubbles appear on timers set in the first frame; a tap then goes from the bubble's touch handler
 * to the manager, which hides the bubble, counts it and asks for the win on the last.
 */
#include "tests/template_game/TemplateManager.h"

#include "core/audio/AudioPaths.h"
#include "engine/core/SceneObject.h"

namespace tests::template_game {

void TemplateBubble::OnTouchUpAsButton() {
    if (popped || !manager) return;
    // Set before the manager is told, so a repeated touch cannot count twice.
    popped = true;
    manager->Popped(*this);
}

void TemplateManager::OnFirstFrame() {
    GameBase::OnFirstFrame();
    look_ = looks.Draw(kLooks);
    for (size_t i = 0; i < bubbles.size(); ++i) {
        engine::Ref<TemplateBubble> b = bubbles[i];
        Schedule("Show" + std::to_string(i), kShowEvery * static_cast<float>(i + 1), [this, b] {
            if (!b) return;
            b->object().SetActive(true);
            ++shown_;
        });
    }
}

void TemplateManager::Popped(TemplateBubble& bubble) {
    bubble.object().SetActive(false);
    PlaySound(audiopaths::ButtonClick);  // borrowed: it ships no sounds
    if (++pops_ == static_cast<int>(bubbles.size()) && winManager) winManager->Win();
}

}  // namespace tests::template_game
