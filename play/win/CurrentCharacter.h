#pragma once
// The character the win popup shows. The menu fills GlobalManager's characters and the selected
// one; a scene started directly (--scene, tests) has neither, so they are filled here: the
// characters from the catalogue, and as the selected one the owner of the game being played (the
// first character when no game of the catalogue plays this scene).
#include <memory>
#include <string>

#include "core/catalogue/CharacterData.h"

namespace play {

std::shared_ptr<core::CharacterData> EnsureCurrentCharacter(const std::string& sceneName);

// "Audio/Voices/Cumplidos/<language code>/Cumplidos_<n>".
std::string ComplimentPath(const std::string& languageCode, int n);

}  // namespace play
