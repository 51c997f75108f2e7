#pragma once
// What a draggable component answers to the scene's Grabber. It must sit on the very object the
// pick hits (the UI image or the 2D touch collider).
namespace play {

struct IGrababble {
    virtual ~IGrababble() = default;
    // Whether it may be picked up or carried now.
    virtual bool isActive() = 0;
    // Every frame it is held while active, from the pick-up frame on (and once more on the release
    // frame when still active): latch anything that must happen once per drag.
    virtual void OnGrabb() = 0;
    // Once per drag when the finger lifts, also when it turned inactive meanwhile.
    virtual void OnRelease() = 0;
};

}  // namespace play
