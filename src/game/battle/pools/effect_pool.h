#pragma once

#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/base/action.h"
#include "engine/base/ordered_map.h"
#include "game/config/pools/pool_interfaces.h"
#include "game/prelude.h"

namespace torvane {

class BaseEffect;

/// What an effect asset and its copies have in common.
struct EffectInstanceType {
  explicit EffectInstanceType(const BaseEffect& effect);
  bool operator==(const EffectInstanceType&) const = default;

  std::string EffectName;
  std::type_index EffectType;
};

/// An effect that wants to know when its pool lets go of it.
class IReleasableEffect {
 public:
  virtual ~IReleasableEffect() = default;
  virtual void Release() = 0;
};

/// Ready copies of effect assets, so that a battle rarely has to clone one. It is emptied after every room.
class EffectPool : public Object, public virtual IReleasePool {
 public:
  /// Makes the pool anew with `count` copies, unless it has more.
  void PrewarmEffect(const Ref<BaseEffect>& effect, int count);
  /// Takes the copy that came back last; none when no copy of the effect is free. A copy that was destroyed while it
  /// waited comes back empty.
  std::optional<Shared<BaseEffect>> TryGetValue(const Ref<BaseEffect>& effect);
  /// Takes a copy back, if it is one of the pool's; one that is back already stays back once.
  bool TryRemoveEffect(const Ref<BaseEffect>& effect);
  /// Runs once, when the copy next comes back.
  void AddReleaseAction(const Ref<BaseEffect>& effect, Action<Ref<BaseEffect>> releaseAction);
  void RemoveEffectTypeFromPool(const EffectInstanceType& effectType);
  void InjectEffects(Container& container);

  void DespawnAllOnSwitchLevel() override;
  void ReleaseAllPoolsOnExitGame() override;

 private:
  /// The copies of one effect asset: all that the pool made, and those free now.
  struct Pool {
    EffectInstanceType type;
    std::vector<Shared<BaseEffect>> all;
    std::vector<Ref<BaseEffect>> free;
  };

  Pool* Find(const BaseEffect& effect);
  void RunReleaseActions(const Ref<BaseEffect>& effect);

  std::vector<Pool> _effectPools;
  OrderedMap<Ref<BaseEffect>, std::vector<Action<Ref<BaseEffect>>>> _releaseActions;
};

}  // namespace torvane
