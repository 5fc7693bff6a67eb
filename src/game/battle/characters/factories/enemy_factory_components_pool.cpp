/*
 * Assembles the component set of a monster from its table row: characteristics balanced and scaled
 * for the current game, an AI built on them, and the list of mechanics found in the row. Sets can
 * be built ahead and kept by monster type; a request takes a ready one, or has one built on the
 * spot. The numbers are worked out when a set is built, so a ready set keeps the balance and level
 * data of that moment.
 */
#include "game/battle/characters/factories/enemy_factory_components_pool.h"

#include "game/battle/ai/ai_factory.h"
#include "game/battle/ai/monster_ai.h"
#include "game/battle/balance/autobalance_service.h"
#include "game/battle/components/characteristics_component.h"
#include "game/battle/components/melee_attack_component.h"
#include "game/battle/components/movement_component.h"
#include "game/battle/components/tag_component.h"
#include "game/core/game_constants.h"
#include "game/core/helpers/enemy_helpers.h"
#include "game/data/formulas/damage_formulas.h"
#include "game/data/formulas/unit_formulas.h"
#include "game/data/levels/level_model_db.h"
#include "game/data/local_data_base.h"
#include "game/data/tables/monster_characteristics_container.h"
#include "game/effects/base_effect.h"
#include "game/effects/effects_book.h"
#include "game/effects/loadout/helpers_name.h"
#include "game/effects/system/effect_components.h"

namespace torvane {

namespace Names = CharacteristicsNames;

EntityComponentsData EnemyFactoryComponentsPool::GetCachedNewComponents(std::string_view enemyType) {
  auto* ready = _pooledComponents.Find(enemyType);
  if (!ready || ready->empty()) return CreateComponents(enemyType);
  // Moved out and removed, so no set is handed out twice. Nothing here puts a used set back.
  EntityComponentsData components = std::move(ready->back());
  ready->pop_back();
  return components;
}

// Count is a target, not an addition: with 2 sets ready and a count of 5, three are built. A lower
// count removes none.
void EnemyFactoryComponentsPool::PrewarmComponents(std::string_view enemyType, int count) {
  auto& ready = _pooledComponents[enemyType];
  while (Count(ready) < count) ready.push_back(CreateComponents(enemyType));
}

EntityComponentsData EnemyFactoryComponentsPool::CreateComponents(std::string_view enemyType) const {
  const auto characteristics = CreateEnemyCharacteristicsComponent(enemyType, _monsterCharacteristicsContainer);
  const Shared<UnitCharacteristics> runtime = characteristics->data.Characteristics;
  const auto ai = New<AIComponent>();
  ai->AI = _aiFactory->CreateAI(characteristics);
  // Only the runtime copy gets the gold factor; the config copy keeps the unraised amount.
  AddAdditionalCoef(_localDataBase, runtime->MainParams);
  // AddIgnoreRepulsion depends on the parameter being present at all; its value is not read.
  return {.MovementComponent = New<MovementComponent>(),
          .CharacteristicsComponent = characteristics,
          .MeleeAttackComponent = New<MeleeAttackComponent>(),
          .TagComponent = New<TagComponent>(Tag::Enemy),
          .AIComponent = ai,
          .BeforeAttackStateDataComponent = New<BeforeAttackStateDataComponent>(),
          .AddIgnoreRepulsion = runtime->MechParams->Get(Names::AddIgnoreRepulsion) != nullptr,
          .AddMechs = GetAddMech(runtime)};
}

// The type must have a row in the container. Both clones are autobalanced, but health, target
// priority and damage go only into the runtime one, so the config remains a baseline and the
// table's row stays untouched.
Shared<CharacteristicsComponent> EnemyFactoryComponentsPool::CreateEnemyCharacteristicsComponent(
    std::string_view enemyType, const Ref<MonsterCharacteristicsContainer>& container) const {
  const auto entry = container->GetById(enemyType);
  const Shared<UnitCharacteristics> runtime = entry->GetClone();
  const Shared<UnitCharacteristics> config = entry->GetClone();
  _autobalanceService->ApplyAutobalanceEnemy(runtime);
  _autobalanceService->ApplyAutobalanceEnemy(config);

  float health = HPFormulas::GetEnemyHP(runtime, _localDataBase);
  // The check may change health in place, so it has to run before the value is stored. Storing it
  // twice starts the monster at full health.
  Helpers::CheckBossHPInDungeon(health, _localDataBase, runtime, _rotationalModeService);
  ParametersDataCollection& parameters = *runtime->MainParams;
  parameters.SetFloat(Names::Health, health);
  parameters.SetFloat(Names::HealthMax, health);
  // A priority given in the row is kept; the default only fills a gap.
  if (!parameters.GetInt(Names::TargetPriority)) {
    parameters.SetInt(Names::TargetPriority, GameConstants::DefaultTargetPriority);
  }

  DamageFormulas::SetEnemyTouchBaseDamage(runtime, _localDataBase, _rotationalModeService);
  DamageFormulas::SetEnemyNormalBaseDamage(runtime, _localDataBase, _rotationalModeService);
  Helpers::CheckBossDamageInDungeon(_localDataBase, runtime, _rotationalModeService);
  return New<CharacteristicsComponent>(config, runtime);
}

void EnemyFactoryComponentsPool::AddAdditionalCoef(const Ref<LocalDataBase>& localDataBase,
                                                   const Ref<ParametersDataCollection>& mainParams) {
  const Ref<ParameterFloat> gold = mainParams->GetFloat(Names::DeathGoldQuantity);
  if (!gold) return;
  // The parameter is changed in place. With a factor of 0.25, 40 gold becomes 50, while 0.5
  // becomes 0.625 and is raised to 1. A row without the parameter returned earlier and gains none.
  gold->Value = std::max(gold->Value + gold->Value * localDataBase->LevelModel()->EnemyAdditionalDropGoldCoef, 1.0f);
}

// Walks the fixed table of mechanic names, so the result follows the table's order, not the
// monster's. A name the monster lacks gives an empty string and is skipped, as is a mechanic whose
// effect has no config in the book.
std::vector<EnemyMech> EnemyFactoryComponentsPool::GetAddMech(const Ref<UnitCharacteristics>& characteristics) const {
  std::vector<EnemyMech> mechs;
  for (const HelpersName::NameEffectPair& row : HelpersName::EnemyMech_EffectName_Pairs) {
    const std::string mech = characteristics->MechParams->GetByNamePart(row.Name);
    if (mech.empty()) continue;
    if (const Ref<BaseEffect> effect = _effectsBook->GetConfigByName(row.EffectName)) {
      mechs.push_back({effect, MechParamsCollection::ParseMechParamsWithBracketsParams(mech), row.Tickable});
    }
  }
  return mechs;
}

}  // namespace torvane
