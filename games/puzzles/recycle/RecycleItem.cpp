/*
 * Takes one piece from its raised start to the floor and on into its bin. The first frame records
 * `home`, and BeginAnimation falls to that height. Once SetActive(true) has been called, OnFrame
 * either drifts a released piece home or measures a grabbed one against its bin. DropIntoBin
 * clears `active`, which stops both, and then reports to the manager by leaving its `items` list.
 */
#include "games/puzzles/recycle/RecycleItem.h"

#include "core/audio/AudioPaths.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "games/puzzles/recycle/RecycleManager.h"
#include "play/particles/ActiveParticles.h"
#include "play/sorting/DropIn.h"

namespace games::recycle {
using namespace engine;

void RecycleItem::OnFirstFrame() {
    home = transform().position();
    Vec3 p = home;
    if (comeFromPos) p.y = comeFromPos->transform().position().y;
    transform().SetPosition(p);
    transform().SetEulerAngles({0, 0, static_cast<float>(Random::Range(-20, 20))});
}

Vec3 RecycleItem::currentPosition() const {
    return transform().position();
}

// The target is the bin's picture and its parent marks the mouth. Without either this returns
// `home`, so OnFrame checks both first; otherwise a piece at its floor place would seem to be at a
// bin.
Vec3 RecycleItem::binPosition() const {
    SceneObject* bin = target ? target->parent() : nullptr;
    return bin ? bin->transform().position() : home;
}

void RecycleItem::BeginAnimation() {
    Fall(home.y, kFallTime);
}

void RecycleItem::OnFrame() {
    if (!active) return;
    if (!grabbed) {
        DriftHome(Time::deltaTime());
        return;
    }
    if (target && target->parent() && Within(binPosition(), _snapDistance)) DropIntoBin();
}

void RecycleItem::OnPickUp() {
    object().SetAsLastSibling();
}

// Relies on OnFrame having checked `target` and its parent. The group and container above them may
// be absent, and then the reparenting or reordering is skipped.
void RecycleItem::DropIntoBin() {
    if (myManager) myManager->PlaySound(audiopaths::PuzzleRight);
    active = false;
    inBin_ = true;
    SceneObject* bin = target->parent();
    SceneObject* group = bin->parent();
    SceneObject* container = group ? group->parent() : nullptr;
    const Vec3 t = target->transform().position();
    const float y = maxY ? maxY->transform().position().y : bin->transform().position().y;
    transform().SetPosition({t.x + Random::Range(-kBinSpread, kBinSpread), y, t.z});
    transform().SetEulerAngles({0, 0, 0});
    if (container) {
        object().SetParent(container, true);
        object().SetAsLastSibling();
    }
    // A bounce that shows: a tween to scale 1 from scale 1 shows nothing.
    tween::Kill(transform());
    transform().SetLocalScale({1, 1, 1});
    tween::Scale(transform(), kBounceScale, kBounceTime).SetLoops(2, LoopType::Yoyo);
    if (group) group->SetAsLastSibling();  // the bin's front over the piece
    for (SceneObject* o = &object(); o; o = o->parent())
        if (auto* fx = o->GetComponent<play::ActiveParticles>()) {
            // Active() plays it only when it is not playing already: start it again here.
            play::sorting::Sparkle(fx->particles.Get(), transform().position());
            break;
        }
    if (myManager) {
        auto& list = myManager->items;
        // Must come before CheckIfIWin, which takes an empty list as the win.
        std::erase_if(list, [this](const Ref<SceneObject>& o) { return o.Get() == &object(); });
        myManager->CheckIfIWin();
    }
}

}  // namespace games::recycle
