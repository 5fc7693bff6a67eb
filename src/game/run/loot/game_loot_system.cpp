/*
 * Rolls what a dead enemy leaves behind and passes the results to the loot controller, which shows
 * them. Start caches the room's gold and ore chances and listens for finished deaths, and
 * SpawnLoot then answers those events. Tournament tokens take a detour: the kill is queued, and
 * its token appears when a score event comes. Two counters limit how many single tokens drop
 * before the lying ones are called to the hero.
 */
#include "game/run/loot/game_loot_system.h"

#include "engine/inject/container.h"
#include "engine/scene/scene_object.h"
#include "game/battle/balance/autobalance_service.h"
#include "game/battle/components/characteristics_component.h"
#include "game/battle/systems/enemy_game_counter_system.h"
#include "game/core/cashed_random_generator.h"
#include "game/core/ecs/base_game_object_controller.h"
#include "game/core/ecs/entity.h"
#include "game/core/helpers/enemy_helpers.h"
#include "game/core/helpers/random_helpers.h"
#include "game/core/vantoric_cheat.h"
#include "game/data/formulas/unit_formulas.h"
#include "game/data/formulas/unit_params.h"
#include "game/data/local_data_base.h"
#include "game/modes/rotational_mode_data.h"
#include "game/modes/tournament/event_tournament_quest_manager.h"
#include "game/run/death/death_system.h"
#include "game/run/loot/loot_controller.h"
#include "game/run/loot/loot_item_type_extensions.h"
#include "game/run/loot/room_drop_values.h"
#include "game/run/player_progress.h"
#include "game/save/save_game.h"

