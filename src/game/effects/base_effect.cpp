/*
 * Carries a working copy of an effect from its making to its end. The factory takes a copy from
 * the pool or clones the asset, ties it to the room's scope and gives it the battle's services.
 * Ending a use returns the copy to its pool or destroys it, and disposing of the factory destroys
 * the remaining clones before it ends the scope. `_released` is cleared at each hand-out and set
 * at each end.
 */
#include "game/effects/base_effect.h"

#include "engine/async/scope.h"
#include "engine/base/log.h"
#include "engine/serial/archive.h"
#include "engine/serial/clone.h"
#include "game/battle/pools/effect_pool.h"
#include "game/battle/pools/game_pool.h"
#include "game/core/ecs/entity.h"
#include "game/core/logging/log_facade.h"
#include "game/data/parameters/characteristics_parameter.h"
#include "game/effects/base_effect_helper_links.h"
#include "game/effects/system/effect_factory.h"

namespace torvane {

namespace {

template <class Hook, class Call>
void ForEachHook(const std::vector<Shared<ICustomEffect>>& hooks, Call call) {
  for (const Shared<ICustomEffect>& hook : hooks) {
    if (const auto wanted = hook.As<Hook>()) call(*wanted);
  }
}

}  // namespace

FloatParameters BaseEffect::ConvertCharacteristicsParameterToParameterFloat(
    std::span<const CharacteristicsParameter> parameters) {
  FloatParameters floats;
  floats.reserve(parameters.size());
  for (const CharacteristicsParameter& parameter : parameters)
    floats.push_back(New<ParameterFloat>(parameter.Key, parameter.Value));
  return floats;
}

void BaseEffect::Describe(Archive& archive) { TORVANE_FIELDS(archive, _effectTag, _effectTypeName, _effects); }

void BaseEffect::OnLoaded() {
  if (_effectTypeName.empty()) _effectTypeName = Name();
}

void BaseEffect::OnCreateInFactory(const Ref<BaseEffectHelperLinks>& links) {
  _links = links;
  ForEachHook<ICreateInFactoryCustomEffect>(_effects, [&](auto& hook) { hook.CreateInFactory(links); });
}

void BaseEffect::DestroySelf() {
  // Set before anything else runs, so that a hook which calls back here returns at once.
  if (std::exchange(_released, true)) return;
  if (_links->GamePool->EffectPool->TryRemoveEffect(this)) {
    ForEachHook<IReleaseToPoolCustomEffect>(_effects, [](auto& hook) { hook.ReleaseToPool(); });
    return;
  }
  Destroy();
  ForEachHook<IDestroyCustomEffect>(_effects, [](auto& hook) { hook.DestroyEffect(); });
}

void BaseEffect::Destroy() {
  if (IsDestroyed()) return;
  _released = true;
  MarkDestroyed();
  // Without services the object was never handed out, so there is nothing to undo.
  if (_links) Guarded([this] { OnDestroy(); });
}

bool BaseEffect::IsLingering() const { return bool(_room); }

void TickableEffect::DestroySelf(const Ref<Entity>& tickableEntity) {
  // Read first, so that ending the effect cannot change which entity is removed.
  const int entityId = tickableEntity->Id;
  DestroySelf();
  _links->EffectFactory->DestroyEntity(entityId);
}

Shared<BaseEffect> BaseEffectFactory::Create(const Ref<BaseEffect>& config) {
  Shared<BaseEffect> copy = TakeFromPool(config);
  if (!copy) {
    copy = CloneObject(*config).Cast<BaseEffect>();
    // Only clones are listed. One that ends early stays here, and its second `Destroy` returns at
    // once.
    _toDeleteEffectAfterSession.push_back(copy);
  }
  if (!_room) _room = New<Scope>();
  copy->_room = _room;
  // A reused copy still carries the flag from its last use, and would otherwise ignore
  // `DestroySelf`.
  copy->_released = false;
  copy->SetLifetimeScope(_room.Get());
  copy->OnCreateInFactory(BaseEffectHelperLinks);
  return copy;
}

Shared<BaseEffect> BaseEffectFactory::TakeFromPool(const Ref<BaseEffect>& config) const {
  std::optional<Shared<BaseEffect>> copy = BaseEffectHelperLinks->GamePool->EffectPool->TryGetValue(config);
  if (!copy) return nullptr;
  // A dead entry is logged and returned empty, which makes `Create` clone the asset instead.
  if (!*copy) FirebaseAnalyticsWrapper::LogError("[EffectPool] Non valid effect in pool - " + config->Name());
  return std::move(*copy);
}

void BaseEffectFactory::Dispose() {
  // A copy may make others as it is destroyed.
  while (!_toDeleteEffectAfterSession.empty()) {
    for (const Shared<BaseEffect>& copy : std::exchange(_toDeleteEffectAfterSession, {})) copy->Destroy();
  }
  // Ended last, so that the copies are destroyed while their scope still stands. The emptied field
  // makes a later `Create` open a new one.
  if (const Shared<Scope> room = std::exchange(_room, nullptr)) room->End();
}

}  // namespace torvane
