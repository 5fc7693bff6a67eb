/*
 * Keeps ready-made copies of effects, grouped by name and type. In a pool, `all` holds the copies
 * made and `free` those not in use, so a copy taken out still belongs to its pool and is
 * recognised when it comes back. Prewarming fills the pools, `TryGetValue` lends a copy, and
 * `TryRemoveEffect` takes it back and runs its release actions.
 */
#include "game/battle/pools/effect_pool.h"

#include "engine/inject/container.h"
#include "engine/serial/clone.h"
#include "game/effects/base_effect.h"

namespace torvane {

namespace {

void Release(const Ref<BaseEffect>& copy) {
  if (const auto releasable = copy.As<IReleasableEffect>()) releasable->Release();
}

}  // namespace

EffectInstanceType::EffectInstanceType(const BaseEffect& effect)
    : EffectName(effect.Name()), EffectType(typeid(effect)) {}

EffectPool::Pool* EffectPool::Find(const BaseEffect& effect) {
  const auto found = std::ranges::find_if(_effectPools, [&](const Pool& pool) {
    return pool.type.EffectName == effect.Name() && pool.type.EffectType == typeid(effect);
  });
  return found == _effectPools.end() ? nullptr : &*found;
}

void EffectPool::PrewarmEffect(const Ref<BaseEffect>& effect, int count) {
  // An effect written inside another has no name, and nothing would tell its copies from those of its like.
  if (!effect || effect->Name().empty()) return;
  // A second prewarm in the same room (a summon, a set effect's child) only tops the pool up: rebuilding it would
  // destroy the copies that are running now.
  Pool* pool = Find(*effect);
  // `count` is the wanted total, copies in use included: with 3 made and 2 of them lent, a count
  // of 5 adds 2.
  if (!pool) pool = &_effectPools.emplace_back(Pool{EffectInstanceType(*effect)});
  while (std::ssize(pool->all) < count) pool->free.push_back(pool->all.emplace_back(Clone(effect)));
}

std::optional<Shared<BaseEffect>> EffectPool::TryGetValue(const Ref<BaseEffect>& effect) {
  Pool* pool = effect ? Find(*effect) : nullptr;
  // An empty pool does not grow here; the caller gets nothing and must cope with that.
  if (!pool || pool->free.empty()) return std::nullopt;
  Shared<BaseEffect> pooledInstance = pool->free.back();
  pool->free.pop_back();
  return pooledInstance;
}

bool EffectPool::TryRemoveEffect(const Ref<BaseEffect>& effect) {
  Pool* pool = effect ? Find(*effect) : nullptr;
  // False tells the caller that the effect is not one of the pooled copies.
  if (!pool || std::ranges::none_of(pool->all, [&](const auto& copy) { return copy == effect; })) return false;
  // A copy given back twice would be handed to two users at once.
  if (Contains(pool->free, effect)) return true;
  pool->free.push_back(effect);
  RunReleaseActions(effect);
  return true;
}

void EffectPool::AddReleaseAction(const Ref<BaseEffect>& effect, Action<Ref<BaseEffect>> releaseAction) {
  if (effect && releaseAction) _releaseActions[effect].push_back(std::move(releaseAction));
}

void EffectPool::RunReleaseActions(const Ref<BaseEffect>& effect) {
  auto* registered = _releaseActions.Find(effect);
  if (!registered) return;
  // The actions are taken out of the map first, so each runs once, and one that registers another
  // for the same effect does not disturb this loop.
  const auto actions = std::move(*registered);
  _releaseActions.erase(effect);
  for (const auto& action : actions) action(effect);
}

void EffectPool::RemoveEffectTypeFromPool(const EffectInstanceType& effectType) {
  const auto found = std::ranges::find(_effectPools, effectType, &Pool::type);
  if (found == _effectPools.end()) return;
  // The copies are moved out so that they outlive the erased pool until they have been released
  // and destroyed.
  const std::vector<Shared<BaseEffect>> copies = std::move(found->all);
  _effectPools.erase(found);
  for (const Shared<BaseEffect>& copy : copies) {
    Release(copy);
    copy->Destroy();
  }
}

void EffectPool::InjectEffects(Container& container) {
  // Copies in use are injected too, but those made later are not, so prewarming has to come first.
  for (const Pool& pool : _effectPools) {
    for (const Shared<BaseEffect>& copy : pool.all) container.InjectInto(copy);
  }
}

void EffectPool::DespawnAllOnSwitchLevel() {
  while (!_effectPools.empty()) RemoveEffectTypeFromPool(EffectInstanceType(_effectPools.front().type));
  // Actions still waiting are dropped without being run, unlike in `ReleaseAllPoolsOnExitGame`.
  _releaseActions.clear();
}

void EffectPool::ReleaseAllPoolsOnExitGame() {
  for (Pool& pool : _effectPools) {
    // Rebuilt from `all`, as appending would list the copies already free twice. The pools and
    // their copies are kept.
    pool.free.assign(pool.all.begin(), pool.all.end());
    for (const Shared<BaseEffect>& copy : pool.all) {
      Release(copy);
      RunReleaseActions(copy);
    }
  }
  _releaseActions.clear();
}

}  // namespace torvane
