/*
 * Heals an entity once and then ends itself. DoAction takes the amount from HealOf, which picks a
 * formula by the heal type in the data, passes it to the characteristics manager, and spawns the
 * start effect for heals other than the shrine's. The prewarm request names the effect from the
 * same data, so the pool is asked for the one that DoAction will spawn.
 */
#include "engine/base/type_registry.h"
#include "engine/serial/archive.h"
#include "game/battle/pools/game_pool.h"
#include "game/battle/pools/prewarm_data.h"
#include "game/battle/pools/vfx_pool.h"
#include "game/core/ecs/entity.h"
#include "game/data/formulas/unit_formulas.h"
#include "game/data/i_characteristics_manager.h"
#include "game/data/local_data_base.h"
#include "game/effects/abilities/active_abilities.h"
#include "game/effects/base_effect.h"
#include "game/effects/base_effect_helper_links.h"
#include "game/effects/helpers/effects_helper.h"

namespace torvane {

/// Whose rule a heal follows.
enum class HealType { Shrine, Weapon, Potion };
TORVANE_ENUM(HealType, Shrine, Weapon, Potion);

/// Heals the hero at once, as a shrine, his weapon or a potion would.
class InstantHeal : public InstantEffect {
 public:
  struct Data : StartVfxData {
    void Describe(Archive& archive) {
      StartVfxData::Describe(archive);
      TORVANE_FIELDS(archive, _parentedVFX, _healType);
    }

    bool _parentedVFX = true;
    HealType _healType = HealType::Shrine;
  };

  void Describe(Archive& archive) override {
    InstantEffect::Describe(archive);
    TORVANE_FIELDS(archive, data);
  }

  PrewarmData GetGamePoolPrewarmData(int enemyCount, std::span<const std::string> parameters) override {
    return PrewarmData().WithVfx(data._startVFX, enemyCount);
  }

  void DoAction(const Ref<Entity>& hero, const Ref<EntityManager>& entityManager) override {
    // The amount is worked out from the player's own record, while the health goes to the entity
    // passed in.
    _links->CharacteristicsManager->AddHealth(hero, HealOf(_links->LocalDataBase->PlayerCharacteristics()));
    // The shrine shows its own light.
    if (data._healType != HealType::Shrine && hero->GameObjectController) {
      VFXPool& pool = *_links->GamePool->VFXPool;
      if (data._parentedVFX) {
        pool.SpawnOnCharacterAndDestroy(data._startVFX, data._startVFXLifeTime, hero->GameObjectController);
      } else {
        // Only the position at this moment is handed over, so this branch needs no body to spawn
        // on.
        pool.SpawnAndDestroy(data._startVFX, data._startVFXLifeTime, PositionOf(hero));
      }
    }
    // Comes last, since the steps above still read `data` and `_links`.
    DestroySelf();
  }

  Data data;

 private:
  float HealOf(const Ref<UnitCharacteristics>& hero) const {
    switch (data._healType) {
      case HealType::Shrine:
        return HPFormulas::GetHealWithShrine(hero);
      case HealType::Weapon:
        return HPFormulas::GetHealByWeapon(hero);
      case HealType::Potion:
        return HPFormulas::GetHealWithHealPotion(hero, hero);
    }
    // Reached only by a value outside the three cases, which then adds 0 health.
    return 0;
  }
};

TORVANE_TYPE(InstantHeal);

}  // namespace torvane
