#pragma once

#include "game/battle/characters/factories/base_entity_factory.h"
#include "game/battle/traps/trap_cells_builder.h"

namespace torvane {

class BaseTrapData;
class Entity;
class GameSceneReferences;
class TrapEntityView;
class TrapsApplySystem;

/// Makes the entity of a trap. The caller adds it to the room.
class TrapFactory : public BaseEntityFactory {
 public:
  Shared<Entity> Create(int entityId, std::string trapTypeName, Shared<BaseTrapData> trapData) const;
};

/// A trap that has been laid, and is not armed yet.
struct TrapGroupData {
  Ref<TrapEntityView> TrapEntityViewController;
  torvane::TrapCellsGroup TrapCellsGroup;
  TrapConfig Config;
};

/// The traps' share of a room build: first their objects, and once those have loaded, their entities and effects.
class RoomTraps : public Object {
 public:
  /// A trap without a prefab or tiles is logged and left out.
  std::vector<TrapGroupData> CreateTrapViews(const std::vector<TrapConfig>& trapConfigs, EnvironmentType envType);
  bool IsLoaded() const;
  void ApplyTraps(const std::vector<TrapGroupData>& groups, bool inRuntime);
  void Release();

 private:
  void ActivateTile(const TrapGroupData& group, bool inRuntime);
  Ref<Entity> CreateEntity(const TrapGroupData& group, Shared<BaseTrapData> data);

  Inject<TrapsPrefabsConfig> _trapsPrefabsConfig;
  Inject<GameSceneReferences> _gameSceneReferences;
  Inject<TrapFactory> _trapFactory;
  Inject<TrapsApplySystem> _trapsApplySystem;
  Inject<Container> _container;
  std::vector<AssetHandle> _loadHandles;
};

}  // namespace torvane
