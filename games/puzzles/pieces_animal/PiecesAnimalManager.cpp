/*
 * Draws a picture from the shared deck, puts it on the board and its pieces, deals each piece a
 * scatter place and, after a delay, sets them gliding. From there the pieces drive the game: a
 * piece that is placed takes itself out of `pieces` and calls CheckIfIWin, so the emptied list is
 * what ends the round.
 */
#include "games/puzzles/pieces_animal/PiecesAnimalManager.h"

#include "core/audio/AudioManager.h"
#include "core/audio/AudioPaths.h"
#include "engine/audio/SoundClip.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "games/puzzles/pieces_animal/PieceAnimal.h"

namespace games::pieces_animal {
using namespace engine;

void PiecesAnimalManager::OnFirstFrame() {
    play::GameBase::OnFirstFrame();
    // Full copy, taken before placements start emptying `pieces`.
    for (auto& p : pieces) allPieces_.push_back(p);
    if (!prepared_) PreparePicture();
    AsignSpot();
    StartRoutine(StartPieces());
}

void PiecesAnimalManager::PreparePicture() {
    prepared_ = true;
    if (piecesToUse.empty()) {
        for (int i = 0; i < kPictures; ++i)
            piecesToUse.emplace_back(Resources::Load<Sprite>(resourcesPath + "puzzle_" + std::to_string(i)),
                                     Resources::Load<Sprite>(resourcesPath + "back_" + std::to_string(i)), i);
    }
    const int b = Random::Range(0, static_cast<int>(piecesToUse.size()));
    const PieceData& data = piecesToUse[b];
    pictureNumber_ = data.number;
    for (auto& image : piecesImage)
        if (image) image->SetSprite(data.character);
    for (auto& piece : pieces)
        if (piece) piece->SetImage(data.character);  // cut once by its mask
    if (backgroundPuzzle) backgroundPuzzle->SetSprite(data.background);
    // Comes last because `data` refers into this vector. A full deck of thirteen leaves twelve
    // here; once none are left, the next call refills it.
    piecesToUse.erase(piecesToUse.begin() + b);
}

void PiecesAnimalManager::AsignSpot() {
    for (auto& piece : pieces) {
        if (!piece) continue;
        piece->myManager = this;
        if (spots.empty()) {
            // More pieces than places: this one stays where it is laid out (a content error).
            Log::Error("PiecesAnimalManager: fewer scatter spots than pieces; {} stays home",
                       piece->object().name);
            piece->mySpot = piece->transform().position();
            continue;
        }
        const int q = Random::Range(0, static_cast<int>(spots.size()));
        piece->mySpot = spots[q] ? spots[q]->transform().position() : piece->transform().position();
        // A spot once dealt is taken out, so no two pieces draw the same entry.
        spots.erase(spots.begin() + q);
    }
}

Routine PiecesAnimalManager::StartPieces() {
    co_await WaitSeconds{kStartDelay};
    PlaySound(audiopaths::PuzzleDisassemble);
    // State 1 starts the glide, so AsignSpot must have set `mySpot` by now.
    for (auto& piece : pieces)
        if (piece) piece->state = 1;
    scattered_ = true;
}

void PiecesAnimalManager::CheckIfIWin() {
    if (!pieces.empty() || finished_) return;
    // Set first, so a later call returns at the check above and the win runs once.
    finished_ = true;
    if (starsParticles) starsParticles->SetActive(true);
    PlaySound(audiopaths::PuzzleFinished);
    if (winManager) winManager->Win();
    runtime().Destroy(&object());
}

void PiecesAnimalManager::PlaySound(std::string_view path) {
    // Logged before the audio lookup, so the list fills even with no AudioManager instance.
    sounds_->emplace_back(path);
    if (auto* audio = core::AudioManager::Instance()) audio->PlaySoundEffect(LoadSound(std::string(path)), 0);
}

}  // namespace games::pieces_animal
