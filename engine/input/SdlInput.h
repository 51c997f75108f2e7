#pragma once
// Input from SDL events. On a desktop the mouse acts as finger 0; real fingers get ids from 1 up.
// It also answers the window's own events: closing quits, resizing resizes the screen.
#include <SDL.h>

#include <map>
#include <vector>

#include "engine/input/Input.h"

namespace engine {

class SdlInput final : public InputSource {
  public:
    SdlInput(Runtime& rt, SDL_Window* window) : rt_(rt), window_(window) {}
    void Poll(uint64_t frame, std::vector<InputEvent>& out) override;
    // Turns one SDL event into input events; public so that tests can feed SDL events directly.
    void Translate(const SDL_Event& e, std::vector<InputEvent>& out);

  private:
    Vec2 FromWindow(float x, float y) const;  // window points, top-left origin -> screen pixels
    Vec2 FromNormalized(float x, float y) const;
    int FingerId(SDL_FingerID id, bool make);

    Runtime& rt_;
    SDL_Window* window_;
    std::map<SDL_FingerID, int> fingers_;
    bool mouseDown_ = false;
    Vec2 mouse_{0, 0};
};

}  // namespace engine
