#pragma once
// One memory card. The card object carries the touch collider and this component; its `myRenderer`
// sits on a child (the model) that does the turning, so the collider stays flat to the screen.
// Face up is the model's world rotation (90, 0, 0), face down (90, 0, 180).
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/effects/Mesh.h"
#include "engine/ui/TouchReactions.h"

namespace games::memotest {

class CardsManager;

class Card final : public engine::Cloneable<Card>, public engine::ui::TouchReactionHandler {
  public:
    static constexpr float kTurnTime = 0.5f;
    static inline const engine::Vec3 kFaceUp{90, 0, 0};
    static inline const engine::Vec3 kFaceDown{90, 0, 180};

    bool _flip = false;
    bool active = false;
    std::string animalID;
    engine::Ref<engine::MeshRenderer> myRenderer;  // material 0 is the face
    engine::Ref<CardsManager> myManager;

    void OnStart();
    void BackFlip();
    // The tap: a touch released over the card.
    void OnTouchUpAsButton() override;

    // Read-only views for tests and the autoplayer.
    enum class State { Hidden, FaceDown, Up, Matched };
    State state() const;
    // The turning part (the model), or the card itself when it has none.
    engine::Transform& model() const;

  private:
    friend class CardsManager;
    bool matched_ = false;
};

}  // namespace games::memotest
