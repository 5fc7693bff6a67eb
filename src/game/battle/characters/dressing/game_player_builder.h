#pragma once

#include "game/battle/characters/dressing/player_wear_items_builder_base.h"
#include "game/config/pools/pool_interfaces.h"

namespace torvane {

class PlayerView;

/// Dresses and animates the hero of a run in what the inventory wears.
class GamePlayerBuilder : public Object {
 public:
  /// What he wears joins his silhouette, and never collides.
  static void ApplySilhouetteOnPlayerItems(const Ref<PlayerView>& playerView, const WearItems& items);

  Task<> BuildGamePlayer(Ref<PlayerView> playerView, Action<float> onPercentsComplete);
  /// Merges his body and his clothes into one mesh.
  Task<> PackToAtlasPlayerView(Ref<PlayerView> playerView);

 private:
  Inject<InventoryManager> _inventoryManager;
  Inject<PlayerAnimationBuilder> _playerAnimationBuilder;
  Inject<Container> _container;
  Inject<CharacterSkinManager> _characterSkinManager;
};

/// Owns the hero's model for a whole run, and parks it between rooms.
class PlayerViewGameMigrate : public Object, public virtual IReleasePool {
 public:
  void SetRootPool(Ref<Transform> rootPool) { _rootPool = std::move(rootPool); }
  Ref<PlayerView> GetPlayerView() const { return _playerView; }

  /// The model of this run, as it is; the first call builds it.
  Task<Ref<PlayerView>> CreatePlayerView(Action<float> onPercentsComplete);
  Task<Ref<PlayerView>> CreatePlayerTask(AssetReference reference, Action<float> onPercentsComplete);

  void DespawnAllOnSwitchLevel() override;
  void ReleaseAllPoolsOnExitGame() override;

 private:
  Inject<PrefabsConfig> _prefabsConfig;
  Inject<GamePlayerBuilder> _gamePlayerBuilder;
  Inject<CharacterSkinManager> _characterSkinManager;
  Ref<PlayerView> _playerView;
  Ref<Transform> _rootPool;
};

}  // namespace torvane
