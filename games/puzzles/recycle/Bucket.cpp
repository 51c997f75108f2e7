/*
 * Takes the placed position as the goal on the first frame, jumps to the start height, then slides
 * back after `_timeForAppear`. `arrived_` turns true when that tween completes.
 */
#include "games/puzzles/recycle/Bucket.h"

#include "core/audio/AudioManager.h"
#include "core/audio/AudioPaths.h"
#include "engine/audio/SoundClip.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tween.h"

namespace games::recycle {
using namespace engine;

void Bucket::OnFirstFrame() {
    // Read before SetPosition moves the object; afterwards the goal would be the hidden height.
    _finalPos = transform().position();
    Vec3 p = _finalPos;
    if (_initialPos) p.y = _initialPos->transform().position().y;
    transform().SetPosition(p);
    Appear();
}

void Bucket::Appear() {
    if (auto* audio = core::AudioManager::Instance())
        audio->PlaySoundEffect(LoadSound(std::string(audiopaths::RecycleEnterBucket)), 0);
    Schedule("Appear", _timeForAppear, [this] {
        tween::MoveY(transform(), _finalPos.y, kSlideTime).SetEase(Ease::InOutSine).OnComplete([this] {
            arrived_ = true;
        });
    });
}

}  // namespace games::recycle
