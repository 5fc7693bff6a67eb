#include "game/effects/base_effect_helper_links.h"

#include "game/data/local_data_base.h"
#include "game/effects/base_effect.h"
#include "game/run/room_model.h"

namespace torvane {

void BaseEffectHelperLinks::OnInjected() { BaseEffectFactory->BaseEffectHelperLinks = this; }

bool BaseEffectHelperLinks::InBattle() const { return LocalDataBase->RoomModel->gameStage == GameStage::Battle; }

bool BaseEffectHelperLinks::AfterBattle() const {
  return LocalDataBase->RoomModel->gameStage == GameStage::AfterBattle;
}

bool BaseEffectHelperLinks::FightStandsStill() const {
  // A fall takes the room back from its fight, so that a step of the fight reads the stage alone.
  const GameStage stage = LocalDataBase->RoomModel->gameStage;
  return stage == GameStage::AfterBattle || (stage != GameStage::Battle && LocalDataBase->IsHeroFallen());
}

bool BaseEffectHelperLinks::MonstersShellsAreSpent() const {
  return LocalDataBase->RoomModel->LastEnemyFell || FightStandsStill();
}

}  // namespace torvane
