#pragma once
// The jigsaw. The scene opens assembled; 1.5 s in, the pieces fly to scatter places drawn from
// `spots`. Each placement plays "puzzle_right"; the last plays "puzzle_finished", the particles
// burst, the whole picture fades in over the board (1 s wait, 1.5 s fade) and then the win
// celebration starts. The picture comes from a deck that hands out every number once per run.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "play/game/GameBase.h"
#include "play/game/RunDeck.h"
#include "play/win/WinManager.h"

namespace games::jigsaw {

class Piece;

class PuzzleManager : public play::GameBase {
  public:
    static constexpr float kScatterDelay = 1.5f;
    static constexpr float kEndDelay = 1.0f;
    static constexpr float kEndFade = 1.5f;

    int puzzleImagesCount = 26;
    engine::Ref<engine::SpriteRenderer> myImage;  // the guide picture on the board
    engine::Ref<engine::SceneObject> _backTransform;
    std::string folderPath;
    std::vector<engine::Ref<Piece>> myPieces;
    std::vector<engine::Ref<engine::SceneObject>> spots;
    engine::Ref<engine::ParticleSystem> particles;
    engine::Ref<engine::SpriteRenderer> back;  // the end picture
    engine::Ref<play::WinManager> winMan;
    std::shared_ptr<engine::Sprite> spriteToLoad;
    static inline play::RunDeck puzzleIndex;  // the pictures, for the whole run

    virtual void Initializer();
    void SetPuzzleImage();
    // Draws the picture and cuts the pieces now, at the scene's load, so the first frame does not
    // (six cuts of a full picture: a frame of logic over the refresh); the first frame then keeps it.
    void PreparePicture();
    void SetSpot();
    void CheckIfIWin();

    // Read-only views for tests and the autoplayer.
    int pictureNumber() const { return pictureNumber_; }
    const std::vector<engine::Ref<Piece>>& allPieces() const { return allPieces_; }
    bool scattered() const { return scattered_; }
    bool finished() const { return finished_; }
    // The deck starts empty again (tests: each behaves as a fresh run).
    static void ForgetDeck() { puzzleIndex.Forget(); }

  protected:
    void OnFirstFrame() override;

  private:
    int pictureNumber_ = -1;
    bool prepared_ = false;
    std::vector<engine::Ref<Piece>> allPieces_;
    bool scattered_ = false;
    bool finished_ = false;
};

}  // namespace games::jigsaw
