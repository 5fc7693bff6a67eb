#pragma once

#include <deque>

#include "game/core/ecs/base_system.h"
#include "game/run/loot/loot_item_type.h"

namespace torvane {

class AutobalanceService;
class DeathSystem;
class EnemyGameCounterSystem;
class Entity;
class EventTournamentQuestManager;
class LocalDataBase;
class LootController;

/// Decides what a dead enemy drops, and hands it to the room's `LootController`.
class GameLootSystem : public BaseSystem {
 public:
  void Start() override;
  void Stop() override;

  void SpawnLoot(const Ref<Entity>& enemyEntity);
  /// Sends the lying items of a kind to the hero, which makes room for more tokens of that kind.
  void GoToPlayer(LootItemType itemType);
  /// Shows the tournament token of the oldest kill that still waits for its score.
  void OnAddScoreInGame();

 private:
  struct Kill {
    Vector3 position;
    bool isBoss;
  };

  void CalculateCachedDeathDropValues();
  void SpawnLootInLootController(float chance, LootItemType type, Vector3 position);
  void SpawnMedicine(const Ref<Entity>& enemy, Vector3 position);
  void SpawnMedicineAutobalance(const Ref<Entity>& enemy, const Kill& kill);
  void SpawnGems(const Ref<Entity>& enemy, Vector3 position);
  void SpawnBossLairPoints(const Kill& kill);
  /// Of the tournament that the save names; nothing where no kind of loot has its name.
  void SpawnEventTournamentScore(const Kill& kill);
  /// A boss drops the most; another kill drops one while fewer than the most lie about.
  void SpawnTokens(const Kill& kill, LootItemType type, int& lyingCount);
  float BoostedMedicineChance(float chance) const;

  Inject<DeathSystem> _deathSystem;
  Inject<LocalDataBase> _localDataBase;
  Inject<AutobalanceService> _autobalanceService;
  Inject<LootController> _lootController;
  InjectOptional<EventTournamentQuestManager> _eventTournamentQuestManager;
  Inject<EnemyGameCounterSystem> _enemyGameCounterSystem;
  Inject<Container> _container;

  float _goldDropProbabilityCached = 0;
  std::vector<float> _oreDropProbabilityCached;
  int _eventTournamentScoreItemsCount = 0;
  int _bossLairPointsItemsCount = 0;
  std::deque<Kill> _tournamentScoreSpawnQueue;
};

}  // namespace torvane
