#pragma once
// The template game's manager: shows its bubbles one after another, counts the pops, wins on the
// last. Each pop plays "pop" through GameBase::PlaySound; the bubble picture comes from a run deck.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/TouchReactions.h"
#include "play/game/GameBase.h"
#include "play/game/RunDeck.h"
#include "play/win/WinManager.h"

namespace tests::template_game {

class TemplateManager;

// One bubble: a 2D box shape on its object is the touch target; a tap pops it.
class TemplateBubble final : public engine::Cloneable<TemplateBubble>,
                             public engine::ui::TouchReactionHandler {
  public:
    engine::Ref<TemplateManager> manager;
    bool popped = false;
    void OnTouchUpAsButton() override;
};

class TemplateManager : public play::GameBase {
  public:
    static constexpr float kShowEvery = 0.3f;
    static constexpr int kLooks = 4;  // bubble pictures in the deck
    static inline play::RunDeck looks;

    std::vector<engine::Ref<TemplateBubble>> bubbles;
    engine::Ref<play::WinManager> winManager;

    void Popped(TemplateBubble& bubble);
    int look() const { return look_; }
    int shown() const { return shown_; }
    int pops() const { return pops_; }

  protected:
    void OnFirstFrame() override;

  private:
    int look_ = -1, shown_ = 0, pops_ = 0;
};

}  // namespace tests::template_game
