#pragma once
// A celebration balloon: rises with a sway from a random height, pops at the first touch (through
// the scene's Grabber), shows its burst without its string, stops, and is gone a second later.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "play/grab/IGrababble.h"

namespace play {

class Balloon final : public engine::Cloneable<Balloon>, public IGrababble {
  public:
    static constexpr const char* kPicturePrefix = "Art/YouWin/Balloon/globo_";
    static constexpr int kPictures = 9;

    engine::Ref<engine::ui::Image> _myImage;
    int index = 0;  // which picture, 0..8; set by WinManager before the first frame
    engine::Ref<engine::SceneObject> explosion;
    engine::Ref<engine::SceneObject> stringBalloon;

    bool isActive() override { return _active; }
    void OnGrabb() override;
    void OnRelease() override {}
    void DestroyMe();

    engine::Vec3 startPos() const { return _startPos; }

  protected:
    void OnFirstFrame() override;

  private:
    engine::Vec3 _startPos{0, 0, 0};
    bool _active = true;
};

}  // namespace play
