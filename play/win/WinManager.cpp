/*
 * Runs the celebration once a game is won. Win starts two independent timelines: the routine
 * Papers, which brings up balloons, sound and confetti, and a scheduled call that opens the popup.
 * The flag won_ is set before either starts and is not cleared here.
 */
#include "play/win/WinManager.h"

#include "core/audio/AudioManager.h"
#include "core/cloud/CloudManager.h"
#include "engine/audio/SoundClip.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "play/win/Balloon.h"

namespace play {
using namespace engine;

void WinManager::Win() {
    // A game that calls Win twice would start a second timeline over the first; one is enough.
    ++winCalls_;
    if (won_) {
        Log::Warning("WinManager: Win called again on {}; the celebration is already running", object().name);
        return;
    }
    won_ = true;
    if (hud) hud->SetActive(false);
    core::CloudManager::AddLevelEnd();
    StartRoutine(Papers());
    Schedule("AwakeTheMenu", TimeToWait + kMenuDelay, [this] { AwakeTheMenu(); });
}

void WinManager::AwakeTheMenu() {
    if (popWin) popWin->SetActive(true);
}

Routine WinManager::Papers() {
    std::vector<int> pictures;
    for (int i = 0; i < Balloon::kPictures; ++i) pictures.push_back(i);
    // With TimeToWait 0 the routine does not suspend, so the balloons are already active when Win
    // returns.
    if (TimeToWait > 0) co_await WaitSeconds{TimeToWait};
    for (auto& b : balloons) {
        if (!b) continue;
        if (pictures.empty()) {
            Log::Error("WinManager: more than {} balloons; {} stays down", kMaxBalloons, b->name);
            continue;
        }
        // Draws without replacement: the chosen picture is erased below, so no two balloons share
        // one. The upper bound is exclusive, which keeps p a valid index.
        const int p = Random::Range(0, static_cast<int>(pictures.size()));
        b->SetActive(true);
        if (auto* balloon = b->GetComponent<Balloon>()) balloon->index = pictures[p];
        pictures.erase(pictures.begin() + p);
    }
    if (auto* audio = core::AudioManager::Instance())
        audio->PlaySoundEffect(LoadSound("Audio/SFX/Win/fx_party"), 0);
    if (pieceOfPapers) pieceOfPapers->SetActive(true);
}

}  // namespace play
