/*
 * Answers questions about enemies in two ways. Counts and searches walk the live set of characters
 * and pick out enemies by their view, while the kind of a monster comes from its parameters or
 * from words in its id. The dungeon functions build on the boss test and change a boss's health or
 * damage by the current mode's factors.
 */
#include "game/core/helpers/enemy_helpers.h"

#include "engine/base/strings.h"
#include "engine/scene/transform.h"
#include "game/battle/ai/monster_ai.h"
#include "game/battle/characters/views/enemy_view.h"
#include "game/battle/components/characteristics_component.h"
#include "game/battle/components/tag_component.h"
#include "game/battle/room/levels/level_info_data.h"
#include "game/core/ecs/entity_manager.h"
#include "game/core/game_constants.h"
#include "game/data/local_data_base.h"
#include "game/data/tables/monster_characteristics_container.h"
#include "game/modes/dungeon/dungeon_mode_config.h"
#include "game/modes/rotational_mode_service.h"
#include "game/run/player_progress.h"

namespace torvane {

namespace Helpers {
namespace {

namespace Names = CharacteristicsNames;

/// The dungeon's settings, if they apply to this unit.
Ref<DungeonModeConfig> DungeonOfBoss(const Ref<LocalDataBase>& db, const Ref<UnitCharacteristics>& unit,
                                     const Ref<RotationalModeService>& modes) {
  // Null stands for "no scaling" to both callers, so they need no test of their own for the mode
  // or the boss.
  if (!db->PlayerProgress->InDungeon() || !EnemyIsBoss(unit)) return nullptr;
  return modes->CurrentAvailableMode().As<DungeonModeConfig>();
}

/// The live set of the characters, which walks without a copy.
EntitySet Characters(const Ref<EntityManager>& entityManager) {
  return entityManager->QueryEntities<CharacteristicsComponent>(EntityGroupNames::charactersEntityGroup);
}

bool IsEnemy(const Ref<Entity>& character) { return character->GameObjectController.Is<EnemyView>(); }

}  // namespace

std::vector<Ref<Entity>> GetAllEnemies(const Ref<EntityManager>& entityManager) {
  std::vector<Ref<Entity>> enemies;
  for (const Ref<Entity>& character : Characters(entityManager)) {
    if (IsEnemy(character)) enemies.push_back(character);
  }
  return enemies;
}

// A summoner asks in every frame, so this walks the live set rather than list the enemies first.
int CountSummonedEnemies(const Ref<EntityManager>& entityManager, int ownerId, std::optional<int> phase) {
  int count = 0;
  for (const Ref<Entity>& character : Characters(entityManager)) {
    if (!IsEnemy(character)) continue;
    const auto& summoner = character->GetComponent<CharacteristicsComponent>()->data.SummonedOwnerData;
    // Monsters that nobody called up have no summoner data and don't count. If owner 7 called up
    // two in phase 0 and one in phase 1, the answer is 3 without a phase and 2 for phase 0.
    if (summoner && summoner->OwnerEntityId == ownerId && (!phase || summoner->PhaseIndex == *phase)) ++count;
  }
  return count;
}

// Stops at the first match. The query asks only for a tag, so a character may come without
// characteristics; the null test has to stay ahead of the crystal test, which reads the unit's id.
bool EnemiesExist(const Ref<EntityManager>& entityManager) {
  for (const Ref<Entity>& character :
       entityManager->QueryEntities<TagComponent>(EntityGroupNames::charactersEntityGroup)) {
    const Ref<UnitCharacteristics> unit = CharacteristicsComponent::Of(character);
    if (unit && IsEnemy(character) && !EnemyIsMedicineCristal(unit)) return true;
  }
  return false;
}

Ref<Entity> FindClosestEnemyEntity(const Vector3& playerPosition, const Ref<EntityManager>& entityManager) {
  const std::vector<Ref<Entity>> enemies = GetAllEnemies(entityManager);
  // Of several enemies at the same distance the first in the list wins. With no enemies this is
  // the end iterator, which becomes null below.
  const auto closest = std::ranges::min_element(enemies, {}, [&](const Ref<Entity>& enemy) {
    return Vector3::Distance(enemy->GameObjectController->GetTransform()->Position(), playerPosition);
  });
  return closest == enemies.end() ? nullptr : *closest;
}

void ResetAllysTarget(const Ref<EntityManager>& entityManager) {
  for (const Ref<Entity>& character :
       entityManager->QueryEntities<TagComponent, AIComponent>(EntityGroupNames::charactersEntityGroup)) {
    if (TagComponent::Of(character) != Tag::Ally) continue;
    MonsterAI& ai = *character->GetComponent<AIComponent>()->AI;
    // The request and the cleared target go together: the ally is asked to choose again and no
    // longer holds the old target meanwhile.
    ai.IsTargetRequested = true;
    ai.TargetBaseController = nullptr;
  }
}

// An entity without characteristics is no boss, since the test below takes a null unit.
bool IsBossEntity(const Ref<Entity>& entity) { return EnemyIsBoss(CharacteristicsComponent::Of(entity)); }

bool EnemyIsBoss(const Ref<UnitCharacteristics>& unit) {
  // The type decides here, not the id, unlike the elite and crystal tests. A unit without
  // parameters is no boss.
  return unit && unit->MainParams && unit->MainParams->StringOr(Names::MonsterType) == EnemyBossType;
}

bool EnemyIsBoss(const Ref<MonsterCharacteristicsContainer>& container, std::string_view monsterId) {
  const auto element = container->GetById(monsterId);
  // An id that the container doesn't know gives false, not an error.
  return element && EnemyIsBoss(element->Characteristics);
}

bool EnemyIsElite(const Ref<UnitCharacteristics>& unit) { return EnemyIsElite(unit->Id); }

// Matches the word anywhere in the id and in lower case only, so the ids of the sheets must keep
// to that spelling.
bool EnemyIsElite(std::string_view enemyName) { return enemyName.find("elite") != enemyName.npos; }

bool EnemyIsMedicineCristal(const Ref<UnitCharacteristics>& unit) {
  return unit->Id.find("medicine_crystal") != unit->Id.npos;
}

std::optional<bool> IsFlyMonster(const Ref<MonsterCharacteristicsContainer>& container, std::string_view enemyName) {
  // Each lookup passes a null on to the next, so a missing container, monster or parameter ends as
  // no answer rather than as "walks". A value of 2 gives true, and 1 gives false.
  const auto element = container ? container->GetById(enemyName) : nullptr;
  const Ref<ParameterInt> moving = element ? element->Characteristics->MainParams->GetInt(Names::TypeMoving) : nullptr;
  return moving ? std::optional(moving->Value == GameConstants::UnitIsFlyable) : std::nullopt;
}

std::string GetBossNameOnLevel(const Ref<MonsterCharacteristicsContainer>& container, const Ref<LevelInfoData>& data) {
  for (const EnemySpawnConfig& enemy : data->EnemySpawnPointPositions) {
    // The first boss in the order of the spawn points wins, if a room lists several.
    if (IsBoss(container, enemy.EnemyTypeName)) return enemy.EnemyTypeName;
  }
  return {};
}

std::string GetEnemyKeyWithoutLevelDifficulty(std::string_view fullKey) {
  std::string key(fullKey);
  for (const std::string_view variant : VariantWords) {
    const std::string word(variant);
    // One underscore goes with the word, so that the rest stays joined: "spider_hard_big" becomes
    // "spider_big", and "elite_spider_hard" loses "_hard", then "elite_", and ends as "spider". A
    // key that is just the word stays as it is.
    key = Replace(Replace(key, word + "_", ""), "_" + word, "");
  }
  return key;
}

// Multiplies the caller's value in place, so it must run once for each fresh value.
void CheckBossHPInDungeon(float& hp, const Ref<LocalDataBase>& db, const Ref<UnitCharacteristics>& unit,
                          const Ref<RotationalModeService>& modes) {
  if (const auto dungeon = DungeonOfBoss(db, unit, modes)) hp *= dungeon->HPCoef;
}

// Writes the scaled damage back into the unit's own parameters, so each further call on the same
// unit scales it again: with a factor of 1.5, 10 becomes 15, then 22.5.
void CheckBossDamageInDungeon(const Ref<LocalDataBase>& db, const Ref<UnitCharacteristics>& unit,
                              const Ref<RotationalModeService>& modes) {
  const auto dungeon = DungeonOfBoss(db, unit, modes);
  if (!dungeon) return;
  for (const char* key : {Names::TouchDMG, Names::EnemyDMG})
    unit->MainParams->SetFloat(key, unit->MainParams->FloatOr(key) * dungeon->DamageCoef);
}

}  // namespace Helpers

}  // namespace torvane
