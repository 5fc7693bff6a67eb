#include "game/effects/loadout/helpers_name.h"

#include "game/battle/pools/prewarm_data.h"

namespace torvane {

PrewarmData HelpersName::GetGamePoolPrewarmData(int enemyCount, std::span<const std::string>) {
  PrewarmData data;
  data.VFXPrewarm = {{"vfx_eNinja_trail", enemyCount},
                     {"vfx_player_revive", 1},
                     {"LevelUp", 1},
                     {"enemy_death", enemyCount},
                     {"vfx_EnemyTeleport_location", enemyCount},
                     {"vfx_FriendTeleportOut", 4},
                     {"vfx_EnemyArenaOut", enemyCount},
                     {"Aim", 5},
                     {"vfx_Arena_start", 1},
                     {"vfx_Arena_hit", 1},
                     {"vfx_Heal_Medicine", 1}};
  return data;
}

}  // namespace torvane
