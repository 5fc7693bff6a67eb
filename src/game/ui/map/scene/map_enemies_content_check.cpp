// The chapter map stands three monsters on each chapter's stop, the boss whom the chapter ends on last. Nothing ties
// the map to the rooms but this check: a boss moved to another chapter's end would otherwise leave the map showing the
// old one, and a monster left on a stop that the chapter no longer meets would promise the player a fight he never has.
// Hard mode's chapters stand on the same stops, so each hard chapter ends on the boss of its chapter's stop too. And
// neighbouring chapters of one mode end on different bosses, in either form, and so do the last prologue and the first
// chapter, which a new player plays one after the other: a player who has just beaten one would meet him again at the
// end of the next, and the map would stand him on two stops in a row.
//
// The same tables tell what each stage is made of, so more rules of the campaign stand here: no two stages draw their
// fights on the same pools, which would make them one chapter under two names; no two stages of one mode meet the same
// bosses, in whatever forms; and a stage draws on each pool in one third only, at no more slots than it has rooms.

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <utility>

#include "engine/assets/assets.h"
#include "engine/assets/content.h"
#include "engine/assets/content_check.h"
#include "game/battle/characters/character_configs.h"
#include "game/battle/room/levels/level_info_data.h"
#include "game/battle/room/levels/room_grids.h"
#include "game/battle/room/levels/stage_rooms.h"
#include "game/config/levels/stage_levels_config.h"
#include "game/config/levels/stream_utils.h"
#include "game/core/helpers/enemy_helpers.h"
#include "game/data/levels/prefabs_config.h"
#include "game/data/levels/stage_levels.h"
#include "game/data/tables/monster_characteristics_container.h"
#include "game/loot/chests/directional_lootbox_config.h"
#include "game/loot/chests/loot_chest.h"
#include "game/ui/map/scene/map_scene_config.h"

