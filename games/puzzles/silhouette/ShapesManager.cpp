/*
 * Sets up one game of the album and carries it through to the win. OnFirstFrame chooses the count,
 * the page, the places and the characters, then SetFinalPositions hands each sticker its target.
 * From there the stickers drive it: each placement calls CheckIfWin, and the last one schedules
 * StartDance, which swaps the stickers for moving silhouettes and starts the celebration. The page
 * deck and the next count are static, so they outlive the scene.
 */
#include "games/puzzles/silhouette/ShapesManager.h"

#include <algorithm>

#include "core/audio/AudioManager.h"
#include "core/audio/AudioPaths.h"
#include "engine/audio/SoundClip.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiTween.h"
#include "games/puzzles/silhouette/Animal.h"
#include "play/sorting/DropIn.h"

namespace games::silhouette {
using namespace engine;

void ShapesManager::OnFirstFrame() {
    play::GameBase::OnFirstFrame();
    ui::PlaceAllCanvases(runtime());  // the places are read from the laid-out page
    // A count below 4 also uses the four-place layout, taking its first places.
    n_ = std::clamp(originalShapesToWin, 1, 6);
    shapesToWin = n_;
    SpotsData& spots = spotsContainers.at(0);
    const auto& layout = n_ >= 6 ? shapesSpots6 : n_ == 5 ? shapesSpots5 : shapesSpots4;
    spots.spotsB.insert(spots.spotsB.end(), layout.begin(), layout.end());

    if (numberOfBacks.empty())
        for (int i = 0; i < kPages; ++i) numberOfBacks.push_back(i);
    // Drawn by index and erased below, so no page repeats until the deck is empty. From 0, 1, 2, 3
    // an index of 2 gives page 2 and leaves 0, 1, 3.
    const int d = Random::Range(0, static_cast<int>(numberOfBacks.size()));
    page_ = numberOfBacks[d];
    if (album) {
        album->SetSprite(folderPath + "album_" + std::to_string(page_));
        if (!albumQuarters.empty()) album->color.a = 0;
        for (auto& q : albumQuarters)
            if (q) q->texture = album->sprite;
    }
    numberOfBacks.erase(numberOfBacks.begin() + d);

    std::vector<std::string> names = animalName;
    const int count = std::min({n_, static_cast<int>(animals.size()), static_cast<int>(spots.spotsB.size())});
    if (count < n_) Log::Error("ShapesManager: room for {} stickers of {}", count, n_);
    for (int i = 0; i < count; ++i) {
        AnimalData& a = animals[i];
        if (!a.animal || !a.siluet || spots.spotsA.empty() || names.empty()) continue;
        const int b = Random::Range(0, static_cast<int>(spots.spotsA.size()));
        // Start spots are drawn at random and used up, so no two stickers share one; the
        // silhouettes take the layout's places in order.
        a.animal->transform().SetPosition(spots.spotsA[b]->transform().position());
        a.siluet->transform().SetPosition(spots.spotsB[i]->transform().position());
        a.animal->object().SetActive(true);
        a.siluet->object().SetActive(true);
        spots.spotsA.erase(spots.spotsA.begin() + b);
        const int k = Random::Range(0, static_cast<int>(names.size()));
        if (a.animal->myImage) a.animal->myImage->SetSprite(folderPath + names[k] + "_Shape_borde");
        a.siluet->SetSprite(folderPath + names[k] + "_Shape");
        shown_.push_back(names[k]);
        names.erase(names.begin() + k);
    }
    // Must come after the loop: OnStart takes the sticker's present position as its home.
    SetFinalPositions();
}

void ShapesManager::SetFinalPositions() {
    for (AnimalData& a : animals) {
        if (!a.animal || !a.siluet) continue;
        a.animal->OnStart(a.siluet->transform().position());
        a.animal->myManager = this;
    }
}

void ShapesManager::StartParticle(const Vec3& pos) {
    play::sorting::Sparkle(stars.Get(), pos);
}

void ShapesManager::CheckIfWin() {
    // With 4 stickers the first three calls leave 3, 2 and 1 and play the drop sound; the fourth
    // reaches 0 and plays the finishing sound instead.
    --shapesToWin;
    if (shapesToWin == 0) {
        const auto& pose = n_ >= 6 ? winSpots6 : n_ == 5 ? winSpots5 : winSpots4;
        winSpots.insert(winSpots.end(), pose.begin(), pose.end());
        Schedule("StartDance", kDanceDelay, [this] { StartDance(); });
        PlaySound(audiopaths::PuzzleFinished);
    } else if (shapesToWin > 0) {
        PlaySound(audiopaths::SilhouetteDrop);
    }
}

void ShapesManager::StartDance() {
    if (danced_) return;
    danced_ = true;
    if (background) ui::FadeAlpha(background.Get(), kDim, kDimTime);
    for (int i = 0; i < n_ && i < static_cast<int>(animals.size()); ++i) {
        AnimalData& a = animals[i];
        if (a.animal) a.animal->object().SetActive(false);
        if (!a.siluet) continue;
        a.siluet->color = Color::White();
        Transform& t = a.siluet->transform();
        // A silhouette without a pose place still grows, where it stands.
        if (i < static_cast<int>(winSpots.size()) && winSpots[i])
            tween::Move(t, winSpots[i]->transform().position(), kDanceTime).SetEase(Ease::InOutSine);
        tween::Scale(t, kDanceScale, kDanceTime).SetEase(Ease::InOutSine);
    }
    // 4 leads to 5 and 5 to 6, where it stays. A game left before its dance does not raise the
    // count.
    if (n_ != 6) originalShapesToWin = n_ + 1;
    if (party) party->Win();
}

void ShapesManager::PlaySound(std::string_view path) {
    // Recorded before the audio manager is looked up, so soundsPlayed() lists requests even when
    // there is none.
    sounds_.emplace_back(path);
    if (auto* audio = core::AudioManager::Instance()) audio->PlaySoundEffect(LoadSound(std::string(path)), 0);
}

}  // namespace games::silhouette
