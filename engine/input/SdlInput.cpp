/*
 * Drains the SDL queue at each poll and turns events into engine input in screen pixels, or into
 * calls on the runtime and the screen. Mouse positions arrive in window points and are scaled,
 * while touch positions arrive as fractions of the screen. The held-mouse flag and the finger
 * table carry over between polls, so a release goes out only for a press that was recorded here.
 */
#include "engine/input/SdlInput.h"

#include "engine/core/Runtime.h"
#include "engine/window/Screen.h"

namespace engine {

Vec2 SdlInput::FromWindow(float x, float y) const {
    auto& screen = rt_.Service<Screen>();
    int w = screen.width, h = screen.height;
    // With no window the size stays the screen's own and the scale is 1. With a window 800 points
    // wide on a screen of 1600 pixels, x = 100 becomes 200.
    if (window_) SDL_GetWindowSize(window_, &w, &h);
    // Window points may differ from drawing pixels on high-density displays.
    const float sx = w > 0 ? static_cast<float>(screen.width) / w : 1.0f;
    const float sy = h > 0 ? static_cast<float>(screen.height) / h : 1.0f;
    return Screen::FromTopLeft(x * sx, y * sy, screen.height);
}

Vec2 SdlInput::FromNormalized(float x, float y) const {
    auto& screen = rt_.Service<Screen>();
    return Screen::FromTopLeft(x * screen.width, y * screen.height, screen.height);
}

// Returns the number already held by this finger. An unknown finger gets the lowest free number if
// make is true, otherwise -1.
int SdlInput::FingerId(SDL_FingerID id, bool make) {
    auto it = fingers_.find(id);
    if (it != fingers_.end()) return it->second;
    if (!make) return -1;
    int next = 1;  // 0 is the mouse
    // The table is ordered by SDL id, not by number, so the scan repeats until a whole pass finds
    // no clash: with 2 and 1 stored in that order, next goes from 1 to 2 and then to 3.
    for (bool taken = true; taken;) {
        taken = false;
        for (auto& [k, v] : fingers_)
            if (v == next) {
                taken = true;
                ++next;
            }
    }
    fingers_[id] = next;
    return next;
}

void SdlInput::Translate(const SDL_Event& e, std::vector<InputEvent>& out) {
    switch (e.type) {
        case SDL_QUIT:
            rt_.Quit();
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                int w = e.window.data1, h = e.window.data2;
                // The event's size is in window points; the renderer's is in pixels, the unit that
                // FromWindow scales to.
                if (SDL_Renderer* r = window_ ? SDL_GetRenderer(window_) : nullptr)
                    SDL_GetRendererOutputSize(r, &w, &h);
                rt_.Service<Screen>().SetSize(w, h);
            } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                // A finger or button held while the window loses focus would never come up.
                if (mouseDown_) out.push_back({InputKind::Up, 0, mouse_});
                mouseDown_ = false;
            }
            break;
        case SDL_KEYDOWN:
            if (!e.key.repeat && (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK))
                out.push_back({InputKind::Back, 0, {0, 0}});
            break;
        case SDL_MOUSEBUTTONDOWN:
            // SDL can also make mouse events out of touches. They are dropped, or one touch would
            // act as finger 0 as well.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            mouse_ = FromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            mouseDown_ = true;
            out.push_back({InputKind::Down, 0, mouse_});
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            mouse_ = FromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            // Losing focus may have sent this release already, so it is not sent twice.
            if (mouseDown_) out.push_back({InputKind::Up, 0, mouse_});
            mouseDown_ = false;
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            mouse_ = FromWindow(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
            // Moves go out whether or not the button is held.
            out.push_back({InputKind::Move, 0, mouse_});
            break;
        case SDL_FINGERDOWN:
            out.push_back({InputKind::Down, FingerId(e.tfinger.fingerId, true),
                           FromNormalized(e.tfinger.x, e.tfinger.y)});
            break;
        case SDL_FINGERMOTION:
            if (int id = FingerId(e.tfinger.fingerId, false); id > 0)
                out.push_back({InputKind::Move, id, FromNormalized(e.tfinger.x, e.tfinger.y)});
            break;
        case SDL_FINGERUP:
            if (int id = FingerId(e.tfinger.fingerId, false); id > 0) {
                out.push_back({InputKind::Up, id, FromNormalized(e.tfinger.x, e.tfinger.y)});
                // Frees the number for the next new finger.
                fingers_.erase(e.tfinger.fingerId);
            }
            break;
        default:
            break;
    }
}

void SdlInput::Poll(uint64_t, std::vector<InputEvent>& out) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) Translate(e, out);
}

}  // namespace engine
