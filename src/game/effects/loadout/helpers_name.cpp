#include "game/effects/loadout/helpers_name.h"

#include "game/battle/pools/prewarm_data.h"
#include "game/presentation/vfx/vfx_names.h"

namespace torvane {

PrewarmData HelpersName::GetGamePoolPrewarmData(int enemyCount, std::span<const std::string>) {
  PrewarmData data;
  data.VFXPrewarm = {{VfxNames::NinjaTrail, enemyCount},
                     {VfxNames::PlayerRevive, 1},
                     {VfxNames::LevelUp, 1},
                     {VfxNames::EnemyDeath, enemyCount},
                     {VfxNames::EnemyComingUp, enemyCount},
                     {VfxNames::FriendTeleportOut, 4},
                     {VfxNames::EnemyDigIn, enemyCount},
                     {VfxNames::Aim, 5},
                     {VfxNames::ArenaStart, 1},
                     {VfxNames::ArenaHit, 1},
                     {VfxNames::HealMedicine, 1}};
  return data;
}

}  // namespace torvane
