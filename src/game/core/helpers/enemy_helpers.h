#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/maths.h"
#include "engine/base/ref.h"
#include "game/prelude.h"

namespace torvane {

class Entity;
class EntityManager;
class LevelInfoData;
class LocalDataBase;
class MonsterCharacteristicsContainer;
class RotationalModeService;
class UnitCharacteristics;

/// Which enemies there are, and what kind each is.
namespace Helpers {

/// The "Type" of a boss.
inline constexpr char EnemyBossType[] = "EnemyBoss";
/// The other kinds of character in the monsters' sheets: a common monster, one that a boss calls up, an ally that
/// fights beside the hero, and his pet.
inline constexpr char EnemyMobType[] = "EnemyMob";
inline constexpr char MinionType[] = "Minion";
inline constexpr char AllyType[] = "Ally";
inline constexpr char PetType[] = "Pet";
/// The words of a monster's id that name a variant of him, found in it by substring.
inline constexpr std::string_view VariantWords[] = {"hard", "easy", "guild", "elite"};

/// The characters that have an enemy's view, charmed ones included.
std::vector<Ref<Entity>> GetAllEnemies(const Ref<EntityManager>& entityManager);
/// Those of them that `ownerId` has called up, in his phase `phase` alone where one is given.
int CountSummonedEnemies(const Ref<EntityManager>& entityManager, int ownerId, std::optional<int> phase = std::nullopt);
/// Medicine crystals don't count.
bool EnemiesExist(const Ref<EntityManager>& entityManager);
Ref<Entity> FindClosestEnemyEntity(const Vector3& playerPosition, const Ref<EntityManager>& entityManager);
/// Makes every ally pick a new target.
void ResetAllysTarget(const Ref<EntityManager>& entityManager);

bool IsBossEntity(const Ref<Entity>& entity);
bool EnemyIsBoss(const Ref<UnitCharacteristics>& characteristics);
bool EnemyIsBoss(const Ref<MonsterCharacteristicsContainer>& container, std::string_view monsterId);
inline bool IsBoss(const Ref<MonsterCharacteristicsContainer>& container, std::string_view monsterId) {
  return EnemyIsBoss(container, monsterId);
}
bool EnemyIsElite(const Ref<UnitCharacteristics>& characteristics);
bool EnemyIsElite(std::string_view enemyName);
bool EnemyIsMedicineCristal(const Ref<UnitCharacteristics>& characteristics);
/// No answer for an unknown monster, or one that does not say how it moves.
std::optional<bool> IsFlyMonster(const Ref<MonsterCharacteristicsContainer>& container, std::string_view enemyName);
/// Empty for a room without a boss.
std::string GetBossNameOnLevel(const Ref<MonsterCharacteristicsContainer>& container, const Ref<LevelInfoData>& data);
/// The id without its `VariantWords`: the key of the model that all its variants share.
std::string GetEnemyKeyWithoutLevelDifficulty(std::string_view fullKey);

/// In a dungeon, these scale a boss by the mode's factors.
void CheckBossHPInDungeon(float& hp, const Ref<LocalDataBase>& localDataBase,
                          const Ref<UnitCharacteristics>& characteristics,
                          const Ref<RotationalModeService>& rotationalModeService);
void CheckBossDamageInDungeon(const Ref<LocalDataBase>& localDataBase, const Ref<UnitCharacteristics>& characteristics,
                              const Ref<RotationalModeService>& rotationalModeService);

}  // namespace Helpers

}  // namespace torvane
