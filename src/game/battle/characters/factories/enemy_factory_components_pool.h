#pragma once

#include "engine/base/ordered_map.h"
#include "game/prelude.h"

namespace torvane {

class AIComponent;
class AIFactory;
class AutobalanceService;
class BaseEffect;
class BeforeAttackStateDataComponent;
class CharacteristicsComponent;
class EffectsBook;
class LocalDataBase;
class MeleeAttackComponent;
class MonsterCharacteristicsContainer;
class MovementComponent;
class ParametersDataCollection;
class RotationalModeService;
class TagComponent;
class UnitCharacteristics;

/// The effect behind one mechanic of a monster, with the mechanic's arguments.
struct EnemyMech {
  Ref<BaseEffect> Effect;
  std::vector<std::string> Parameters;
  bool Tickable = false;
};

/// All that one monster's entity is made of.
struct EntityComponentsData {
  Shared<torvane::MovementComponent> MovementComponent;
  Shared<torvane::CharacteristicsComponent> CharacteristicsComponent;
  Shared<torvane::MeleeAttackComponent> MeleeAttackComponent;
  Shared<torvane::TagComponent> TagComponent;
  Shared<torvane::AIComponent> AIComponent;
  Shared<torvane::BeforeAttackStateDataComponent> BeforeAttackStateDataComponent;
  bool AddIgnoreRepulsion = false;
  std::vector<EnemyMech> AddMechs;
};

/// Builds the components of monsters, scaled to the room, and can keep some ready. A set serves one entity.
class EnemyFactoryComponentsPool : public Object {
 public:
  /// Raises the gold that a monster drops by the level's factor.
  static void AddAdditionalCoef(const Ref<LocalDataBase>& localDataBase,
                                const Ref<ParametersDataCollection>& mainParams);

  EntityComponentsData GetCachedNewComponents(std::string_view enemyType);
  void PrewarmComponents(std::string_view enemyType, int count);
  EntityComponentsData CreateComponents(std::string_view enemyType) const;
  Shared<CharacteristicsComponent> CreateEnemyCharacteristicsComponent(
      std::string_view enemyType, const Ref<MonsterCharacteristicsContainer>& container) const;
  std::vector<EnemyMech> GetAddMech(const Ref<UnitCharacteristics>& characteristics) const;

 private:
  Inject<MonsterCharacteristicsContainer> _monsterCharacteristicsContainer;
  Inject<AutobalanceService> _autobalanceService;
  Inject<LocalDataBase> _localDataBase;
  Inject<RotationalModeService> _rotationalModeService;
  Inject<AIFactory> _aiFactory;
  Inject<EffectsBook> _effectsBook;
  OrderedMap<std::string, std::vector<EntityComponentsData>> _pooledComponents;
};

}  // namespace torvane
