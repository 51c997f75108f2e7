/*
 * Runs a round from the draw of the picture to the win. The picture comes from the static deck,
 * either early through PreparePicture or on the first frame, and goes to the pieces and the guide;
 * a timer then calls SetSpot. From there myPieces means the pieces still loose and shrinks with
 * each placement, while allPieces_ keeps the full set. Each snap calls CheckIfIWin, which starts
 * the ending once myPieces is empty.
 */
#include "games/puzzles/jigsaw/PuzzleManager.h"

#include "core/audio/AudioManager.h"
#include "core/audio/AudioPaths.h"
#include "engine/audio/SoundClip.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/render/SpriteFade.h"
#include "engine/tween/Tween.h"
#include "games/puzzles/jigsaw/Piece.h"

namespace games::jigsaw {
using namespace engine;

void PuzzleManager::OnFirstFrame() {
    play::GameBase::OnFirstFrame();
    // Copied on the first frame, before the scatter or a snap can shorten myPieces.
    for (auto& p : myPieces) allPieces_.push_back(p);
    if (!prepared_) {
        Initializer();
        SetPuzzleImage();
    }
    Schedule("SetSpot", kScatterDelay, [this] { SetSpot(); });
}

void PuzzleManager::Initializer() {
    puzzleIndex.Fill(puzzleImagesCount);
}

void PuzzleManager::PreparePicture() {
    Initializer();
    SetPuzzleImage();
    prepared_ = true;
}

void PuzzleManager::SetPuzzleImage() {
    const int n = puzzleIndex.Draw(puzzleImagesCount);
    if (n < 0) return;  // a count of zero leaves nothing to show
    pictureNumber_ = n;
    spriteToLoad = Resources::Load<Sprite>(folderPath + "puzzle_" + std::to_string(pictureNumber_));
    for (auto& piece : myPieces)
        if (piece) piece->SetImage(spriteToLoad);
    if (myImage) myImage->SetSprite(spriteToLoad);
}

void PuzzleManager::SetSpot() {
    const size_t places = spots.size(), pieces = myPieces.size();
    std::vector<Ref<Piece>> home;
    for (auto& piece : myPieces) {
        if (!piece) continue;
        if (spots.empty()) {
            home.push_back(piece);
            continue;
        }
        const int q = Random::Range(0, static_cast<int>(spots.size()));
        piece->mySpot = spots[q] ? spots[q]->transform().position() : piece->finalPos;
        piece->myManager = this;
        piece->OnStart();
        // A taken place leaves the list, so no two pieces share one; six pieces on eight places
        // leave two unused.
        spots.erase(spots.begin() + q);
    }
    scattered_ = true;
    PlaySound(audiopaths::PuzzleDisassemble);
    if (home.empty()) return;
    // More pieces than places is a content error; the rest stay home as placed pieces, so the
    // game can still be won.
    Log::Error("PuzzleManager: {} scatter places for {} pieces; {} stay home, placed", places, pieces,
               home.size());
    // The pieces were gathered in their own list because erasing from myPieces while looping over
    // it would invalidate the loop.
    for (auto& piece : home) {
        piece->StayHome();
        std::erase_if(myPieces, [&](const Ref<Piece>& p) { return p.Get() == piece.Get(); });
    }
    // With no loose piece left, no snap will come to start the ending, so it is started here.
    if (myPieces.empty()) CheckIfIWin();
}

void PuzzleManager::CheckIfIWin() {
    if (!myPieces.empty()) {
        PlaySound(audiopaths::PuzzleRight);
        return;
    }
    if (finished_) return;
    finished_ = true;
    if (particles) particles->Play();
    if (back) {
        back->SetSprite(spriteToLoad);
        back->color = Color{1, 1, 1, 0};
        // Last among its siblings, the end picture is drawn over the pieces.
        if (_backTransform) _backTransform->SetAsLastSibling();
        tween::FadeAlpha(*back, 1, kEndFade).SetDelay(kEndDelay).OnComplete([this] {
            if (winMan) winMan->Win();
        });
    } else if (winMan) {
        winMan->Win();
    }
    PlaySound(audiopaths::PuzzleFinished);
}

}  // namespace games::jigsaw
