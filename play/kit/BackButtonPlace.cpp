/*
 * Turns the first click into an interstitial request, an event chosen by `YouWin`, a load of the
 * menu scene and, when an audio manager exists, menu music; later clicks do nothing.
 */
#include "play/kit/BackButtonPlace.h"

#include "core/audio/AudioManager.h"
#include "core/cloud/CloudManager.h"
#include "engine/core/Runtime.h"
#include "play/win/Interstitial.h"

namespace play {

void BackButtonPlace::ButtonClick() {
    if (clicked_) return;  // one trip to the menu
    clicked_ = true;
    Interstitial::Request();
    core::CloudManager::AddEventWithScene(YouWin ? core::CloudManager::BACK_AT_WIN : core::CloudManager::BACK_AT_GAME);
    runtime().LoadScene("Menu");
    if (auto* audio = core::AudioManager::Instance()) audio->PlayBackgroundMusic(core::AudioType::MenuMusic);
}

}  // namespace play