namespace torvane {
namespace {

/// The monsters that each room's grid starts, by room name.
using RoomMonsters = std::map<std::string, std::vector<std::string>, std::less<>>;

RoomMonsters MonstersOfRooms() {
  RoomMonsters monsters;
  for (const CompressedLevelPair& room : RoomGrids::Pack()) {
    std::vector<std::string>& ids = monsters[room.LevelName];
    for (const EnemySpawnConfig& spawn :
         StreamUtils::UnpackEngineData<LevelInfoData>(room.LevelData)->EnemySpawnPointPositions)
      ids.push_back(spawn.EnemyTypeName);
  }
  return monsters;
}

/// The model that a monster's prefab wears (its `look`, here or in what it extends); empty when it has none.
std::string ModelOf(std::string_view monsterId) {
  const auto catalogues = Assets::Load<PrefabsConfig>(PrefabsConfig::kKey);
  std::string key =
      catalogues->EnemyConfig
          ->GetAssetRefByKeyEnv(Helpers::GetEnemyKeyWithoutLevelDifficulty(monsterId), EnvironmentType::Default)
          .Key();
  std::set<std::string> read;
  while (!key.empty() && Content::Has(key) && read.insert(key).second) {
    const YamlNode definition = Content::Definition(key);
    if (const YamlNode* look = definition.Find("look"); look && look->IsScalar()) return look->Text();
    const YamlNode* base = definition.Find("extends");
    key = base && base->IsScalar() ? Content::Resolve(base->Text(), key) : std::string();
  }
  return {};
}

/// The rooms of `rooms` that a chest of the room pools may draw, at a slot or at any.
std::set<std::string> RoomsOf(const DirectionalLootboxConfig& pools, const std::string& chestId,
                              const RoomMonsters& rooms, std::optional<int> slot) {
  return StageRooms::Drawn(pools, chestId, [&](const std::string& name) { return rooms.contains(name); }, slot);
}

/// What the check needs of the content to judge a stop.
struct Campaign {
  RoomMonsters rooms = MonstersOfRooms();
  Shared<DirectionalLootboxConfig> pools =
      Assets::Load<DirectionalLootboxConfig>(DirectionalLootboxConfig::kRoomPoolsKey);
  Shared<MonsterCharacteristicsContainer> monsters =
      Assets::Load<MonsterCharacteristicsContainer>(MonsterCharacteristicsContainer::kKey);
};

/// The models of the bosses who start in the rooms of the stage's last slot, and those rooms.
struct StageEnd {
  std::set<std::string> models;
  std::set<std::string> rooms;
};

/// The models of the monsters whom `rooms` start, or of the bosses among them only.
std::set<std::string> ModelsIn(const Campaign& campaign, const std::set<std::string>& rooms, bool bossesOnly) {
  std::set<std::string> models;
  for (const std::string& room : rooms) {
    for (const std::string& id : campaign.rooms.at(room)) {
      if (!bossesOnly || Helpers::EnemyIsBoss(campaign.monsters, id)) models.insert(ModelOf(id));
    }
  }
  return models;
}

StageEnd EndOf(const Campaign& campaign, const StageLevels& stage) {
  StageEnd end;
  end.rooms = RoomsOf(*campaign.pools, stage.ChestId, campaign.rooms, static_cast<int>(stage.Levels.size()) - 1);
  end.models = ModelsIn(campaign, end.rooms, /*bossesOnly=*/true);
  return end;
}

/// The last on the stop is the boss who starts in the room of the stage's last slot.
void CheckBoss(ContentCheck& check, const std::string& where, std::string_view title, const StageEnd& end,
               const MapEnemies::EnemiesData& stop) {
  const std::string& shown = stop.back().Key();
  if (end.models.empty()) {
    check.Report(where, fmt::format("the map stands {} last, but no boss starts in {}, the room of its last slot",
                                    shown, fmt::join(end.rooms, ", ")));
  } else if (end.models.size() > 1 || !end.models.contains(shown)) {
    check.Report(where, fmt::format("the map stands {} last, but the {} ends on {} in {}", shown, title,
                                    fmt::join(end.models, ", "), fmt::join(end.rooms, ", ")));
  }
}

/// The others on the stop are monsters whom some room of the stage's pools starts.
void CheckOthers(ContentCheck& check, const Campaign& campaign, const std::string& where, std::string_view title,
                 const StageLevels& stage, const MapEnemies::EnemiesData& stop) {
  const std::set<std::string> met =
      ModelsIn(campaign, RoomsOf(*campaign.pools, stage.ChestId, campaign.rooms, std::nullopt), /*bossesOnly=*/false);
  for (int place = 0; place + 1 < std::ssize(stop); ++place) {
    if (!met.contains(stop[place].Key()))
      check.Report(where, fmt::format("the map stands {} at place {}, a monster whom no room of the {} starts",
                                      stop[place].Key(), place + 1, title));
  }
}

/// The bosses whom the stage played just before a mode's first ends on, and what that stage is called.
struct Before {
  std::set<std::string> models;
  std::string title;
};

/// Each stage of a mode against its stop, and against the one before it: for the first, the stage that `before` names.
/// Gives the bosses whom the mode's last stage ends on.
std::set<std::string> CheckStops(ContentCheck& check, const Campaign& campaign, std::string_view field,
                                 std::string_view stageKey, std::string_view title,
                                 const std::vector<MapEnemies::EnemiesData>& stops, Before before = {}) {
  const auto stages = Assets::Load<StageLevelsConfig>(stageKey);
  for (int index = 0; index < std::ssize(stages->StageLevels); ++index) {
    const StageEnd end = EndOf(campaign, stages->StageLevels[index]);
    for (const std::string& model : end.models) {
      if (before.models.contains(model))
        check.Report(
            fmt::format("{}: {} {}", stageKey, title, index + 1),
            fmt::format("ends on {} in {}, as the {} before it does", model, fmt::join(end.rooms, ", "), before.title));
    }
    before = {end.models, std::string(title)};

    const std::string where = fmt::format("config/map: {} {} {}", field, title, index + 1);
    if (index >= std::ssize(stops) || stops[index].empty()) {
      check.Report(where, "has no stop on the map, which would show no monster there");
      continue;
    }
    CheckBoss(check, where, title, end, stops[index]);
    CheckOthers(check, campaign, where, title, stages->StageLevels[index], stops[index]);
  }
  return before.models;
}

/// The pools that a stage's fights draw on: the rows of its own chest that open another chest.
std::set<std::string> PoolsOf(const DirectionalLootboxConfig& pools, const StageLevels& stage) {
  std::set<std::string> drawn;
  if (const Ref<LootChest> chest = pools.GetById(stage.ChestId)) {
    for (const Shared<LootRow>& row : chest->GetList()) {
      if (pools.Contains(row->ID)) drawn.insert(row->ID);
    }
  }
  return drawn;
}

/// Whom a stage's boss slots bring: each boss by his model, which his dread form shares, and a slot whose rooms start
/// no boss (the gatekeepers' elites) by those rooms.
std::set<std::string> BossesOf(const Campaign& campaign, const StageLevels& stage) {
  std::set<std::string> met;
  for (int slot = 0; slot < std::ssize(stage.Levels); ++slot) {
    if (stage.Levels[slot].LevelType != LevelType::Boss) continue;
    std::set<std::string> rooms = RoomsOf(*campaign.pools, stage.ChestId, campaign.rooms, slot);
    std::set<std::string> bosses = ModelsIn(campaign, rooms, /*bossesOnly=*/true);
    met.merge(bosses.empty() ? rooms : bosses);
  }
  return met;
}

/// Each pool that a stage's fights draw on serves one of its thirds (the stretches between its boss slots), and has a
/// room for every slot there that may draw on it: a run never meets a room twice, so a pool drawn at more slots than
/// it has rooms would find itself spent, and one drawn in two thirds would leave the later only what the earlier did
/// not draw.
void CheckThirds(ContentCheck& check, const Campaign& campaign, const std::string& where, const StageLevels& stage) {
  struct Use {
    std::set<int> thirds;
    int slots = 0;
  };
  std::map<std::string, Use> uses;
  const auto isPool = [&](const std::string& id) { return campaign.pools->Contains(id); };
  int third = 1;
  for (int slot = 0; slot < std::ssize(stage.Levels); ++slot) {
    if (stage.Levels[slot].LevelType == LevelType::Boss) ++third;
    if (stage.Levels[slot].LevelType != LevelType::Common) continue;
    for (const std::string& pool : StageRooms::Drawn(*campaign.pools, stage.ChestId, isPool, slot)) {
      uses[pool].thirds.insert(third);
      ++uses[pool].slots;
    }
  }
  for (const auto& [pool, use] : uses) {
    if (use.thirds.size() > 1)
      check.Report(where, fmt::format("draws on {} in thirds {}: a pool serves one third", pool,
                                      fmt::join(use.thirds, " and ")));
    if (const size_t rooms = RoomsOf(*campaign.pools, pool, campaign.rooms, std::nullopt).size();
        std::cmp_less(rooms, use.slots))
      check.Report(where, fmt::format("may draw on {} at {} slots, but it has {} rooms, and a run meets each once",
                                      pool, use.slots, rooms));
  }
}

/// Each stage's pools against every other stage's, and its bosses against those of the other stages of its mode.
void CheckMixes(ContentCheck& check, const Campaign& campaign) {
  static constexpr std::pair<std::string_view, std::string_view> kModes[] = {
      {"config/levels/prologue", "prologue"},
      {"config/levels/chapters", "chapter"},
      {"config/levels/hard_mode", "hard chapter"}};
  std::map<std::set<std::string>, std::string> drawnBy;
  for (const auto& [stageKey, title] : kModes) {
    const auto stages = Assets::Load<StageLevelsConfig>(stageKey);
    std::map<std::set<std::string>, std::string> metBy;
    for (int index = 0; index < std::ssize(stages->StageLevels); ++index) {
      const StageLevels& stage = stages->StageLevels[index];
      const std::string name = fmt::format("{} {}", title, index + 1);
      const std::string where = fmt::format("{}: {}", stageKey, name);
      CheckThirds(check, campaign, where, stage);
      if (std::set<std::string> pools = PoolsOf(*campaign.pools, stage); !pools.empty()) {
        const std::string listed = fmt::format("{}", fmt::join(pools, ", "));
        if (const auto [first, fresh] = drawnBy.emplace(std::move(pools), name); !fresh)
          check.Report(where, fmt::format("draws its fights on the same pools as {}: {}", first->second, listed));
      }
      if (std::set<std::string> bosses = BossesOf(campaign, stage); !bosses.empty()) {
        const std::string listed = fmt::format("{}", fmt::join(bosses, ", "));
        if (const auto [first, fresh] = metBy.emplace(std::move(bosses), name); !fresh)
          check.Report(where, fmt::format("meets the same bosses as {}, in whatever forms: {}", first->second, listed));
      }
    }
  }
}

void CheckMapEnemies(ContentCheck& check) {
  const auto map = Assets::Load<MapSceneConfig>("config/map");
  const Campaign campaign;
  CheckMixes(check, campaign);
  // A new player plays the first chapter right after the last prologue.
  std::set<std::string> prologueEnd = CheckStops(check, campaign, "_enemiesInPrologues", "config/levels/prologue",
                                                 "prologue", map->mapEnemies.EnemiesInPrologueRefs);
  CheckStops(check, campaign, "_enemiesInChapters", "config/levels/chapters", "chapter",
             map->mapEnemies.EnemiesInChapterRefs, {std::move(prologueEnd), "prologue"});
  // The map shows a hard chapter on its chapter's stop, those beyond the last that can be played too, locked.
  CheckStops(check, campaign, "_enemiesInChapters", "config/levels/hard_mode", "hard chapter",
             map->mapEnemies.EnemiesInChapterRefs);
}

}  // namespace

TORVANE_CONTENT_CHECK(CheckMapEnemies);

}  // namespace torvane
