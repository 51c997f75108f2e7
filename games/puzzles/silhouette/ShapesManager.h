#pragma once
// The sticker album. A page shows N dark silhouettes of the cast (4 in the run's first game, 5 in
// the second, 6 from then on); N stickers of the same characters lie tilted around it. Each sticker
// fits only its own silhouette. When the last is placed: 1 s later the page dims, the silhouettes
// light up, glide to a group pose and grow, and the win celebration starts. The album page comes
// from a deck of four that hands out every page once before any repeats.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/ui/Graphic.h"
#include "play/game/GameBase.h"
#include "play/win/WinManager.h"

namespace games::silhouette {

class Animal;

struct AnimalData {
    engine::Ref<Animal> animal;
    engine::Ref<engine::ui::Image> siluet;
};

struct SpotsData {
    std::vector<engine::Ref<engine::SceneObject>> spotsA;  // where stickers start
    std::vector<engine::Ref<engine::SceneObject>> spotsB;  // the silhouettes' places, filled at start
};

class ShapesManager : public play::GameBase {
  public:
    static constexpr const char* kFolder = "Art/Zuza/Shapes/";
    static constexpr float kDanceDelay = 1.0f;
    static constexpr float kDimTime = 0.5f, kDim = 0.5f;
    static constexpr float kDanceTime = 1.2f, kDanceScale = 1.5f;
    static constexpr int kPages = 4;

    std::string folderPath = kFolder;
    std::vector<std::string> animalName{"Vaved", "Pingu", "Pata", "Mono", "Mona", "Leon", "Dozi", "Cebra"};
    std::vector<SpotsData> spotsContainers{1};
    std::vector<engine::Ref<engine::SceneObject>> shapesSpots4, shapesSpots5, shapesSpots6;
    std::vector<AnimalData> animals;
    engine::Ref<play::WinManager> party;
    engine::Ref<engine::ui::Image> background;
    engine::Ref<engine::ui::Image> album;
    // The page drawn in quarters of one picture, when set: the software renderer tears one picture
    // this large along its diagonal. The album image then only holds the page's sprite.
    std::vector<engine::Ref<engine::ui::RawImage>> albumQuarters;
    std::vector<engine::Ref<engine::SceneObject>> winSpots;
    std::vector<engine::Ref<engine::SceneObject>> winSpots4, winSpots5, winSpots6;
    engine::Ref<engine::ParticleSystem> stars;
    static inline std::vector<int> numberOfBacks;  // album pages not yet shown this run
    static inline int originalShapesToWin = 4;     // stickers in the next game
    int shapesToWin = 0;

    void SetFinalPositions();
    void StartParticle(const engine::Vec3& pos);
    void CheckIfWin();
    void StartDance();
    void PlaySound(std::string_view path);

    // A fresh run: 4 stickers next and a full deck (tests, and the run-state reset).
    static void ResetRun() {
        numberOfBacks.clear();
        originalShapesToWin = 4;
    }

    // Read-only views for tests and the autoplayer.
    int stickers() const { return n_; }
    int page() const { return page_; }
    const std::vector<std::string>& namesShown() const { return shown_; }
    bool danced() const { return danced_; }
    bool won() const { return party && party->won(); }
    const std::vector<std::string>& soundsPlayed() const { return sounds_; }

  protected:
    void OnFirstFrame() override;

  private:
    int n_ = 0;
    int page_ = -1;
    bool danced_ = false;
    std::vector<std::string> shown_;
    std::vector<std::string> sounds_;
};

}  // namespace games::silhouette
