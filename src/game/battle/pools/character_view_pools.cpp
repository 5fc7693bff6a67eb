// The pools of view_pools.h are made once, in this file and its two neighbours, and not again in every file that uses
// one. These are those of the characters and what they aim with.
#include "game/battle/ai/aims/aim_state_view.h"
#include "game/battle/ai/aims/zone_indicator_view.h"
#include "game/battle/characters/views/ally_view.h"
#include "game/battle/characters/views/enemy_view.h"
#include "game/battle/characters/views/neutral_npc_view.h"
#include "game/battle/pools/view_pools.h"

namespace torvane {

template class TAddressablesGOPool<EnemyView, std::string>;
template class TAddressablesGOHandledPool<EnemyView, std::string>;
template class TAddressablesGOPool<AllyView, std::string>;
template class TAddressablesGOHandledPool<AllyView, std::string>;
template class TAddressablesGOPool<NeutralNpcView, NeutralNpcEnum>;
template class TAddressablesGOPool<BaseAimStateView, std::string>;
template class TAddressablesGOHandledPool<BaseAimStateView, std::string>;
template class TAddressablesGOPool<ZoneIndicatorView, std::string>;
template class TAddressablesGOHandledPool<ZoneIndicatorView, std::string>;

}  // namespace torvane
