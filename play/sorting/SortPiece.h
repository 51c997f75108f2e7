#pragma once
// What the sorting games' pieces share: a piece that may drop into view with a bounce, rests at a
// home it glides back to when let go, lifts its picture and drops its shadow while held, and is
// taken by the place of its kind when carried near it. Each game derives its own piece from it and
// decides in its hooks what a pick-up, a hold and a let-go do.
//
// The fall is the piece's own tween, kept by handle: taking the piece ends it on the first held
// frame, so the fall never fights the finger (nor pulls a placed piece back out of its place). The
// picture's lift is measured from a rest height recorded once, so a new grab during the drop tween
// of the last one cannot leave the picture offset.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "play/grab/IGrababble.h"

namespace play::sorting {

class SortPiece : public engine::Component, public IGrababble {
  public:
    static constexpr float kDriftRate = 5.0f;  // share of the way home per second

    engine::Vec3 home{0, 0, 0};                // world position it rests at and glides back to
    engine::Ref<engine::SceneObject> picture;  // the child lifted while held
    engine::Ref<engine::ui::Shadow> shadow;    // its effect distance is (0, shadowY)
    float shadowY = 0;
    bool active = false;
    bool grabbed = false;

    bool isActive() override { return active; }
    // The pick-up hook runs on the first held frame only, after the fall is ended.
    void OnGrabb() final;
    void OnRelease() final;

    // Drops from where it stands to the world height `toY`, after `delay`; the handle is kept.
    engine::Tween Fall(float toY, float duration, float delay = 0,
                       engine::Ease ease = engine::Ease::OutBounce);
    void KillFall() { fall_.Kill(); }
    bool falling() const { return fall_.IsActive(); }

    // The picture's local y at rest, taken from where it lies now (call once, at set-up).
    void RecordPictureRest();
    float pictureRestY() const { return pictureRestY_; }
    // Tweens the picture to rest + `by` (0: back to rest) and its scale to `scale`.
    void MovePicture(float by, float scale, float duration);

    // One frame of the glide home.
    void DriftHome(float dt);
    bool Within(const engine::Vec3& target, float distance) const;
    // Steps shadowY toward `target` by at most `step`, then shows it.
    void StepShadow(float target, float step);
    void ShowShadow();

  protected:
    virtual void OnPickUp() {}
    virtual void OnHeld() {}
    virtual void OnLetGo() {}

  private:
    engine::Tween fall_;
    float pictureRestY_ = 0;
};

}  // namespace play::sorting
