// The floor under the program's start-up: a bare SDL window opened the way the program opens its
// own (same size, flags and renderer choice), that presents two frames paced at the display's
// refresh like the program's loop, then quits. Links SDL alone, none of the program.
// Run: ./build/default/bare_window [--size WxH] [--frames N] [--unpaced]
// (default 1280x720, 2 frames, paced; --unpaced presents as fast as it can, as a headless run goes)
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>

int main(int argc, char** argv) {
    int w = 1280, h = 720, frames = 2;
    bool paced = true;
    for (int i = 1; i < argc; ++i) {
        const bool more = i + 1 < argc;
        if (!std::strcmp(argv[i], "--size") && more && std::sscanf(argv[i + 1], "%dx%d", &w, &h) == 2 &&
            w > 0 && h > 0) {
            ++i;
        } else if (!std::strcmp(argv[i], "--frames") && more &&
                   std::sscanf(argv[i + 1], "%d", &frames) == 1 && frames >= 0) {
            ++i;
        } else if (!std::strcmp(argv[i], "--unpaced")) {
            paced = false;
        } else {
            std::fprintf(stderr, "usage: bare_window [--size WxH] [--frames N] [--unpaced]\n");
            return 2;
        }
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "bare_window: cannot start the display: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* win =
        SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, SDL_WINDOW_RESIZABLE);
    if (!win) {
        std::fprintf(stderr, "bare_window: cannot open a window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Renderer* ren = SDL_CreateRenderer(win, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!ren) ren = SDL_CreateRenderer(win, -1, SDL_RENDERER_SOFTWARE);
    if (!ren) {
        std::fprintf(stderr, "bare_window: cannot draw into the window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_DisplayMode mode{};
    double hz = 60;
    if (SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(win), &mode) == 0 && mode.refresh_rate > 0)
        hz = mode.refresh_rate;
    const auto period = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(1.0 / hz));
    auto deadline = std::chrono::steady_clock::now();
    for (int f = 0; f < frames; ++f) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
        }
        SDL_SetRenderDrawColor(ren, 40, 120, 200, 255);
        SDL_RenderClear(ren);
        SDL_RenderPresent(ren);
        deadline += period;
        if (paced) std::this_thread::sleep_until(deadline);
    }
    SDL_DestroyRenderer(ren);
    SDL_DestroyWindow(win);
    SDL_Quit();
    return 0;
}
