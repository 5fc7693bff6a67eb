/*
 * Turns the registered tags into one bonus by having PlayerProgress sum their temporary
 * characteristics afresh on each call.
 */
#include "game/effects/hero/playe_main_weapon_attack_speed_bonus_manager.h"

#include "game/data/local_data_base.h"
#include "game/run/player_progress.h"

namespace torvane {

float PlayeMainWeaponAttackSpeedBonusManager::GetAttackSpeedBonusCoef() const {
  return _localDataBase->PlayerProgress->SumTempCharacteristics(_attackSpeedBonusTagList);
}

}  // namespace torvane
