#include "game/effects/base_effect_helper_links.h"

#include "?BaseEffect LocalDataBase RoomModel"

namespace torvane {

void BaseEffectHelperLinks::OnInjected() { BaseEffectFactory->BaseEffectHelperLinks = this; }

bool BaseEffectHelperLinks::InBattle() const { return LocalDataBase->RoomModel->gameStage == GameStage::Battle; }

}  // namespace torvane
