#pragma once

#include "game/config/pools/addressables_canvas_pool.h"
#include "game/data/run_enums.h"
#include "game/run/loot/loot_item_type.h"

namespace torvane {

class AllyView;
class BaseAimStateView;
class BlobShadow;
class DamageUIElement;
class EnemyView;
class EntityManager;
class HealthBar;
class LootItem;
class NeutralNpcView;
class ObstacleTypeComponent;
class ShellView;
class ZoneIndicatorView;
enum class EnemyAimType;

// Made once, in character_view_pools.cpp and its neighbours, rather than in every file that uses a pool.
extern template class TAddressablesGOPool<EnemyView, std::string>;
extern template class TAddressablesGOHandledPool<EnemyView, std::string>;
extern template class TAddressablesGOPool<AllyView, std::string>;
extern template class TAddressablesGOHandledPool<AllyView, std::string>;
extern template class TAddressablesGOPool<NeutralNpcView, NeutralNpcEnum>;
extern template class TAddressablesGOPool<ShellView, std::string>;
extern template class TAddressablesGOHandledPool<ShellView, std::string>;
extern template class TAddressablesGOPool<ZoneIndicatorView, std::string>;
extern template class TAddressablesGOHandledPool<ZoneIndicatorView, std::string>;
extern template class TAddressablesGOPool<ObstacleTypeComponent, std::string>;
extern template class TAddressablesGOHandledPool<ObstacleTypeComponent, std::string>;
extern template class TAddressablesGOPool<HealthBar, std::string>;
extern template class TAddressablesGOHandledPool<HealthBar, std::string>;
extern template class TAddressablesCanvasPool<HealthBar, std::string>;
extern template class TAddressablesGOPool<BaseAimStateView, std::string>;
extern template class TAddressablesGOHandledPool<BaseAimStateView, std::string>;
extern template class TAddressablesGOPool<LootItem, LootItemType>;
extern template class TAddressablesGOHandledPool<LootItem, LootItemType>;
extern template class TAddressablesGOPool<DamageUIElement, std::string>;
extern template class TAddressablesGOHandledPool<DamageUIElement, std::string>;
extern template class TAddressablesCanvasPool<DamageUIElement, std::string>;
extern template class TAddressablesGOPool<BlobShadow, std::string>;
extern template class TAddressablesGOHandledPool<BlobShadow, std::string>;

/// Monsters, by their keys without difficulty and elite words. Idle ones are not animated.
class EnemyViewPool : public TAddressablesGOHandledPool<EnemyView, std::string> {
 public:
  using TAddressablesGOHandledPool::CanSpawn;
  using TAddressablesGOHandledPool::TAddressablesGOHandledPool;

  /// This one also takes a full key.
  bool CanSpawn(const std::string& key, int count) const override;
  /// Whether one more monster of the key can come, beside those that the room has asked for and not made yet: each of
  /// them takes a view of its own as it comes up, and the pool still holds it until then.
  bool CanSpawnAnother(const std::string& key, EntityManager& room) const;
  void DespawnAllOnSwitchLevel() override;

 protected:
  void AddedGameObject(const std::string& key, const Ref<EnemyView>& view) override;
};

/// The figures of the hero's allies and pets, by key.
class AllyViewPool : public TAddressablesGOHandledPool<AllyView, std::string> {
 public:
  using TAddressablesGOHandledPool::TAddressablesGOHandledPool;
};

/// The neutrals who wait in some rooms with offers, by kind.
class NeutralNPCViewPool : public TAddressablesGOPool<NeutralNpcView, NeutralNpcEnum> {
 public:
  using TAddressablesGOPool::TAddressablesGOPool;
};

/// From its first flight until the room ends, a shell's copy is a root of its scene, and only goes back under the
/// pool's root with the others as the room ends. A root's pose is read as its local one, so that a step moves and
/// measures thousands of flying shells without working out their world poses; and the pool's root holds thousands of
/// copies, from among which a shell given back each time would be taken out again.
class ShellViewPool : public TAddressablesGOHandledPool<ShellView, std::string> {
 public:
  using TAddressablesGOHandledPool::TAddressablesGOHandledPool;
  using TAddressablesGOHandledPool::TrySpawn;

  Ref<ShellView> TrySpawn(const std::string& key) override;

 protected:
  void PutAway(SceneObject& copy) const override;
};

/// The zones that fill on the ground where a blow will land: under a bomb that burns, or where a spell is aimed.
class IndicatorZonePool : public TAddressablesGOHandledPool<ZoneIndicatorView, std::string> {
 public:
  using TAddressablesGOHandledPool::TAddressablesGOHandledPool;
};

/// The rooms' obstacles, by key.
class ObstaclePool : public TAddressablesGOHandledPool<ObstacleTypeComponent, std::string> {
 public:
  using TAddressablesGOHandledPool::TAddressablesGOHandledPool;
};

/// The health bars over the characters.
class HPBarPool : public TAddressablesCanvasPool<HealthBar, std::string> {
 public:
  using TAddressablesCanvasPool::TAddressablesCanvasPool;
};

/// The marks that telegraph the monsters' attacks, by key.
class AimStateViewPool : public TAddressablesGOHandledPool<BaseAimStateView, std::string> {
 public:
  using TAddressablesGOHandledPool::TAddressablesGOHandledPool;

  /// No answer while no view of that key is free.
  std::optional<EnemyAimType> GetAimType(const std::string& aimType);
  /// Hides the marks given back to come home later, such as the lines of a volley thrown shell by shell, each kept
  /// until its shell has left: the fight has stopped, and their shells will not come. They come home at their time.
  void HideThoseOnTheirWayBack();

 protected:
  Task<> DespawnAsync(std::string key, Ref<BaseAimStateView> view, float delaySecs, bool realTime) override;

 private:
  std::vector<Ref<BaseAimStateView>> _onTheirWayBack;
};

/// The loot that lies on the floor, pooled by kind.
class LootItemPool : public TAddressablesGOHandledPool<LootItem, LootItemType> {
 public:
  using TAddressablesGOHandledPool::TAddressablesGOHandledPool;

  /// Takes the loot back, and answers what kind it was: none for an object that is not one of the pool's.
  std::optional<LootItemType> TryDespawnByGameObject(const Ref<SceneObject>& go);
};

/// The numbers that hits throw, which all have one key.
class DamageScreenPool : public TAddressablesCanvasPool<DamageUIElement, std::string> {
 public:
  static constexpr char DamageKey[] = "Damage";

  using TAddressablesCanvasPool::Prewarm;
  using TAddressablesCanvasPool::TAddressablesCanvasPool;
  using TAddressablesCanvasPool::TrySpawn;

  Task<> Prewarm(AssetReference assetRef, int count);
  Ref<DamageUIElement> TrySpawn();
  /// A number that is in flight as the room changes comes back by itself.
  void DespawnAllOnSwitchLevel() override {}
};

/// The shadows under shells, which all have one key.
class BlobShadowForShellsPool : public TAddressablesGOHandledPool<BlobShadow, std::string> {
 public:
  static constexpr char BlobShadowKey[] = "BlobShadow";

  using TAddressablesGOHandledPool::Prewarm;
  using TAddressablesGOHandledPool::TAddressablesGOHandledPool;
  using TAddressablesGOHandledPool::TrySpawn;

  Task<> Prewarm(AssetReference assetRef, int count);
  Ref<BlobShadow> TrySpawn();
};

}  // namespace torvane
