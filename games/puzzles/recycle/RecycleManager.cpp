/*
 * Deals a round and runs its timing. OnFirstFrame draws two colours, AsignItem gives each piece a
 * picture, tint and bin, and a delayed StartGame launches the routine that drops the pieces and
 * then unlocks them. `allItems_` keeps every entry for the whole round, with `itemColors_` and
 * `itemPictures_` matching it by index. `items` shrinks as pieces reach their bins, and the win
 * depends on it being empty.
 */
#include "games/puzzles/recycle/RecycleManager.h"

#include "core/audio/AudioManager.h"
#include "core/audio/AudioPaths.h"
#include "engine/audio/SoundClip.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/effects/Material.h"
#include "games/puzzles/recycle/RecycleItem.h"

namespace games::recycle {
using namespace engine;

void RecycleManager::OnFirstFrame() {
    play::GameBase::OnFirstFrame();
    // An entry without the component stays as null, so the loops over `allItems_` test each ref.
    for (auto& o : items) allItems_.push_back(o ? o->GetComponent<RecycleItem>() : nullptr);
    std::vector<std::string> colours = _colors;
    const int a = Random::Range(0, static_cast<int>(colours.size()));
    const std::string color1 = colours[a];
    // Removing the first colour makes the second draw differ: if red is drawn, blue, green and
    // yellow remain. `_colors` needs at least two entries.
    colours.erase(colours.begin() + a);
    const std::string color2 = colours[Random::Range(0, static_cast<int>(colours.size()))];
    binColors_[0] = color1;
    binColors_[1] = color2;
    if (bucketImage[0]) bucketImage[0]->SetSprite(resourcesPath + "btn_recycle_" + color1);
    if (bucketImage[1]) bucketImage[1]->SetSprite(resourcesPath + "btn_recycle_" + color2);
    AsignItem(color1, color2);
}

// Pictures and colours are drawn at random and removed once used, so neither is dealt twice. With
// `itemsCount` 12 and eight pieces, all eight colour slots are used, four per bin, and four
// pictures are left over.
void RecycleManager::AsignItem(const std::string& color1, const std::string& color2) {
    std::vector<int> numbers;
    for (int i = 0; i < itemsCount; ++i) numbers.push_back(i);
    std::vector<std::string> colours;
    for (int i = 0; i < 4; ++i) colours.push_back(color1);
    for (int i = 0; i < 4; ++i) colours.push_back(color2);
    itemColors_.assign(allItems_.size(), "");
    itemPictures_.assign(allItems_.size(), -1);
    for (size_t k = 0; k < allItems_.size(); ++k) {
        RecycleItem* item = allItems_[k].Get();
        if (!item) continue;
        if (numbers.empty() || colours.empty()) {
            Log::Error("RecycleManager: more pieces than pictures or colours; {} stays out",
                       item->object().name);
            item->object().SetActive(false);
            // CheckIfIWin waits for `items` to empty, so a piece without a colour must leave it. A
            // ninth piece would land here.
            std::erase_if(items, [item](const Ref<SceneObject>& o) { return o.Get() == &item->object(); });
            continue;
        }
        const int na = Random::Range(0, static_cast<int>(numbers.size()));
        const int cb = Random::Range(0, static_cast<int>(colours.size()));
        item->myManager = this;
        if (item->myImage) {
            item->myImage->SetSprite(resourcesPath + std::to_string(numbers[na]));
            // The colour material tints the picture.
            if (auto m = Resources::Load<Material>(resourcesPath + colours[cb] + "Material"))
                item->myImage->color = m->modulation();
        }
        const int bin = colours[cb] == color1 ? 0 : 1;
        item->target = bucketImage[bin] ? &bucketImage[bin]->object() : nullptr;
        itemColors_[k] = colours[cb];
        itemPictures_[k] = numbers[na];
        numbers.erase(numbers.begin() + na);
        colours.erase(colours.begin() + cb);
    }
    Schedule("StartGame", kStartDelay, [this] { StartGame(); });
}

void RecycleManager::StartGame() {
    StartRoutine(InitializeItems());
}

Routine RecycleManager::InitializeItems() {
    PlaySound(audiopaths::RecycleItemsFall);
    for (auto& ref : allItems_) {
        // The wait precedes each fall, so the first piece starts after 0.15 s and the eighth after
        // 1.2 s.
        co_await WaitSeconds{kStagger};
        if (RecycleItem* item = ref.Get(); item && !item->inBin()) item->BeginAnimation();
    }
    StartRoutine(ActiveItems());
}

Routine RecycleManager::ActiveItems() {
    // Unlocks all pieces together at the end of a frame, while the later ones are still falling.
    co_await WaitEndOfFrame{};
    for (auto& ref : allItems_)
        if (RecycleItem* item = ref.Get(); item && !item->inBin()) item->SetActive(true);
    playing_ = true;
}

void RecycleManager::CheckIfIWin() {
    if (items.empty() && winManager && !winManager->won()) winManager->Win();
}

const std::string& RecycleManager::itemColor(const RecycleItem* item) const {
    // The result is a reference, so an unknown piece needs an empty string that outlives the call.
    static const std::string none;
    for (size_t k = 0; k < allItems_.size(); ++k)
        if (allItems_[k].Get() == item) return itemColors_[k];
    return none;
}

int RecycleManager::pictureOf(const RecycleItem* item) const {
    for (size_t k = 0; k < allItems_.size(); ++k)
        if (allItems_[k].Get() == item) return itemPictures_[k];
    return -1;
}

void RecycleManager::PlaySound(std::string_view path) {
    // Recorded even when there is no audio manager to play it.
    sounds_.emplace_back(path);
    if (auto* audio = core::AudioManager::Instance()) audio->PlaySoundEffect(LoadSound(std::string(path)), 0);
}

}  // namespace games::recycle
