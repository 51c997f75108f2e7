#pragma once
// Pictures whose pixels the game reads and writes (a scrubbed-away dirt layer, say). The pixels
// stay on the CPU; Apply() uploads them, and only then does the drawn picture change.
// Pixel (x, y) has index y * width + x, with y = 0 the BOTTOM row (the engine's y-up convention).
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace engine {

struct Color32 {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Color32&) const = default;
    static Color32 From(const Color& c);
    Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
};

class Texture {
  public:
    // A resource: a readable copy of a picture at its natural size (Resources::Load<Texture>).
    static std::vector<std::string> Extensions() { return {".png", ".svg"}; }
    static std::shared_ptr<Texture> LoadFile(const std::filesystem::path& file);
    static std::shared_ptr<Texture> Create(int width, int height, Color32 fill = {});
    // Copies a sprite's pixels; drawings are rasterised at `size` (zero: their natural size).
    static std::shared_ptr<Texture> FromSprite(const Sprite& sprite, SDL_Point size = {0, 0});

    int width() const { return width_; }
    int height() const { return height_; }
    std::string name;
    float pixelsPerUnit = 100;

    // Reads outside the picture give a clear colour; writes outside it are skipped.
    Color32 GetPixel32(int x, int y) const;
    Color GetPixel(int x, int y) const { return GetPixel32(x, y).ToColor(); }
    void SetPixel32(int x, int y, Color32 c);
    std::vector<Color32> GetPixels32() const { return pixels_; }
    std::vector<Color> GetPixels() const;
    // Writes data[i] to index i; indexes at or beyond width * height are skipped.
    void SetPixels32(const std::vector<Color32>& data);
    void SetPixel32At(int index, Color32 c);  // by index; out of range skipped
    const std::vector<Color32>& pixels() const { return pixels_; }

    // Uploads the written pixels: the sprite (the same object every time) shows them from now on.
    void Apply();
    // The drawable picture of this texture, as of the last Apply.
    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    // An ARGB8888 picture of the current pixels (written or not), top row first as SDL keeps them.
    SurfacePtr ToSurface() const;

  private:
    int width_ = 0, height_ = 0;
    std::vector<Color32> pixels_;
    std::shared_ptr<Sprite> sprite_;
};

}  // namespace engine
