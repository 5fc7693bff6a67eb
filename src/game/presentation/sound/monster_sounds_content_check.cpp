// A monster that `config/monster_sounds` leaves out plays no sound at all, not even as he dies. The check finds him.

#include "engine/assets/assets.h"
#include "engine/assets/content_check.h"
#include "game/battle/characters/character_configs.h"
#include "game/core/helpers/enemy_helpers.h"
#include "game/data/levels/prefabs_config.h"
#include "game/data/tables/monster_characteristics_container.h"
#include "game/presentation/sound/monster_sounds_container.h"

namespace torvane {
namespace {

void CheckMonsterSounds(ContentCheck& check) {
  const auto table = Assets::Load<MonsterCharacteristicsContainer>(MonsterCharacteristicsContainer::kKey);
  const auto sounds = Assets::Load<MonsterSoundsContainer>("config/monster_sounds");
  const auto enemies = Assets::Load<PrefabsConfig>(PrefabsConfig::kKey)->EnemyConfig;
  for (const auto& row : table->Items) {
    const std::string viewKey = Helpers::GetEnemyKeyWithoutLevelDifficulty(row->Id);
    // Allies, and monsters with no view, which the pools' check reports, are left out.
    if (!enemies || enemies->GetAssetRefByKeyEnv(viewKey, EnvironmentType::Default).IsEmpty()) continue;
    if (!(*sounds)[row->Id])
      check.Report(table->Place(row->Id), fmt::format("has no sounds: config/monster_sounds lists no {}", viewKey));
  }
}

}  // namespace

TORVANE_CONTENT_CHECK(CheckMonsterSounds);

}  // namespace torvane
