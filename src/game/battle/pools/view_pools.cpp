/*
 * Adds to the shared pool templates what some kinds of view need: monster keys matched with or
 * without their difficulty words, idle animators switched off, shells kept as scene roots, and aim
 * marks tracked until they are home. Apart from the shells' PutAway, the overrides leave the
 * pooling to the template's own method and do their work around that call. The pools of damage
 * numbers and blob shadows pass on their one key.
 */
#include "game/battle/pools/view_pools.h"

#include "engine/animation/animator.h"
#include "engine/base/checked.h"
#include "engine/base/scope_guard.h"
#include "engine/scene/transform.h"
#include "game/battle/ai/aims/aim_state_view.h"
#include "game/battle/characters/views/enemy_view.h"
#include "game/battle/components/spawning_request.h"
#include "game/core/helpers/enemy_helpers.h"
#include "game/effects/shells/shell_view.h"
#include "game/presentation/characters/rendering/blob_shadow.h"
#include "game/ui/run/damage/damage_view_manager.h"

namespace torvane {
namespace {

void StopAnimating(const Ref<EnemyView>& view) {
  if (view && view->GetAnimator()) view->GetAnimator()->SetEnabled(false);
}

}  // namespace

bool EnemyViewPool::CanSpawn(const std::string& key, int count) const {
  // The key is tried as it stands, and the stripped one is worked out just when that fails.
  return TAddressablesGOHandledPool::CanSpawn(key, count) ||
         TAddressablesGOHandledPool::CanSpawn(Helpers::GetEnemyKeyWithoutLevelDifficulty(key), count);
}

bool EnemyViewPool::CanSpawnAnother(const std::string& key, EntityManager& room) const {
  const std::string viewKey = Helpers::GetEnemyKeyWithoutLevelDifficulty(key);
  // Requests are compared by stripped key, since the variants of a monster share its views. With 2
  // of them waiting, the pool must be able to give 3 before one more may come.
  const int waiting = CountWaitingRequests(room, [&](const Shared<BaseSpawningRequestData>& data) {
    const auto enemy = data.As<EnemySpawningRequestData>();
    return enemy && Helpers::GetEnemyKeyWithoutLevelDifficulty(enemy->EnemyTypeName) == viewKey;
  });
  return CanSpawn(key, waiting + 1);
}

void EnemyViewPool::AddedGameObject(const std::string& key, const Ref<EnemyView>& view) {
  TAddressablesGOHandledPool::AddedGameObject(key, view);
  StopAnimating(view);
}

void EnemyViewPool::DespawnAllOnSwitchLevel() {
  TAddressablesGOHandledPool::DespawnAllOnSwitchLevel();
  // Comes after the template's own despawn, so that the views which it has just taken back are
  // stopped as well.
  for (const auto& [key, entry] : _preloadedPools) std::ranges::for_each(entry.free.GetElements(), StopAnimating);
}

Ref<ShellView> ShellViewPool::TrySpawn(const std::string& key) {
  Ref<ShellView> view = TAddressablesGOHandledPool::TrySpawn(key);
  if (view) view->GetTransform()->SetParent(nullptr);
  return view;
}

void ShellViewPool::PutAway(SceneObject& copy) const {
  copy.GetTransform()->SetParent(nullptr);
  copy.SetActive(false);
}

std::optional<EnemyAimType> AimStateViewPool::GetAimType(const std::string& aimType) {
  const Ref<BaseAimStateView> view = TrySpawn(aimType);
  if (!view) return std::nullopt;
  const EnemyAimType type = view->GetAimType();
  // The view was borrowed for the question; kept, it would cost the pool one free view each time.
  Despawn(aimType, view);
  return type;
}

void AimStateViewPool::HideThoseOnTheirWayBack() {
  for (const Ref<BaseAimStateView>& view : _onTheirWayBack) {
    if (view) view->GetSceneObject()->SetActive(false);
  }
}

Task<> AimStateViewPool::DespawnAsync(std::string key, Ref<BaseAimStateView> view, float delaySecs, bool realTime) {
  _onTheirWayBack.push_back(view);
  // Runs however the wait ends: at its finish, by an exception, or when the coroutine is
  // destroyed. It takes out one entry, so a view that is listed twice keeps the other.
  const ScopeGuard home([this, view] { RemoveFirst(_onTheirWayBack, view); });
  co_await TAddressablesGOHandledPool::DespawnAsync(std::move(key), view, delaySecs, realTime);
}

std::optional<LootItemType> LootItemPool::TryDespawnByGameObject(const Ref<SceneObject>& go) {
  const std::optional<Element> element = FindElement(go);
  if (!element) return std::nullopt;
  Despawn(element->key, element->component);
  return element->key;
}

Task<> DamageScreenPool::Prewarm(AssetReference assetRef, int count) {
  return Prewarm(DamageKey, std::move(assetRef), count, true);
}

Ref<DamageUIElement> DamageScreenPool::TrySpawn() { return TrySpawn(DamageKey); }

Task<> BlobShadowForShellsPool::Prewarm(AssetReference assetRef, int count) {
  return Prewarm(BlobShadowKey, std::move(assetRef), count, true);
}

Ref<BlobShadow> BlobShadowForShellsPool::TrySpawn() { return TrySpawn(BlobShadowKey); }

}  // namespace torvane
