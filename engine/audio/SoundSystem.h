#pragma once
// The sound of one runtime: its backend, advanced once per frame at the start of the frame
// (Phase::Input) by the frame's unscaled length, so a sound started in a frame's steps has played
// exactly the time since then when the next frame's steps look at it.
#include <memory>

#include "engine/audio/SoundBackend.h"
#include "engine/core/Runtime.h"

namespace engine {

class SoundSystem {
  public:
    explicit SoundSystem(Runtime& rt);  // starts on the virtual backend
    ~SoundSystem();
    SoundSystem(const SoundSystem&) = delete;
    SoundSystem& operator=(const SoundSystem&) = delete;

    static SoundSystem& Of(Runtime& rt) { return rt.Service<SoundSystem>(); }

    SoundBackend& backend() { return *backend_; }
    // Voices of the previous backend stop; sources playing on it read as not playing.
    void UseBackend(std::unique_ptr<SoundBackend> backend);
    // The SDL_mixer device, or the virtual backend with a log line when there is none.
    void UseDevice(const char* driver = nullptr);

  private:
    Runtime& rt_;
    std::unique_ptr<SoundBackend> backend_;
    Runtime::SystemId advance_ = 0;
};

}  // namespace engine
