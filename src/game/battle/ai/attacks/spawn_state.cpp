/*
 * Has a monster summon others during its attack, up to a limit for its current phase. Start asks
 * for the spawns and, if at least one was requested, plays the attack and counts the phase as
 * used; IsSwitchable reads that count to decide whether the state may be entered again. Requests
 * carry the summoner and phase, by which later starts count what is already there.
 */
#include "game/battle/ai/attacks/spawn_state.h"

#include "game/battle/components/spawning_request.h"
#include "game/battle/pools/game_pool.h"
#include "game/battle/pools/view_pools.h"
#include "game/battle/room/levels/level_info_data.h"
#include "game/core/ecs/entity_manager.h"
#include "game/core/game_constants.h"
#include "game/core/helpers/enemy_helpers.h"
#include "game/core/helpers/parsing_helpers.h"
#include "game/core/helpers/random_helpers.h"
#include "game/data/levels/level_model_db.h"
#include "game/data/local_data_base.h"
#include "game/presentation/sound/monster_sounds_container.h"
#include "game/presentation/vfx/vfx_names.h"

namespace torvane {

namespace Names = CharacteristicsNames;

void SpawnState::OnInit() {
  _maxSpawnQuantity = Parameters().IntOr(Names::MaxSpawnQuantity, GameConstants::DefaultMaxSpawnQuantity);
}

void SpawnState::Start() {
  BaseAiState::Start();
  ResetCooldownToZero(Names::TimeAttack);
  // With nothing requested the phase is not counted, so a summoner that spawns once a phase may
  // still try again.
  if (!RequestMonstersSpawn()) return;
  ChooseAttackAnimationAndRun();
  _context->SpawnPhasesRegistry.Increment(_context->GetPhaseIndex());
  PlaySound(MonsterSoundStates::SpawnState);
}

void SpawnState::Tick(float dt) {
  BaseAiState::Tick(dt);
  UpdateCooldown(dt, _timeAttack);
}

bool SpawnState::IsSwitchable() const {
  // Spawning repeats unless the parameter is 0, which allows it once in a phase.
  return Parameters().IntOr(Names::PeriodicSpawn, 1) != 0 ||
         _context->SpawnPhasesRegistry.Get(_context->GetPhaseIndex()) == 0;
}

int SpawnState::GetSpawnedMonstersCount(int phaseIndex) const {
  if (!_context->EntityMngr) return 0;
  return Helpers::CountSummonedEnemies(_context->EntityMngr, _context->OwnerEntityId, phaseIndex);
}

bool SpawnState::RequestMonstersSpawn() const {
  const std::vector<CellConfig> points = _links->LocalDataBase->LevelModel()->GetLevelSpawnPoints();
  if (!_context->GetPhaseData() || points.empty()) return false;

  const int phaseIndex = _context->GetPhaseIndex();
  // With a limit of 5 and 3 already summoned, a list of four keys yields at most 2 requests. At or
  // above the limit the loop stops at its first key.
  int vacancies = _maxSpawnQuantity - GetSpawnedMonstersCount(phaseIndex);
  bool isSpawn = false;
  for (const std::string& key : GetMonstersToSpawn()) {
    if (vacancies-- <= 0) break;
    if (!_links->GamePool->EnemyViewPool->CanSpawnAnother(key, *_context->EntityMngr)) continue;
    // Points are drawn independently, so two monsters may get the same one. The draw must leave
    // out its upper end, as at() throws on an index equal to the size.
    RequestMonster(key, points.at(Helpers::RandomRangeBetweenInt(0, static_cast<int>(points.size()))), phaseIndex);
    isSpawn = true;
  }
  return isSpawn;
}

std::vector<std::string> SpawnState::GetMonstersToSpawn() const {
  return Helpers::OneCellMultipleValuesToArray(Parameters().StringOr(Names::MonstersToSpawn));
}

void SpawnState::RequestMonster(const std::string& key, const CellConfig& point, int phaseIndex) const {
  constexpr float kSpawnDelay = 0.5f;
  const auto request = New<EnemySpawningRequestData>();
  request->EnemyTypeName = key;
  request->Position = point.GetPosition();
  request->Rotation = Quaternion::Euler(Vector3::Back);
  request->SpawnDelay = kSpawnDelay;
  request->SpawnVfxName = VfxNames::EnemyComingUp;
  // Must match the owner and phase that GetSpawnedMonstersCount looks for, or the newcomer would
  // not count towards the limit.
  request->SummonedOwnerData = {_context->OwnerEntityId, phaseIndex};
  _links->EntitySpawningRequestFactory->Request(_context->EntityMngr, FactoryTypeEnum::Enemy, request);
}

}  // namespace torvane
