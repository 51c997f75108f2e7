#pragma once
// Texts drawn with SDL2_ttf. A font is a data asset, "Fonts/<name>" = assets/Fonts/<name>.json:
//   {"files": [{"path": "/usr/share/fonts/...ttf", "index": 0, "bold": false}, ...]}
// the first file that opens wins (a .ttc collection opens face `index`). Texts are rendered white
// into a picture at the pixel size they are drawn on screen, cached by (string, font, size, wrap
// width, alignment), and tinted by their colour when drawn, so a fade reuses the same picture.
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/ui/Graphic.h"

typedef struct _TTF_Font TTF_Font;

namespace engine::ui {

class FontAsset {
  public:
    struct File {
        std::string path;
        long index = 0;
        bool bold = false;  // drawn emboldened: for a face that ships in one thin weight only
    };
    std::vector<File> files;
    std::string name;

    static std::vector<std::string> Extensions() { return {".json"}; }
    static std::shared_ptr<FontAsset> LoadFile(const std::filesystem::path& file);
    // The font at a pixel size, opened from the first file that opens; nullptr (logged once) if none.
    TTF_Font* At(int pixelSize);
    ~FontAsset();

  private:
    std::map<int, TTF_Font*> sizes_;
    bool failedLogged_ = false;
};

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

class Text final : public Cloneable<Text, Graphic> {
  public:
    std::string text;
    std::string font = "Fonts/Andika";  // resource path of a font asset
    int fontSize = 48;                  // UI units
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool wrap = true;  // break lines at the rect's width (otherwise only at line breaks)
    // Best fit: the text shrinks until its lines fit the rect, down to minFontSize; below that it
    // stays at minFontSize (and may spill).
    bool bestFit = false;
    int minFontSize = 20;

    void SetText(const std::string& s) { text = s; }
    void SetNumber(long long n) { text = std::to_string(n); }
    // The picture of the text at a pixel size (white); nullptr when there is nothing to draw.
    std::shared_ptr<Sprite> Picture(float pixelsPerUnit) const;
    // The size in UI units the text is drawn at: fontSize, or its best fit.
    int DrawnFontSize(float pixelsPerUnit) const;
    // Whether the picture at the drawn size lies within the rect (a pixel of slack).
    bool FitsRect(float pixelsPerUnit) const;
    void Draw(RenderContext& ctx) const override;
    // The engine's own stand-in when a font asset is missing or none of its files opens.
    static const char* kFallbackFontFile;

  private:
    std::shared_ptr<Sprite> PictureAt(int size, float pixelsPerUnit) const;
    struct Fit {
        std::string text, font;
        int fontSize = 0, minFontSize = 0;
        float width = 0, height = 0, ppu = 0;
        int size = 0;
    };
    mutable Fit fit_;  // the last best fit, searched again only when what it depends on changes
};

// Rendered texts of one runtime, reused while they are drawn and dropped when unused for a while.
class TextCache {
  public:
    explicit TextCache(Runtime& rt) : rt_(rt) {}
    std::shared_ptr<Sprite> Get(const std::string& text, const std::string& font, int pixelSize,
                                int wrapPixels, int align);
    size_t size() const { return entries_.size(); }
    static constexpr size_t kKeep = 256;
    static constexpr uint64_t kUnusedFrames = 120;

  private:
    using Key = std::tuple<std::string, std::string, int, int, int>;
    struct Entry {
        std::shared_ptr<Sprite> sprite;
        uint64_t lastUsed = 0;
    };
    Runtime& rt_;
    std::map<Key, Entry> entries_;
};

}  // namespace engine::ui
