#pragma once
// A text drawn from the translation table by key, in the current language's font, redrawn when the
// language changes.
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/Text.h"

namespace menus {

class LocalizedText : public engine::Cloneable<LocalizedText> {
  public:
    std::string key;
    // Chinese glyphs look smaller than Latin ones at one size: a size of their own (0: the same).
    int chineseFontSize = 0;
    void Draw();

  protected:
    void OnFirstFrame() override;
    void OnDestroyed() override;

  private:
    bool listening_ = false;
    int baseFontSize_ = 0;
};

}  // namespace menus
