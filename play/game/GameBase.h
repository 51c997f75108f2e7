#pragma once
// The base of every mini-game manager: on its first frame it reports the game's screen and a level
// begin. A derived manager overrides OnFirstFrame and calls GameBase::OnFirstFrame() first. Its
// sound effects go through PlaySound, which keeps the paths asked for (tests and players read it).
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

namespace play {

class GameBase : public engine::Component {
  public:
    // Plays a sound effect through the audio manager (when there is one) and records its path.
    void PlaySound(std::string_view path, float volume = 0);
    // The sound paths asked for since the scene began, in order.
    const std::vector<std::string>& soundsPlayed() const { return sounds_; }
    // How many of them end with `suffix` ("card_flip", or a whole path).
    int SoundCount(std::string_view suffix) const;

  protected:
    void OnFirstFrame() override;

  private:
    std::vector<std::string> sounds_;
};

}  // namespace play
