#include "play/game/GameBase.h"

#include "core/cloud/CloudManager.h"
#include "engine/core/Runtime.h"

namespace play {

void GameBase::OnFirstFrame() {
    core::CloudManager::SetCurrentScreen(runtime().activeSceneName());
    core::CloudManager::AddLevelBegin();
}

}  // namespace play
