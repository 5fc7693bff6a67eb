// The pools of the battle's interface: health bars and damage numbers (see character_view_pools.cpp).
#include "game/battle/pools/view_pools.h"
#include "game/ui/run/bars/health_bar.h"
#include "game/ui/run/damage/damage_view_manager.h"

namespace torvane {

template class TAddressablesGOPool<HealthBar, std::string>;
template class TAddressablesGOHandledPool<HealthBar, std::string>;
template class TAddressablesCanvasPool<HealthBar, std::string>;
template class TAddressablesGOPool<DamageUIElement, std::string>;
template class TAddressablesGOHandledPool<DamageUIElement, std::string>;
template class TAddressablesCanvasPool<DamageUIElement, std::string>;

}  // namespace torvane
