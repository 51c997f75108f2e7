/*
 * Ties one sound backend to a runtime and drives it from a system in the input phase. The
 * constructor installs the virtual backend, so one is there before UseDevice or UseBackend swaps
 * in another. The system looks up the backend on each run, so a swap needs no new registration.
 */
#include "engine/audio/SoundSystem.h"

#include "engine/core/Log.h"
#include "engine/core/RuntimeSetup.h"

namespace engine {

SoundSystem::SoundSystem(Runtime& rt) : rt_(rt), backend_(std::make_unique<VirtualSoundBackend>()) {
    advance_ = rt.AddSystem(Phase::Input, [this] { backend_->Advance(rt_.time().unscaledDeltaTime); });
}

SoundSystem::~SoundSystem() {
    // The system's lambda holds this object's address, so it has to go before the object does.
    rt_.RemoveSystem(advance_);
}

void SoundSystem::UseBackend(std::unique_ptr<SoundBackend> backend) {
    // A null pointer leaves the current backend in place, so backend() still has something to
    // dereference.
    if (backend) backend_ = std::move(backend);
}

void SoundSystem::UseDevice(const char* driver) {
    std::string why;
    if (auto mixer = MixerSoundBackend::Open(driver, &why)) {
        backend_.reset();  // one device at a time
        backend_ = std::move(mixer);
        return;
    }
    Log::Warning("no audio device ({}); sounds run silently on the virtual clock", why);
    backend_ = std::make_unique<VirtualSoundBackend>();
}

namespace {
// Windowed runs play through the device; headless runs and anything without one stay virtual.
const bool registered = (RuntimeSetup::Register("audio", 30,
                                                [](Runtime& rt, const ProgramContext& ctx) {
                                                    if (!ctx.headless)
                                                        SoundSystem::Of(rt).UseDevice();
                                                    else
                                                        SoundSystem::Of(rt);
                                                }),
                         true);
}  // namespace

}  // namespace engine
