#pragma once
// Cleaning. A dirty animal falls in between a bucket of lather and a metal pail, flies buzzing
// round it; the child scrubs it with a finger (a sponge follows it, brush sounds play, the
// `Drawable` rubs the dirt off). After ten seconds of moving the finger while scrubbing the dirt
// fades, stars sparkle, the flies escape and the celebration begins.
#include <string>
#include <vector>

#include "engine/audio/SoundSource.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/effects/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiSystem.h"
#include "play/game/GameBase.h"
#include "play/win/WinManager.h"

namespace games::clean {

class Fly;

class CleanManager : public play::GameBase, public engine::ui::ImmediateEventHandler {
  public:
    static constexpr int kAnimals = 10;
    static constexpr float kWinSeconds = 10;
    static constexpr float kDirtFade = 1.5f;
    static constexpr float kStarsToWin = 0.7f;
    static constexpr float kFallHeight = 10;
    static constexpr float kFallTime = 1.4f;
    static constexpr float kHeapScaleY = 1.2f;
    static constexpr float kHeapTime = 1.7f;
    static constexpr float kAnimalDelay = 0.5f;
    static constexpr float kBucketDelay = 0.7f;
    static constexpr float kPailDelay = 1.0f;

    // The animal pictures already shown in this run of the program (a deck of ten).
    static inline std::vector<int> intsContainer;

    std::string pathResources = "Art/Vaved/Clean/";
    engine::Ref<engine::ParticleSystem> stars;
    engine::Ref<engine::ParticleSystem> bubbles;
    engine::Ref<play::WinManager> winMan;
    engine::Ref<engine::SpriteMask> _characterMask;
    engine::Ref<engine::SpriteRenderer> _character;
    engine::Ref<engine::SceneObject> _characterObject;
    std::vector<engine::Ref<Fly>> flies;
    engine::Ref<engine::SceneObject> cursor;
    bool isCleaning = false;
    bool win = false;
    engine::Ref<engine::SpriteRenderer> dirtyMask;
    engine::Ref<engine::SceneObject> initialPos;
    engine::Ref<engine::SceneObject> bucketObj, latherObj, baldeObj;
    engine::Ref<engine::ui::Graphic> shadowBucket, shadowBalde;
    engine::Ref<engine::SpriteRenderer> shadowCharacter;
    engine::Ref<engine::SoundSource> myAudio;

    void AwakeStars();
    void Win();
    void OnImmediateEvent(const engine::ui::ImmediateEvent& e) override;

    // Read-only views for tests and the autoplayer.
    float scrubSeconds() const { return _count; }
    int animal() const { return animal_; }
    // The brush clips played on `myAudio` (the other sounds go through PlaySound).
    const std::vector<std::string>& brushesPlayed() const { return brushes_; }

  protected:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnFrame() override;

  private:
    float _count = 0;
    int animal_ = -1;
    std::vector<std::string> brushes_;
};

}  // namespace games::clean
