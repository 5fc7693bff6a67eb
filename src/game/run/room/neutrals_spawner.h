#pragma once

#include "game/prelude.h"

namespace torvane {

class EntityManager;
class EntitySpawningRequestFactory;
class LocalDataBase;
class PlayerProgressManager;
struct NeutralNpcConfig;

/// Chooses which of a room's neutral characters appear. A resumed room gets back those that the hero has not met.
class NeutralsSpawner : public Object {
 public:
  void RequestNeutralsSpawning(const Ref<EntityManager>& entityManager);

 private:
  bool MustChooseAnew() const;
  bool IsAllowed(const NeutralNpcConfig& npc) const;
  /// All the allowed entries that are certain, and at most one of the random ones.
  std::vector<NeutralNpcConfig> ChooseAnew();
  std::vector<NeutralNpcConfig> Remembered() const;
  void SpawnNpc(const NeutralNpcConfig& npc, const Ref<EntityManager>& entityManager);

  Inject<LocalDataBase> _localDb;
  Inject<PlayerProgressManager> _playerProgressManager;
  Inject<EntitySpawningRequestFactory> _entitySpawningRequestFactory;
};

}  // namespace torvane
