#pragma once
// The animal pieces puzzle. The scene opens with the animal assembled on its backdrop; 1.5 s in,
// the pieces glide apart to scatter places drawn from `spots`. Each placement plays
// "puzzle_right"; when none is left the stars burst, "puzzle_finished" plays, the win celebration
// starts and the manager's own object goes. The picture comes from a deck of thirteen kept for
// the run: every picture once, then a fresh deck.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/SpriteRenderer.h"
#include "games/puzzles/pieces_animal/PieceData.h"
#include "play/game/GameBase.h"
#include "play/win/WinManager.h"

namespace games::pieces_animal {

class PieceAnimal;

class PiecesAnimalManager : public play::GameBase {
  public:
    static constexpr int kPictures = 13;
    static constexpr float kStartDelay = 1.5f;

    static inline std::vector<PieceData> piecesToUse;  // the deck, for the whole run
    std::string resourcesPath = "Art/Vaved/Puzzle/";
    std::vector<engine::Ref<engine::SpriteRenderer>> piecesImage;
    std::vector<engine::Ref<PieceAnimal>> pieces;
    std::vector<engine::Ref<engine::SceneObject>> spots;
    engine::Ref<engine::SpriteRenderer> backgroundPuzzle;
    engine::Ref<play::WinManager> winManager;
    engine::Ref<engine::SceneObject> starsParticles;

    // Draws the picture and cuts the pieces now, at the scene's load, so the first frame does not
    // (a cut per piece: a frame of logic over the refresh); the first frame then keeps it.
    void PreparePicture();
    void AsignSpot();
    engine::Routine StartPieces();
    void CheckIfIWin();
    void PlaySound(std::string_view path);

    // Read-only views for tests and the autoplayer.
    int pictureNumber() const { return pictureNumber_; }
    const std::vector<engine::Ref<PieceAnimal>>& allPieces() const { return allPieces_; }
    bool scattered() const { return scattered_; }
    bool finished() const { return finished_; }
    // The sound paths asked for, in order; shared, since the manager goes with its object at the win.
    std::shared_ptr<const std::vector<std::string>> soundsPlayed() const { return sounds_; }
    // The deck starts empty again (tests: each behaves as a fresh run).
    static void ForgetDeck() { piecesToUse.clear(); }

  protected:
    void OnFirstFrame() override;

  private:
    int pictureNumber_ = -1;
    bool prepared_ = false;
    std::vector<engine::Ref<PieceAnimal>> allPieces_;
    bool scattered_ = false;
    bool finished_ = false;
    std::shared_ptr<std::vector<std::string>> sounds_ = std::make_shared<std::vector<std::string>>();
};

}  // namespace games::pieces_animal
