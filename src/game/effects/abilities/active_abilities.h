#pragma once

#include "game/battle/components/tag.h"
#include "game/prelude.h"

namespace torvane {

class BaseEffectHelperLinks;
class Entity;
class EntityManager;
class PrewarmData;

/// An active ability whose recharge is counted in kills.
class IKillsCoolDown {
 public:
  virtual ~IKillsCoolDown() = default;
  virtual int KillsAmount() const = 0;
};

/// The start of most active abilities: a visual effect on the caster for a moment.
struct StartVfxData {
  void Describe(Archive& archive);

  std::string _startVFX = "Heal";
  float _startVFXLifeTime = 0.5f;
};

/// Pools the visual effects that an ability picked in the middle of a fight needs at once, and ends when they are
/// there. A room's own abilities have theirs pooled already.
Task<> PoolMissingVfx(Ref<BaseEffectHelperLinks> links, PrewarmData prewarm);

/// Shows a visual effect on a character for so long, if he has a view.
void ShowOn(const BaseEffectHelperLinks& links, const Ref<Entity>& character, const std::string& vfx, float seconds);

/// An ability's plain hit.
void HurtByAbility(const BaseEffectHelperLinks& links, float damage, const Ref<Entity>& enemy, int attackerId,
                   const Ref<EntityManager>& entityManager, Tag tag);

}  // namespace torvane
