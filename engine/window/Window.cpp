#include "engine/window/Window.h"

#include <dlfcn.h>
#include <link.h>

#include <cstdlib>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/input/SdlInput.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "engine/window/Screen.h"

namespace engine {
namespace {
// Under AddressSanitizer: the GL driver keeps some blocks for the life of the process, and is
// unloaded before the leak check, which then cannot name it. Keeping every library loaded so far
// resident lets tools/lsan.supp match those leaks by library; our own leaks are still reported.
std::string& WindowErrorStore() {
    static std::string e;
    return e;
}

// The application's icon, the same picture as the menu entry's.
void SetWindowIcon(SDL_Window* win) {
    const auto file = Resources::Resolve("Art/Icons/app_icon", {".svg"});
    auto sprite = file.empty() ? nullptr : Sprite::LoadFile(file);
    SurfacePtr pic = sprite ? sprite->Rasterize({64, 64}) : nullptr;
    if (!pic) {
        Log::Warning("no window icon: the picture Art/Icons/app_icon is missing");
        return;
    }
    SDL_SetWindowIcon(win, pic.get());
}

void PinDrawingLibraries() {
#if defined(__SANITIZE_ADDRESS__)
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            if (info->dlpi_name && *info->dlpi_name) {
                if (void* h = ::dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE)) ::dlclose(h);
            }
            return 0;
        },
        nullptr);
#endif
}
}  // namespace

bool OpenWindow(Runtime& rt, const std::string& title, int w, int h) {
    // The engine makes touch 0 from the mouse itself; SDL's own cross-synthesis would double it.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // The window's class names the program, so a desktop matches it to its menu entry.
    ::setenv("SDL_VIDEO_X11_WMCLASS", "tinyzoo", 0);
    ::setenv("SDL_VIDEO_WAYLAND_WMCLASS", "tinyzoo", 0);
    if (const std::string why = NoDisplay(); !why.empty()) {
        WindowErrorStore() = why;
        return false;
    }
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        WindowErrorStore() = fmt::format("no display to open a window on ({})", SDL_GetError());
        return false;
    }
    // Without a display SDL falls back on drivers that show nothing; only a run that asked for one
    // (SDL_VIDEODRIVER) may use them.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "?";
    if ((driver == "offscreen" || driver == "dummy" || driver == "evdev") && !(asked && driver == asked)) {
        WindowErrorStore() = "no display to open a window on (DISPLAY and WAYLAND_DISPLAY name none)";
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    SDL_Window* win = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                       SDL_WINDOW_RESIZABLE);
    if (!win) {
        WindowErrorStore() = fmt::format("cannot open a window: {}", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    SDL_Renderer* ren = SDL_CreateRenderer(win, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!ren) ren = SDL_CreateRenderer(win, -1, SDL_RENDERER_SOFTWARE);
    PinDrawingLibraries();
    if (!ren) {
        WindowErrorStore() = fmt::format("cannot draw into the window: {}", SDL_GetError());
        SDL_DestroyWindow(win);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(ren, &info);
    auto& window = rt.Service<Window>();
    window.handle = win;
    window.vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(win);
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0)
        window.refreshRate = mode.refresh_rate;
    rt.Service<RenderSystem>().SetBackend(std::make_unique<SdlRenderBackend>(ren, win), true);
    rt.Service<InputSystem>().AddSource(std::make_shared<SdlInput>(rt, win));
    SetWindowIcon(win);
    Log::Info("window {}x{} on the {} video driver, drawn by {} at {} Hz{}", w, h, driver,
              info.name ? info.name : "?", window.refreshRate, window.vsync ? " (vsync)" : "");
    return true;
}

std::string NoDisplay() {
    const auto named = [](const char* var) { return std::getenv(var) && *std::getenv(var); };
    if (!named("SDL_VIDEODRIVER") && !named("DISPLAY") && !named("WAYLAND_DISPLAY"))
        return "no display to open a window on (DISPLAY and WAYLAND_DISPLAY are not set)";
    return {};
}

std::string WindowError() {
    return WindowErrorStore();
}

bool OpenOffscreen(Runtime& rt, int w, int h) {
    auto backend = SdlRenderBackend::Offscreen(w, h);
    if (!backend) return false;
    rt.Service<Screen>().SetSize(w, h);
    rt.Service<RenderSystem>().SetBackend(std::move(backend), false);
    return true;
}

}  // namespace engine
