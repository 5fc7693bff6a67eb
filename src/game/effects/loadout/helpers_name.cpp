#include "game/effects/loadout/helpers_name.h"

#include "game/battle/pools/prewarm_data.h"
#include "game/presentation/vfx/vfx_names.h"

namespace torvane {

PrewarmData HelpersName::GetGamePoolPrewarmData(int enemyCount, std::span<const std::string>) {
  PrewarmData data;
  // Each aid kit heals with a glow of five seconds, and those that lie about as the room ends are all taken at once:
  // there may be one for each kill.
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
                     {VfxNames::HealMedicine, enemyCount}};
  return data;
}

}  // namespace torvane
