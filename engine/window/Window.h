#pragma once
// Where frames are shown: the program's window, or an offscreen picture for headless screenshots.
#include <SDL.h>

#include <string>

namespace engine {

class Runtime;

// Facts about the open window (one per runtime; empty when there is none).
class Window {
  public:
    explicit Window(Runtime&) {}
    SDL_Window* handle = nullptr;  // owned by the render backend
    double refreshRate = 60;       // of the display the window opened on
    bool vsync = false;            // presenting waits for the display
    bool open() const { return handle != nullptr; }
};

// Opens a resizable window of w x h with SDL's renderer (accelerated when it can, else software),
// draws into it every frame and takes input from its events. False, with a log line, on failure.
bool OpenWindow(Runtime& rt, const std::string& title, int w, int h);
// Why no window can open, when no display is named and no video driver asked for; else empty.
// Checked before anything starts, so SDL's own probes print nothing.
std::string NoDisplay();
// Why the last OpenWindow failed, in a few words.
std::string WindowError();
// Makes the runtime able to draw into a w x h picture with SDL's software renderer, drawn only when
// a picture is asked for. Needs no display.
bool OpenOffscreen(Runtime& rt, int w, int h);

}  // namespace engine
