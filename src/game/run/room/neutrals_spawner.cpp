/*
 * Decides which neutral characters a room asks for, and keeps that decision in the room's state so
 * that a resumed run can repeat it. A fresh room filters the level's entries, draws among the
 * random ones and records the outcome in `NpcSeeds`; a resumed one reads those records back and
 * asks only for the characters not yet met. The session is saved once before the choice, and again
 * between a new draw and its spawn requests.
 */
#include "game/run/room/neutrals_spawner.h"

#include "game/battle/components/spawning_request.h"
#include "game/battle/room/levels/level_info_data.h"
#include "game/core/cashed_random_generator.h"
#include "game/core/ecs/entity_manager.h"
#include "game/data/levels/level_model_db.h"
#include "game/data/local_data_base.h"
#include "game/modes/rotational_mode_data.h"
#include "game/run/player_progress.h"
#include "game/run/player_progress_manager.h"

namespace torvane {

namespace {

/// The share of his health that the hero may lose in a room and still count as unhurt.
constexpr float kScratch = 0.2f;
// An index counted from 0, so this is the second room of the chapter.
constexpr int kGunsmithRoom = 1;

}  // namespace

void NeutralsSpawner::RequestNeutralsSpawning(const Ref<EntityManager>& entityManager) {
  PlayerProgress& run = *_localDb->PlayerProgress;
  // Set and saved ahead of the check below, so the flag is stored even for the last level of a
  // rotational mode, which asks for no neutrals.
  run.NeedSpawnNpcReadyToReceive = true;
  _playerProgressManager->SaveGameSession();
  if (_localDb->GameModeStates == GameModeState::Rotational && !run.GetRotationalModeData()->IsHaveNextLevel()) return;

  if (!MustChooseAnew()) {
    for (const NeutralNpcConfig& npc : Remembered()) SpawnNpc(npc, entityManager);
    return;
  }
  const std::vector<NeutralNpcConfig> chosen = ChooseAnew();
  // The draw is stored before anyone is met, or a run resumed in this room would draw again.
  _playerProgressManager->SaveGameSession();
  for (const NeutralNpcConfig& npc : chosen) SpawnNpc(npc, entityManager);
}

bool NeutralsSpawner::MustChooseAnew() const {
  const RoomState& room = _localDb->LevelModel()->RoomState;
  // An empty list does not tell a room never drawn from one whose draw gave nobody, so a resumed
  // room of the second kind draws again.
  if (room.FirstLaunchOfRoom || room.NpcSeeds.empty()) return true;
  // In a dungeon the draw is kept only once the hero has met at least one of its characters;
  // elsewhere a recorded draw stands as it is.
  return _localDb->PlayerProgress->InDungeon() &&
         std::ranges::none_of(room.NpcSeeds, [](const auto& npc) { return npc->IsTriggeredByPlayer; });
}

bool NeutralsSpawner::IsAllowed(const NeutralNpcConfig& npc) const {
  const LevelModelDB& model = *_localDb->LevelModel();
  const ConditionsForSpawn& conditions = npc.ConditionsForSpawn;
  if (conditions.RequrenmentChapter > model.LastUnlockedChapterIndex) return false;

  const bool forHurt = conditions.Has(DamageCondition::PlayerTakeDamage);
  const bool forUnhurt = conditions.Has(DamageCondition::PlayerDidntTakeDamage);
  // An entry with both damage flags, or with neither, ignores damage. With one flag, a loss of 0.3
  // admits only the entry for the hurt and 0.1 only the one for the unhurt; a loss of exactly
  // `kScratch` counts as unhurt.
  if (forHurt != forUnhurt && forHurt != (model.PlayerDamagePercentage > kScratch)) return false;

  const GameModeState mode = _localDb->GameModeStates;
  switch (npc.NeutralNpcType) {
    case NeutralNpcEnum::DarkSharper:
    case NeutralNpcEnum::BadDarkSharper:
      return mode != GameModeState::Normal && mode != GameModeState::Prologue;
    case NeutralNpcEnum::Demon:
      // The chapter ends at the last room's gate: the health paid there would buy an ability that no fight follows.
      return model.CurrentLevelIndex + 1 < model.GetCurrentStageLevelsCount();
    case NeutralNpcEnum::Gunsmith:
      return mode == GameModeState::Normal && model.CurrentLevelIndex == kGunsmithRoom;
    default:
      return true;
  }
}

std::vector<NeutralNpcConfig> NeutralsSpawner::ChooseAnew() {
  LevelModelDB& model = *_localDb->LevelModel();
  // Filtered as a copy, since the level's own list must stay whole for `Remembered` to search
  // later.
  std::vector<NeutralNpcConfig> allowed = model.CurrentLevelData->NeutralNpc;
  std::erase_if(allowed, [this](const NeutralNpcConfig& npc) { return !IsAllowed(npc); });
  float totalChance = 0;
  // The certain entries add their chances too. With a certain entry of 20 and random ones of 30
  // and 50, the total is 100: the random ones take 0 to 30 and 30 to 80, and a draw of 80 or more
  // picks neither.
  for (const NeutralNpcConfig& npc : allowed) totalChance += npc.ConditionsForSpawn.Chance;
  const float draw = CashedRandomGenerator::RangeFloat(0, totalChance);

  std::vector<NeutralNpcConfig> chosen;
  model.RoomState.NpcSeeds.clear();
  float passed = 0;
  for (const NeutralNpcConfig& npc : allowed) {
    if (npc.ConditionsForSpawn.Has(DamageCondition::Random)) {
      // `from` gets the old end of the range and `passed` moves on to the new one. A range holds
      // its start but not its end, so a draw of exactly 30 belongs to the second of two neighbours
      // and never to both.
      const float from = std::exchange(passed, passed + npc.ConditionsForSpawn.Chance);
      if (draw < from || draw >= passed) continue;
    }
    model.RoomState.NpcSeeds.emplace_back(New<NPCInThisRoom>())->NpcType = npc.NeutralNpcType;
    chosen.push_back(npc);
  }
  return chosen;
}

std::vector<NeutralNpcConfig> NeutralsSpawner::Remembered() const {
  const LevelModelDB& model = *_localDb->LevelModel();
  const auto records = model.RoomState.NpcDictionary();
  std::vector<NeutralNpcConfig> unmet = model.CurrentLevelData->NeutralNpc;
  std::erase_if(unmet, [&](const NeutralNpcConfig& npc) {
    const Ref<NPCInThisRoom> record = records.GetOr(npc.NeutralNpcType);
    // Records are looked up by type, so entries of the same type share one record and return or
    // stay away together. The conditions for spawning are not checked again here.
    return !record || record->IsTriggeredByPlayer;
  });
  return unmet;
}

void NeutralsSpawner::SpawnNpc(const NeutralNpcConfig& npc, const Ref<EntityManager>& entityManager) {
  const auto request = New<NeutralNpcSpawningRequestData>();
  request->Position = npc.GetPosition();
  request->Rotation = npc.GetRotation();
  request->NeutralNpcType = npc.NeutralNpcType;
  _entitySpawningRequestFactory->Request(entityManager, FactoryTypeEnum::NeutralNpc, request);
}

}  // namespace torvane
