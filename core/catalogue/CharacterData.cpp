/*
 * Forwards each operation to the character's games, none of which may be a null pointer; one dic
 * passes through them all, and an empty list changes nothing.
 */
#include "core/catalogue/CharacterData.h"

namespace core {

void CharacterData::SetDefaultAvailables(std::map<std::string, nlohmann::json>& dic) {
    for (auto& g : games) g->SetDefaultAvailables(dic);
}
void CharacterData::SetValuesFromCloud() {
    for (auto& g : games) g->SetValuesFromCloud();
}
void CharacterData::SetAllAvailable() {
    for (auto& g : games) g->SetMeAsAvailable();
}
void CharacterData::SetAllLocked() {
    for (auto& g : games) g->SetMeAsLocked();
}

}  // namespace core
