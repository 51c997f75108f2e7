/*
 * Keeps the colour given to OnStart, paints the tub with it, and hands that same colour to the
 * shared scoop on a touch.
 */
#include "games/serving/icecream/FlavorSpot.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "games/serving/icecream/CreamManager.h"
#include "games/serving/icecream/Flavor.h"

namespace games::icecream {
using namespace engine;

void FlavorSpot::OnStart(Color c) {
    myFlavor = c;
    if (auto* img = object().GetComponent<ui::Image>()) {
        if (myManager)
            myManager->Dress(*img, c);
        else
            img->color = c;
    }
}

void FlavorSpot::OnTouchDown() {
    Flavor* f = flavorObject.Get();
    // A touch while the scoop object is inactive is dropped, not kept for later.
    if (!f || !f->object().activeInHierarchy() || !f->enabled()) return;
    f->SetFlavor(myFlavor);
}

}  // namespace games::icecream
