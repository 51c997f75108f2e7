#pragma once
// UI masks. A UiMask on a UI object limits the images below it (its descendants) to its shape:
// the opaque part (alpha >= `alphaCutoff`) of its own image's picture, or its whole rect when it
// has no image or a flat one. The mask's own image draws as usual. As with sprite masks, each
// masked image's picture is recomposed on the CPU when the picture, the image's rect or place, or
// the mask's shape or place changes; this happens at the layout phase, after the UI is laid out.
// Images without a picture are masked as flat white pictures tinted by their colour. Texts are not
// masked.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"

namespace engine {
namespace ui {
class Image;
}

class UiMask : public Cloneable<UiMask> {
  public:
    float alphaCutoff = 0.2f;
    int maxRaster = 1024;  // drawings: longest side at most
    int minRaster = 256;   // bitmaps and flat images: longest side at least

    UiMask() = default;
    UiMask(const UiMask& o)
        : Cloneable(o), alphaCutoff(o.alphaCutoff), maxRaster(o.maxRaster), minRaster(o.minRaster) {}

    // Whether a world point lies inside the mask's shape (in the plane of its rect).
    bool Contains(const Vec3& world) const;
    void Refresh();  // recomposes what changed (the layout phase calls it)
    int compositions() const { return compositions_; }

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    struct Entry {
        Ref<ui::Image> image;
        const ui::Image* key = nullptr;
        std::shared_ptr<Sprite> source, composite;
        bool flat = false;  // the image had no picture
        std::vector<float> inputs;
    };
    std::vector<Entry> entries_;
    // Refilled by every refresh, kept for their room (not copied with the component).
    std::vector<Entry> nextEntries_;
    std::vector<ui::Image*> images_;
    std::vector<float> maskKey_, imageKey_;
    int compositions_ = 0;
    mutable uint64_t shapeOf_ = ~0ull;
    mutable std::vector<uint8_t> shape_;
    mutable int shapeW_ = 0, shapeH_ = 0;
};

class UiMaskSystem {
  public:
    explicit UiMaskSystem(Runtime& rt);
    void Add(UiMask* m);

  private:
    std::vector<Ref<UiMask>> masks_;
};

}  // namespace engine
