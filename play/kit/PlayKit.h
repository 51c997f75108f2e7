#pragma once
// The shared part of every game scene, built by one call from the game's scene builder (after its
// camera): the drag controller, the audio manager, the HUD with the back button, and the win
// celebration (balloons, confetti, the win popup). A game keeps its own objects and calls
// `kit.winManager->Win()` when the child has won. See play/README.md.
#include <string>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"

namespace play {

class Grabber;
class WinManager;
class WinMenu;

struct PlayKitSettings {
    float timeToWait = 0;                // seconds between the win and the balloons
    int balloons = 9;                    // at most 9: one per balloon picture
    int rays = 4;                        // at least 4
    bool backButton = true;              // the in-game back button, top-left in the HUD
    engine::SceneObject* hud = nullptr;  // the game's own HUD root, hidden on win (default: the kit's)
};

struct PlayKit {
    bool ok = false;
    std::string error;  // why the builder refused, when !ok (nothing was built then)
    Grabber* grabber = nullptr;
    WinManager* winManager = nullptr;
    WinMenu* winMenu = nullptr;
    engine::SceneObject* hud = nullptr;         // the HUD canvas; a game may add its controls under it
    engine::SceneObject* backButton = nullptr;  // in the HUD
    engine::SceneObject* popWin = nullptr;
};

PlayKit AddPlayKit(engine::Runtime& rt, const PlayKitSettings& settings = {});

}  // namespace play
