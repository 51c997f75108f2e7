/*
 * Loads materials from JSON files or plain pictures, and turns their parameters into colours for
 * the renderers. LoadFile writes the fields directly, so a loaded material starts at the initial
 * version; after that the setters count changes. Modulation gives one tint for a whole drawing,
 * while SampleGradient looks up a colour by brightness and keeps the texture row it has read.
 */
#include "engine/effects/Material.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace engine {
namespace {
// A missing entry arrives here as a null value and so takes the fallback, as does one that is not
// a string.
Color ReadColor(const nlohmann::json& j, Color fallback) {
    return j.is_string() ? Color::FromHex(j.get<std::string>()) : fallback;
}
}  // namespace

std::shared_ptr<Material> Material::LoadFile(const std::filesystem::path& file) {
    auto m = std::make_shared<Material>();
    m->name = file.stem().string();
    if (file.extension() != ".json") {
        // The picture as a resource, so it is the very sprite everyone else loads by that path.
        std::error_code ec;
        // A file at Art/Cards/star.svg under the root becomes the resource path Art/Cards/star. A
        // relative path that starts with ".." lies outside the root and is loaded directly below.
        const auto rel = std::filesystem::relative(file, Resources::Root(), ec);
        if (!ec && !rel.empty() && *rel.begin() != "..")
            m->texture_ = Resources::Load<Sprite>((rel.parent_path() / rel.stem()).generic_string());
        if (!m->texture_) m->texture_ = Sprite::LoadFile(file);
        return m->texture_ ? m : nullptr;
    }
    std::ifstream in(file);
    // With exceptions turned off, a parse failure gives a discarded value, which is not an object,
    // so unreadable files end in the same warning as a wrong format.
    const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (!j.is_object() || j.value("format", "") != "tinyzoo-material 1") {
        Log::Warning("not a material file: {}", file.string());
        return nullptr;
    }
    if (auto t = j.find("texture"); t != j.end() && t->is_string())
        m->texture_ = Resources::Load<Sprite>(t->get<std::string>());
    m->color_ = ReadColor(j.value("color", nlohmann::json()), Color::White());
    m->effectColor_ = ReadColor(j.value("effectColor", nlohmann::json()), Color::White());
    if (auto f = j.find("floats"); f != j.end() && f->is_object())
        for (auto& [k, v] : f->items())
            if (v.is_number()) m->floats_[k] = v.get<float>();
    if (auto g = j.find("gradient"); g != j.end() && g->is_array())
        for (auto& c : *g) m->gradient.push_back(ReadColor(c, Color::White()));
    return m;
}

std::shared_ptr<Material> Material::Load(const std::string& path) {
    return Resources::Load<Material>(path);
}

void Material::SetTexture(std::shared_ptr<Sprite> t) {
    texture_ = std::move(t);
    ++version_;
}
void Material::SetColor(const Color& c) {
    // Setting the same colour again leaves the version alone, so a caller may do it every frame
    // without making users recompose.
    if (c == color_) return;
    color_ = c;
    ++version_;
}
void Material::SetEffectColor(const Color& c) {
    if (c == effectColor_) return;
    effectColor_ = c;
    ++version_;
}
void Material::SetFloat(const std::string& key, float value) {
    auto it = floats_.find(key);
    // A key that was absent counts as a change even when its new value is 0, since HasFloat then
    // answers differently.
    if (it != floats_.end() && it->second == value) return;
    floats_[key] = value;
    ++version_;
}
float Material::GetFloat(const std::string& key, float fallback) const {
    auto it = floats_.find(key);
    return it == floats_.end() ? fallback : it->second;
}

// With an effect red of 0.2 and "_Efecto" at 0.5 the red factor is 0.6, then multiplied by the
// tint. Values outside 0..1 are clamped, and an absent key means the plain tint.
Color Material::modulation() const {
    const float e = Clamp01(GetFloat("_Efecto", 0));
    const Color fx{Lerp(1, effectColor_.r, e), Lerp(1, effectColor_.g, e), Lerp(1, effectColor_.b, e),
                   Lerp(1, effectColor_.a, e)};
    return color_ * fx;
}

Color Material::SampleGradient(float t) const {
    t = Clamp01(t);
    const std::vector<Color>* stops = &gradient;
    if (stops->empty() && texture_) {
        // The row is read again only when the texture's id changes. The id is stored even if
        // rasterizing fails, so a failure gives white without a retry on each sample.
        if (textureRowOf_ != texture_->id()) {
            textureRow_.clear();
            SurfacePtr s = texture_->Rasterize(texture_->RasterSize(static_cast<float>(texture_->height())));
            if (s) {
                // Pitch is in bytes and may exceed the width times four, so the step to the row is
                // made on a byte pointer before the cast.
                const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) +
                                                                  static_cast<size_t>(s->h / 2) * s->pitch);
                for (int x = 0; x < s->w; ++x)
                    textureRow_.push_back({((row[x] >> 16) & 255) / 255.0f, ((row[x] >> 8) & 255) / 255.0f,
                                           (row[x] & 255) / 255.0f, 1});
            }
            textureRowOf_ = texture_->id();
        }
        stops = &textureRow_;
    }
    if (stops->empty()) return Color::White();
    if (stops->size() == 1) return (*stops)[0];
    const float f = t * static_cast<float>(stops->size() - 1);
    // Three stops and t = 0.75 give f = 1.5, halfway between stops 1 and 2. At t = 1 the index is
    // held at 1 and u becomes 1, which yields the last stop without reading past the end.
    const size_t i = std::min(stops->size() - 2, static_cast<size_t>(f));
    const float u = f - static_cast<float>(i);
    const Color a = (*stops)[i], b = (*stops)[i + 1];
    return {Lerp(a.r, b.r, u), Lerp(a.g, b.g, u), Lerp(a.b, b.b, u), Lerp(a.a, b.a, u)};
}

std::shared_ptr<Material> Material::Copy() const {
    auto m = std::make_shared<Material>(*this);
    m->name = name + " (Instance)";
    // One step past the source, so a user that remembers the source's version sees a change when
    // it switches to the copy.
    m->version_ = version_ + 1;
    return m;
}

}  // namespace engine
