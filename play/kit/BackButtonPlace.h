#pragma once
// THE BACK BUTTON'S PLACE. The buttons layer's BackButton (interstitial, event, "Menu", menu music)
// has not reached this branch; this stand-in holds its place in the play kit so the layout, the
// fade-in and the taps are right, and is swapped for BackButton (with `YouWin` as set here) once it
// lands. It does what a child sees: back to "Menu", reporting the event.
#include "engine/core/Component.h"

namespace play {

class BackButtonPlace final : public engine::Cloneable<BackButtonPlace> {
  public:
    bool YouWin = false;  // on the win popup (event "BtnBackPopEnd") or in the game ("BtnBackInGame")
    void ButtonClick();
    bool clicked() const { return clicked_; }

  private:
    bool clicked_ = false;
};

}  // namespace play
