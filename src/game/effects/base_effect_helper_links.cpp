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

}  // namespace torvane
