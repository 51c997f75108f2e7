/*
 * Stores the drawing surface's size with each side at least 1, so 1280 x 0 becomes 1280 x 1 and
 * Aspect() divides by 1, not zero.
 */
#include "engine/window/Screen.h"

#include <algorithm>

#include "engine/core/Runtime.h"

namespace engine {

void Screen::SetSize(int w, int h) {
    width = std::max(1, w);
    height = std::max(1, h);
}

int Screen::Width() {
    return Runtime::Current().Service<Screen>().width;
}
int Screen::Height() {
    return Runtime::Current().Service<Screen>().height;
}
float Screen::Aspect() {
    auto& s = Runtime::Current().Service<Screen>();
    return static_cast<float>(s.width) / static_cast<float>(s.height);
}

}  // namespace engine
