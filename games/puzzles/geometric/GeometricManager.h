#pragma once
// The shape sorter. Three holes show three different shapes out of eight; nine shapes, three of
// each kind, drop in from above one after another (0.5 s, then one every 0.15 s, 1 s each) and may
// all be carried once the last has landed. Each placement sparkles and sounds right; the last
// sounds finished and starts the win celebration at once.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/ui/Graphic.h"
#include "play/game/GameBase.h"
#include "play/sorting/DropIn.h"
#include "play/win/WinManager.h"

namespace games::geometric {

class Geometric;

class GeometricManager : public play::GameBase {
  public:
    static constexpr const char* kFolder = "Art/Zedezize/GeometricShapes/";
    static constexpr play::sorting::DropInTiming kDropIn{.delay = 0.5f, .stagger = 0.15f, .duration = 1.0f};

    std::string folderPath = kFolder;
    std::vector<engine::Ref<Geometric>> geometricShapes;  // not yet placed
    std::vector<engine::Ref<engine::ui::Image>> spots;    // the three holes
    engine::Ref<play::WinManager> party;
    engine::Ref<engine::ParticleSystem> stars;
    std::array<std::string, 8> _shapes{"circulo", "estrella",  "luna",     "penta",
                                       "rombo",   "triangulo", "cuadrado", "cruz"};
    std::vector<std::string> _shapesToUse;

    void StarsParticles(const engine::Vec3& pos);
    void CheckIfIWin();

    // Read-only views for tests and the autoplayer.
    const std::vector<engine::Ref<Geometric>>& allShapes() const { return allShapes_; }
    const std::vector<std::string>& holeNames() const { return holeNames_; }
    bool playing() const { return playing_; }  // every shape may be carried
    bool finished() const { return finished_; }
    bool won() const { return party && party->won(); }
    const std::vector<std::string>& soundsPlayed() const { return sounds_; }

  protected:
    void OnFirstFrame() override;

  private:
    void InitialAnimation();
    void PlaySound(std::string_view path);
    std::vector<engine::Ref<Geometric>> allShapes_;
    std::vector<std::string> holeNames_;
    bool playing_ = false;
    bool finished_ = false;
    std::vector<std::string> sounds_;
};

}  // namespace games::geometric
