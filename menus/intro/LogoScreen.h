#pragma once
// The first screen: the logo fades in and out; on the first run three pages for parents follow,
// tapped or swiped through, ending with a start button; then the menu loads and the intro wipes
// itself away over it with a wave, the title jingle and the spoken title.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/SoundSource.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace menus {

class LogoScreen final : public engine::Component {
  public:
    // Wired by the scene builder.
    engine::Ref<engine::ui::Image> logo;
    engine::Ref<engine::SceneObject> canvas;
    engine::Ref<engine::SceneObject> wave;
    engine::Ref<engine::ui::Image> infoBack;
    engine::Ref<engine::SceneObject> triangle;
    engine::Ref<engine::SceneObject> wave2, wavefinalPos;
    engine::Ref<engine::SceneObject> vaved, mono, direra;
    engine::Ref<engine::SceneObject> queltoLogo;
    engine::Ref<engine::SceneObject> button;
    engine::Ref<engine::ui::Text> infoText, buttonText;
    std::vector<engine::Ref<engine::ui::Image>> indexImage;
    std::shared_ptr<engine::Sprite> indexActive, indexDeactive;
    engine::Ref<engine::SoundSource> audioSource;

    // Run-time state.
    bool showInfo = false;
    std::vector<std::string> text;
    int textIndex = 0;
    bool textActive = false;
    float vavedPos = 0, monoPos = 0, direraPos = 0;
    engine::Vec3 mousePos{0, 0, 0}, previousMouse{0, 0, 0};

    void StartGame();
    void StartSequence();
    engine::Routine LoadScene();
    void EndAnimation();
    void StartForFirstTime();
    void ShowInfo();
    void SwitchText(int dir);
    void ActiveButton();

    // For tests and the autoplay: where the pages stand.
    bool leaving() const { return leaving_; }

  protected:
    void OnFirstFrame() override;
    void OnLateFrame() override;

  private:
    void PlayOwn(const std::string& path, float pitch = 1);
    engine::ui::UiRect CanvasRect() const;
    bool leaving_ = false;
};

}  // namespace menus
