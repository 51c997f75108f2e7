/*
 * Taps an open house ad shut through the shared finger, and has the caller wait while a card is
 * open or capturing.
 */
#include "app/autoplay/AdCardAutoplay.h"

#include "engine/core/Runtime.h"
#include "engine/window/Screen.h"
#include "play/autoplay/Finger.h"
#include "services/ads/HouseAdCard.h"

namespace app {
using namespace engine;

bool AdCardAutoplay::Step() {
    auto* card = rt_.FindObjectOfType<services::HouseAdCard>();
    if (!card || (!card->isOpen() && !card->capturing())) return false;
    // A card that is only capturing gets no tap, yet still counts as up.
    if (!card->isOpen() || finger_.Busy()) return true;
    const auto r = services::HouseAdCardLayout::CloseButton(Screen::Width(), Screen::Height());
    finger_.Tap({r.x + r.w / 2, r.y + r.h / 2});
    finger_.Pause(0.3);
    ++taps_;
    return true;
}

}  // namespace app
