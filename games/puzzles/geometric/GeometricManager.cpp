/*
 * Deals the kinds, drops the shapes in and answers each placement. The first frame names the holes
 * without repeats, triples those names, hands them out at random and raises the shapes above the
 * board before the fall is scheduled. When the fall ends the shapes become active; from then on a
 * placed shape calls StarsParticles and CheckIfIWin, and the shrinking geometricShapes list
 * decides between the right sound and the win.
 */
#include "games/puzzles/geometric/GeometricManager.h"

#include <algorithm>

#include "core/audio/AudioManager.h"
#include "core/audio/AudioPaths.h"
#include "engine/audio/SoundClip.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "games/puzzles/geometric/Geometric.h"

namespace games::geometric {
using namespace engine;

void GeometricManager::OnFirstFrame() {
    play::GameBase::OnFirstFrame();
    ui::PlaceAllCanvases(runtime());  // the resting places are read from the laid-out board
    // Kept whole for the autoplayer and the registry, as geometricShapes loses each placed shape.
    for (auto& g : geometricShapes) allShapes_.push_back(g);

    // Three different shapes, one per hole.
    _shapesToUse.clear();
    // The retry loop ends because the size check leaves at least one unused name.
    for (auto& hole : spots) {
        if (_shapesToUse.size() == _shapes.size()) break;  // more holes than shapes: the rest stay empty
        std::string name;
        do {
            name = _shapes[Random::Range(0, static_cast<int>(_shapes.size()))];
        } while (std::find(_shapesToUse.begin(), _shapesToUse.end(), name) != _shapesToUse.end());
        _shapesToUse.push_back(name);
        holeNames_.push_back(name);
        if (hole) hole->SetSprite(folderPath + "hole_" + name);
    }
    // Each name three times.
    const size_t kinds = _shapesToUse.size();
    // Also reads names appended by this same loop: a b c grows by six to a b c a b c a b c.
    for (size_t i = 0; i < 2 * kinds; ++i) _shapesToUse.push_back(_shapesToUse[i]);
    if (_shapesToUse.size() < geometricShapes.size())
        Log::Error("GeometricManager: {} shapes but {} names to hand out", geometricShapes.size(),
                   _shapesToUse.size());

    const auto* rect = object().GetComponent<ui::RectTransform>();
    const float top = rect ? rect->rect().yMax() : 540;
    for (auto& shape : geometricShapes) {
        if (!shape || _shapesToUse.empty()) continue;
        const int a = Random::Range(0, static_cast<int>(_shapesToUse.size()));
        shape->type = _shapesToUse[a];
        // Needs the type for its picture and the unmoved position for home, so it runs after the
        // one is set and before the other changes.
        shape->OnStart();
        for (size_t h = 0; h < spots.size(); ++h)
            if (spots[h] && holeNames_[h] == shape->type) {
                shape->mySpot = &spots[h]->object();
                break;
            }
        shape->myManager = this;
        const auto* sr = shape->object().GetComponent<ui::RectTransform>();
        const float half = sr ? sr->rect().height / 2 : 50;
        Transform& t = shape->transform();
        // With a top of 540 and a height of 180 the shape waits at y 630; x is kept.
        t.SetLocalPosition({t.localPosition().x, top + half, 0});
        _shapesToUse.erase(_shapesToUse.begin() + a);
    }
    InitialAnimation();
}

void GeometricManager::InitialAnimation() {
    Schedule("Fall", kDropIn.delay, [this] {
        PlaySound(audiopaths::RecycleItemsFall);
        std::vector<play::sorting::SortPiece*> list;
        for (auto& g : geometricShapes)
            if (g) list.push_back(g.Get());
        auto timing = kDropIn;
        // Schedule has already waited the 0.5 s; left in, it would count twice.
        timing.delay = 0;
        const float length = play::sorting::DropIn(list, timing);
        // Draggable together when the last has landed: a shape taken while it drops would stay on
        // its fall path or be pulled out of its hole.
        Schedule("Initialize", length, [this] {
            for (auto& g : geometricShapes)
                if (g) g->Initialize();
            playing_ = true;
        });
    });
}

void GeometricManager::StarsParticles(const Vec3& pos) {
    play::sorting::Sparkle(stars.Get(), pos);
}

void GeometricManager::CheckIfIWin() {
    // The placed shape has already left the list, so the ninth finds it empty and gets the
    // finished sound instead of the right one.
    if (!geometricShapes.empty()) {
        PlaySound(audiopaths::PuzzleRight);
        return;
    }
    if (finished_) return;
    finished_ = true;
    PlaySound(audiopaths::PuzzleFinished);
    if (party) party->Win();
}

void GeometricManager::PlaySound(std::string_view path) {
    // Noted before the audio lookup, so the list fills even without an AudioManager.
    sounds_.emplace_back(path);
    if (auto* audio = core::AudioManager::Instance()) audio->PlaySoundEffect(LoadSound(std::string(path)), 0);
}

}  // namespace games::geometric
