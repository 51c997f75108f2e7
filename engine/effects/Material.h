#pragma once
// Materials: a texture, a tint and named float parameters ("_Efecto", "_Value"), loaded by path.
// A material path names a small JSON file (format "tinyzoo-material 1") or, when there is none,
// a picture: "Art/Zedezize/Memotest/card_3" is then a material with that texture and a white tint.
//
//   {"format": "tinyzoo-material 1", "texture": "Art/...", "color": "#ffffffff",
//    "floats": {"_Efecto": 1}, "effectColor": "#2b3a7aff", "gradient": ["#1b1464", "#ffd447"]}
//
// What the parameters do (the SDL renderer has no shaders, so they are colour work on the CPU):
// - modulation() = color x lerp(white, effectColor, _Efecto): drawn as vertex colour, so a
//   material fades a picture into a flat look and back as "_Efecto" runs from 1 to 0.
// - the colour pass remaps the frame through `gradient` (or the texture's middle row), mixed in
//   by "_Value" (see ColorPass.h).
// Loaded materials are shared; Copy() gives an instance whose changes touch no one else.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace engine {

class Material {
  public:
    static std::vector<std::string> Extensions() { return {".json", ".svg", ".png"}; }
    static std::shared_ptr<Material> LoadFile(const std::filesystem::path& file);
    // Resources::Load<Material>: shared per path; a missing path logs once and gives nullptr.
    static std::shared_ptr<Material> Load(const std::string& path);

    std::string name;

    const std::shared_ptr<Sprite>& texture() const { return texture_; }
    void SetTexture(std::shared_ptr<Sprite> t);
    Color color() const { return color_; }
    void SetColor(const Color& c);
    Color effectColor() const { return effectColor_; }
    void SetEffectColor(const Color& c);

    void SetFloat(const std::string& key, float value);
    float GetFloat(const std::string& key, float fallback = 0) const;
    bool HasFloat(const std::string& key) const { return floats_.count(key) > 0; }

    // Colour stops of the remap gradient, dark to light (empty: the texture's middle row).
    std::vector<Color> gradient;
    Color SampleGradient(float t) const;  // t in 0..1; white without stops or texture

    Color modulation() const;
    // Bumped by every change, so users recompose only when something changed.
    uint64_t version() const { return version_; }
    // A private copy ("<name> (Instance)") to change for one user alone.
    std::shared_ptr<Material> Copy() const;

  private:
    std::shared_ptr<Sprite> texture_;
    Color color_ = Color::White();
    Color effectColor_ = Color::White();
    std::map<std::string, float> floats_;
    uint64_t version_ = 1;
    mutable std::vector<Color> textureRow_;  // the texture's middle row, read once
    mutable uint64_t textureRowOf_ = 0;
};

// How a renderer holds a material: the shared one until asked for its own copy.
class MaterialSlot {
  public:
    MaterialSlot() = default;
    // A copied renderer (a template's instance) gets its own copy of an own material, so the two
    // never change each other's; a shared material stays shared.
    MaterialSlot(const MaterialSlot& o)
        : shared_(o.own_ && o.shared_ ? std::make_shared<Material>(*o.shared_) : o.shared_), own_(o.own_) {}
    MaterialSlot& operator=(const MaterialSlot& o) {
        if (this != &o) *this = MaterialSlot(o);
        return *this;
    }
    MaterialSlot(MaterialSlot&&) = default;
    MaterialSlot& operator=(MaterialSlot&&) = default;
    void Set(std::shared_ptr<Material> m) {
        shared_ = std::move(m);
        own_ = false;
    }
    void Set(const std::string& path) { Set(Material::Load(path)); }
    const std::shared_ptr<Material>& shared() const { return shared_; }
    // The renderer's own copy, made on first use (so a change touches this renderer alone).
    Material* instance() {
        if (shared_ && !own_) {
            shared_ = shared_->Copy();
            own_ = true;
        }
        return shared_.get();
    }
    Material* get() const { return shared_.get(); }
    explicit operator bool() const { return shared_ != nullptr; }

  private:
    std::shared_ptr<Material> shared_;
    bool own_ = false;
};

inline Color operator*(const Color& a, const Color& b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

}  // namespace engine
