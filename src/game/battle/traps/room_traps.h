#pragma once

#include "game/battle/traps/trap_build_impl.h"

namespace torvane {

class BaseTrapData;
class BaseTrapEffect;
class Entity;
class GameSceneReferences;
class TrapFactory;
class TrapsApplySystem;
class TrapsPrefabsConfig;

/// The traps' share of a room build: first their objects, and once those have loaded, their entities and effects.
class RoomTraps : public Object {
 public:
  using TrapGroupData = TrapBuildImpl::TrapGroupData;

  /// Lays the traps under the room's temporary objects; their pieces go on loading.
  std::vector<TrapGroupData> CreateTrapViews(const std::vector<TrapConfig>& trapConfigs, EnvironmentType envType);
  bool IsLoaded() const;
  void ApplyTraps(const std::vector<TrapGroupData>& groups, bool inRuntime);
  void Release();

 private:
  void ActivateTile(const TrapGroupData& group, std::string_view effectName, bool inRuntime);
  /// Arms a trap on rails, and tells whether it was one.
  bool TryCustomActivateTile(const TrapGroupData& group, std::string_view effectName, bool inRuntime);
  static void ApplyDissolveToTraps(const TrapGroupData& group, const BaseTrapEffect& effect, bool inRuntime);
  Ref<Entity> CreateEntity(const TrapGroupData& group, Shared<BaseTrapData> data);

  Inject<TrapsPrefabsConfig> _trapsPrefabsConfig;
  Inject<GameSceneReferences> _gameSceneReferences;
  Inject<TrapBuildImpl> _trapBuildImpl;
  Inject<TrapFactory> _trapFactory;
  Inject<TrapsApplySystem> _trapsApplySystem;
  Inject<Container> _container;
  std::vector<AssetHandle> _loadHandles;
};

}  // namespace torvane
