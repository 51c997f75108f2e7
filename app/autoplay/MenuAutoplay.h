#pragma once
// The intro and menu part of the autoplay: plays them as a child would, only through the scripted
// pointer. It brings the game's character to the centre with flicks, taps the game's button (or
// its ribbon, and sits through the first-open ceremony) and reports when the game's scene is up.
// It reads the menu's state to decide where to touch, and never changes it.
#include <memory>
#include <string>

#include "engine/core/Math.h"

namespace engine {
class Runtime;
}

namespace app {

class MenuAutoplay {
  public:
    enum class Status { Running, Reached, Stuck };

    // `game` is a game's identifier or its scene name; an unknown one is Stuck at once.
    MenuAutoplay(engine::Runtime& rt, const std::string& game);
    // One look at the screen, once a frame (after the frame's work).
    Status Step();

    const std::string& scene() const { return scene_; }
    const std::string& character() const { return character_; }
    int gameIndex() const { return index_; }
    // Where it is, for the message when stuck.
    const std::string& where() const { return where_; }
    int flicks() const { return flicks_; }
    int taps() const { return taps_; }

    static constexpr double kPatience = 60;   // play seconds before giving up
    static constexpr double kBackLook = 1.0;  // after a back key, before the next

  private:
    Status IntroStep();
    void Flick(float direction);
    void Tap(engine::Vec2 screen);
    engine::Runtime& rt_;
    std::string scene_, character_, where_ = "start";
    int index_ = -1;
    double started_ = 0;
    double busyUntil_ = 0;     // waiting for the last touch to play out
    double steadySince_ = -1;  // since when the buttons have been standing still
    int flicks_ = 0, taps_ = 0;
};

}  // namespace app
