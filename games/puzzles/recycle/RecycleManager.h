#pragma once
// Recycling. Two bins of two different colours (of four) slide into view; 0.5 s in, eight pieces of
// rubbish (eight different pictures, four tinted in each bin's colour) fall onto the floor one
// every 0.15 s, and may all be carried once the last has started falling. A piece carried to the
// bin of its colour drops in with "puzzle_right", a bounce and a burst; when the floor is clear the
// win celebration starts at once.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "play/game/GameBase.h"
#include "play/win/WinManager.h"

namespace games::recycle {

class RecycleItem;

class RecycleManager : public play::GameBase {
  public:
    static constexpr const char* kFolder = "Art/Vaved/Recycle/";
    static constexpr float kStartDelay = 0.5f;
    static constexpr float kStagger = 0.15f;

    std::vector<std::string> _colors{"blue", "green", "red", "yellow"};
    std::string resourcesPath = kFolder;
    int itemsCount = 12;
    std::vector<engine::Ref<engine::SceneObject>> items;  // still on the floor
    engine::Ref<engine::ui::Image> bucketImage[2];
    engine::Ref<play::WinManager> winManager;

    void AsignItem(const std::string& color1, const std::string& color2);
    void StartGame();
    void CheckIfIWin();
    void PlaySound(std::string_view path);

    // Read-only views for tests and the autoplayer.
    const std::vector<engine::Ref<RecycleItem>>& allItems() const { return allItems_; }
    const std::string& colorOf(int bin) const { return binColors_[bin]; }
    const std::string& itemColor(const RecycleItem* item) const;
    int pictureOf(const RecycleItem* item) const;
    bool playing() const { return playing_; }
    bool won() const { return winManager && winManager->won(); }
    const std::vector<std::string>& soundsPlayed() const { return sounds_; }

  protected:
    void OnFirstFrame() override;

  private:
    engine::Routine InitializeItems();
    engine::Routine ActiveItems();
    std::vector<engine::Ref<RecycleItem>> allItems_;
    std::vector<std::string> itemColors_;
    std::vector<int> itemPictures_;
    std::string binColors_[2];
    bool playing_ = false;
    std::vector<std::string> sounds_;
};

}  // namespace games::recycle
