/*
 * Sums the player's temporary characteristics over one list of tags, afresh on each call.
 */
#include "game/effects/playe_main_weapon_attack_speed_bonus_manager.h"

#include "?LocalDataBase PlayerProgress"

namespace torvane {

float PlayeMainWeaponAttackSpeedBonusManager::GetAttackSpeedBonusCoef() const {
  return _localDataBase->PlayerProgress->SumTempCharacteristics(_attackSpeedBonusTagList);
}

}  // namespace torvane