namespace torvane {

namespace {

using LootItemTypeExtensions::OreTypes;

/// What a boss drops, and also how many single tokens may lie about.
constexpr int kMaxTokens = 5;

// With a draw from 0 up, the strict comparison makes a chance of 0 fail for certain.
bool Happens(float chance) { return chance > Helpers::RandomRangeBetweenFloat(0, 1); }

float ParameterOf(const Ref<Entity>& enemy, std::string_view name) {
  return EnemyParams::GetEnemyParam(name, CharacteristicsComponent::Of(enemy));
}

}  // namespace

// Clears what an earlier start left and fills the chance cache before subscribing, so that the
// first death finds both ready.
void GameLootSystem::Start() {
  _tournamentScoreSpawnQueue.clear();
  _eventTournamentScoreItemsCount = 0;
  _bossLairPointsItemsCount = 0;
  CalculateCachedDeathDropValues();
  _deathSystem->OnEnemyDeathEndProcessed.Subscribe(this, &GameLootSystem::SpawnLoot);
  if (_eventTournamentQuestManager)
    _eventTournamentQuestManager->OnAddScoreInGame.Subscribe(this, &GameLootSystem::OnAddScoreInGame);
}

void GameLootSystem::Stop() {
  if (_deathSystem) _deathSystem->OnEnemyDeathEndProcessed.Unsubscribe(this, &GameLootSystem::SpawnLoot);
  if (_eventTournamentQuestManager)
    _eventTournamentQuestManager->OnAddScoreInGame.Unsubscribe(this, &GameLootSystem::OnAddScoreInGame);
}

void GameLootSystem::CalculateCachedDeathDropValues() {
  // The cache is emptied first, so a room without a row rolls no ore: the list stays empty and the
  // loop in SpawnLoot has nothing to walk.
  _goldDropProbabilityCached = 0;
  _oreDropProbabilityCached.clear();
  const Shared<RoomDropValues> drops = _container->Create<RoomDropValues>();
  if (!drops->Exists()) return drops->LogMissingRow();

  _goldDropProbabilityCached = drops->GoldChance();
  for (int ore = 0; ore < Count(OreTypes); ++ore) _oreDropProbabilityCached.push_back(drops->OreChance(ore));
  // Sets the controller's allowances for the same room, by which it later cuts the gold and ore
  // counts rolled here.
  _lootController->InitAvailableMaxLootSpawnCount();
}

void GameLootSystem::SpawnLoot(const Ref<Entity>& enemyEntity) {
  if (VantoricCheat::Get()->SkipDropLoot()) return;
  // Keeps the place and the boss flag by value, because a queued kill may be used after its entity
  // is gone.
  const Kill kill{enemyEntity->GameObjectController->GetTransform()->Position() + Vector3::Up,
                  Helpers::EnemyIsBoss(CharacteristicsComponent::Of(enemyEntity))};

  SpawnLootInLootController(_goldDropProbabilityCached, LootItemType::Gold, kill.position);
  for (int ore = 0; ore < Count(_oreDropProbabilityCached); ++ore)
    SpawnLootInLootController(_oreDropProbabilityCached[ore], OreTypes[ore], kill.position);
  if (_autobalanceService->AutobalanceEnabled()) {
    SpawnMedicineAutobalance(enemyEntity, kill);
  } else {
    SpawnMedicine(enemyEntity, kill.position);
  }
  SpawnGems(enemyEntity, kill.position);

  if (_localDataBase->saveGame->EventTournamentData.State() != TournamentState::None)
    _tournamentScoreSpawnQueue.push_back(kill);
  const Ref<RotationalModeData> mode = _localDataBase->PlayerProgress->GetRotationalModeData();
  if (mode && mode->ModeType == RotationalModeType::BossLair) SpawnBossLairPoints(kill);
}

void GameLootSystem::SpawnLootInLootController(float chance, LootItemType type, Vector3 position) {
  if (CashedRandomGenerator::RangeFloat(0, 1) > chance) return;
  // The count runs from 1 to the view maximum, rounded up: for gold, with a maximum of 3, a draw
  // of 1.4 asks for 2 coins, while ore has a maximum of 1 and asks for one piece. Kinds above the
  // ores throw in GetMaxViewDropCount, so tokens must not come this way.
  const auto most = static_cast<float>(LootItemTypeExtensions::GetMaxViewDropCount(type));
  _lootController->SpawnItem(position, CeilToInt(CashedRandomGenerator::RangeFloat(1, most)), type);
}

float GameLootSystem::BoostedMedicineChance(float chance) const {
  return HPFormulas::DeathMedicineChanceFormulas(chance, CharacteristicsComponent::Of(_localDataBase->PlayerEntity));
}

void GameLootSystem::SpawnMedicine(const Ref<Entity>& enemy, Vector3 position) {
  const auto quantity = ToInt(ParameterOf(enemy, CharacteristicsNames::DeathMedicineQuantity));
  // The quantity is tested first, so no roll is made for an enemy that carries none.
  if (quantity != 0 && Happens(BoostedMedicineChance(ParameterOf(enemy, CharacteristicsNames::DeathMedicineChance))))
    _lootController->SpawnItem(position, quantity, LootItemType::Aid);
}

void GameLootSystem::SpawnMedicineAutobalance(const Ref<Entity>& enemy, const Kill& kill) {
  if (kill.isBoss && _enemyGameCounterSystem->AnyEnemyAlive()) return;
  const bool isCristal = Helpers::EnemyIsMedicineCristal(CharacteristicsComponent::Of(enemy));
  const float chance = BoostedMedicineChance(_autobalanceService->GetMedicineDropProbability(kill.isBoss, isCristal));
  // No roll is made here: the service turns the chance into a quantity, and 0 means no drop.
  const int quantity = _autobalanceService->GetMedicineQuantity(chance, kill.isBoss, isCristal,
                                                                _localDataBase->PlayerProgress->InDungeon());
  if (quantity > 0) _lootController->SpawnItem(kill.position, quantity, LootItemType::Aid);
}

void GameLootSystem::SpawnGems(const Ref<Entity>& enemy, Vector3 position) {
  const float quantity = ParameterOf(enemy, CharacteristicsNames::DeathGemQuantity);
  // A fraction rounds up, so 0.2 gives one gem. The hero's boost is applied to medicine but not to
  // this chance.
  if (quantity != 0 && Happens(ParameterOf(enemy, CharacteristicsNames::DeathGemChance)))
    _lootController->SpawnItem(position, CeilToInt(quantity), LootItemType::Gem);
}

void GameLootSystem::SpawnBossLairPoints(const Kill& kill) {
  SpawnTokens(kill, LootItemType::BossLairPoints, _bossLairPointsItemsCount);
}

void GameLootSystem::SpawnEventTournamentScore(const Kill& kill) {
  // A key of "boss" gives EventTournamentScore_boss. Renaming an enumerator therefore cuts its
  // tournament off from its token.
  if (const auto type = TryParseEnum<LootItemType>("EventTournamentScore_" +
                                                   _localDataBase->saveGame->EventTournamentData.TournamentKey)) {
    SpawnTokens(kill, *type, _eventTournamentScoreItemsCount);
  }
}

// The count rises here and returns to 0 in GoToPlayer or Start: after five ordinary kills the
// sixth shows nothing until the tokens are called. A boss neither reads nor raises it.
void GameLootSystem::SpawnTokens(const Kill& kill, LootItemType type, int& lyingCount) {
  if (kill.isBoss) {
    _lootController->SpawnItem(kill.position, kMaxTokens, type);
  } else if (lyingCount < kMaxTokens) {
    ++lyingCount;
    _lootController->SpawnItem(kill.position, 1, type);
  }
}

void GameLootSystem::OnAddScoreInGame() {
  if (_tournamentScoreSpawnQueue.empty()) return;
  // One score event uses up one kill, oldest first, even if no token comes of it.
  const Kill kill = _tournamentScoreSpawnQueue.front();
  _tournamentScoreSpawnQueue.pop_front();
  SpawnEventTournamentScore(kill);
}

void GameLootSystem::GoToPlayer(LootItemType itemType) {
  using enum LootItemType;
  _lootController->GoToPlayer(itemType);
  // Relies on the tournament kinds being neighbours in the enum.
  if (itemType >= EventTournamentScore_battle_pass && itemType <= EventTournamentScore_equip)
    _eventTournamentScoreItemsCount = 0;
  if (itemType == BossLairPoints) _bossLairPointsItemsCount = 0;
}

}  // namespace torvane
