#pragma once
// The house ad as the child sees it: a full-screen card over everything, with a close button in the
// top-right corner. While it shows it takes every touch and the back key (modal input capture); a
// touch on the close button, or the back key, closes it at once.
//
// The logic (open, close, modal capture, back key) is HouseAdCard; the drawing is whatever lives in
// the card's "view" child object (HouseAdCardPicture today; UI canvas objects can replace it without
// touching the logic). The card is one kept root object, made on the first show and reused.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "services/ads/HouseAdNetwork.h"

namespace services {

// Where things are on a screen of w x h pixels (bottom-left origin, y up).
struct HouseAdCardLayout {
    struct Rect {
        float x = 0, y = 0, w = 0, h = 0;
        bool Contains(engine::Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
    };
    // The card's design box: as tall as the UI reference and wide enough for 20:9 screens; what
    // matters stands in the middle 1440, so a 4:3 screen loses only decorations at the sides.
    static constexpr float kPictureWidth = 2400, kPictureHeight = 1080;
    static constexpr float kCloseSize = 0.15f;    // of the screen height: 162 of 1080 units
    static constexpr float kCloseMargin = 0.04f;  // from the top and right edges, of the height
    static constexpr float kCloseSlack = 0.35f;   // a finger may miss the drawn button by this much of it

    // The card's picture, as tall as the screen and centred (sides cropped on narrower screens); a
    // screen wider than the box scales it to its width instead, so it is always covered.
    static Rect Picture(int w, int h);
    static Rect CloseButton(int w, int h);
    // What a touch has to hit to close: the button and a margin around it.
    static Rect CloseTarget(int w, int h);
    // A point of the design box (x right, y down) on the screen.
    static engine::Vec2 OnScreen(int w, int h, float designX, float designY);
};

class HouseAdCard final : public engine::Component {
  public:
    static constexpr const char* kObjectName = "House Ad Card";

    // The drawing, shown only while the card is open.
    engine::Ref<engine::SceneObject> view;

    // Shows the card and takes the input; `closed` runs once the child has closed it.
    void Open(std::function<void()> closed);
    // What the close button and the back key do.
    void Close();
    bool isOpen() const { return open_; }
    // Still holding the input: after a close, until the closing finger is up.
    bool capturing() const { return capturing_; }

    // The input step: runs right after the input is sampled, every frame.
    void Step();

    // The card of the current runtime, made (kept across loads, hidden) when there is none.
    static HouseAdCard& Find(engine::Runtime& rt);

  protected:
    void OnCreate() override;
    void OnDisable() override;
    void OnDestroyed() override;

  private:
    void ReleaseInput();

    bool open_ = false;
    bool capturing_ = false;
    std::vector<std::function<void()>> closed_;
    engine::Runtime::SystemId step_ = 0;
};

// The house network's presenter in the program: the current runtime's card.
class HouseAdCardPresenter final : public AdCardPresenter {
  public:
    void Present(std::function<void()> closed) override;
};

}  // namespace services
