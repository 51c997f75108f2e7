/*
 * Runs one game from the draw of a character to the win. OnCreate draws from the shared deck,
 * dresses the pieces and starts BeginAnimation, which drops them in turn and then schedules
 * AsignSpot to send each to a random spot. From there the pieces drive the game: each one that
 * snaps home adds itself to stackedItem and calls CheckIfIWin, which compares that list with
 * items.
 */
#include "games/puzzles/stack/StackManager.h"

#include "core/audio/AudioPaths.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "games/puzzles/stack/ItemStack.h"

namespace games::stack {
using namespace engine;

// Runs when the manager's object first becomes active: the scene builder wires it first, and every
// piece must know its character before its own first frame.
void StackManager::OnCreate() {
    if (animalName.empty())
        animalName = {"cebra", "dozi", "elef", "jiraf", "leon", "mona", "direra", "pingu", "vaved"};
    const int b = Random::Range(0, static_cast<int>(animalName.size()));
    character_ = animalName[b];
    for (size_t k = 0; k < items.size(); ++k) {
        SceneObject* item = items[k].Get();
        if (!item) continue;
        if (auto* image = item->GetComponent<SpriteRenderer>())
            image->SetSprite(resourcePath + character_ + "_" + std::to_string(k));
        if (auto* piece = item->GetComponent<ItemStack>()) piece->myType = character_;
    }
    // The deck is static, so a name removed here stays out of later games until the deck has run
    // empty and is refilled.
    animalName.erase(animalName.begin() + b);
    StartRoutine(BeginAnimation());
}

void StackManager::OnFirstFrame() {
    play::GameBase::OnFirstFrame();
}

Routine StackManager::BeginAnimation() {
    co_await WaitSeconds{kFirstWait};
    PlaySound(audiopaths::StackPiecesFall);
    for (auto& item : items) {
        // The wait comes before each piece, so six pieces start to fall at 0.5, 0.8 and so on up
        // to 2.0 seconds, and the scatter follows at 3.5.
        co_await WaitSeconds{kBetweenFalls};
        if (!item) continue;
        if (auto* piece = item->GetComponent<ItemStack>()) piece->InitialAnimation();
    }
    Schedule("AsignSpot", kScatterWait, [this] { AsignSpot(); });
}

void StackManager::AsignSpot() {
    PlaySound(audiopaths::StackPiecesDivide);
    const std::vector<Ref<SceneObject>> all = spots;
    for (auto& item : items) {
        if (!item) continue;
        auto* piece = item->GetComponent<ItemStack>();
        if (!piece) continue;
        // A fall still running would go on setting y against the glide.
        tween::Kill(item->transform());
        SceneObject* spot = nullptr;
        if (!spots.empty()) {
            // Each spot drawn is erased, so no two pieces share one while spots last.
            const int q = Random::Range(0, static_cast<int>(spots.size()));
            spot = spots[q].Get();
            spots.erase(spots.begin() + q);
        } else if (!all.empty()) {
            // Fewer places than pieces (a content error): share one rather than leave a piece that
            // can never be taken.
            Log::Error("StackManager: fewer scatter spots than pieces; {} shares one", item->name);
            spot = all[Random::Range(0, static_cast<int>(all.size()))].Get();
        }
        if (spot) piece->SetSpot(spot);
    }
    scattered_ = true;
}

void StackManager::CheckIfIWin() {
    // A piece is added before this call, so with six items the first five calls end here and the
    // sixth goes on to the win.
    if (stackedItem.size() != items.size()) {
        PlaySound(audiopaths::PuzzleRight);
        return;
    }
    if (finished_) return;
    finished_ = true;
    PlaySound(audiopaths::PuzzleFinished);
    if (stars) stars->SetActive(true);
    if (winMan) winMan->Win();
}

}  // namespace games::stack
