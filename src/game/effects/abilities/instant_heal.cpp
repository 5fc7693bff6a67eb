#include "engine/serial/archive.h"
#include "game/data/formulas/unit_formulas.h"
#include "game/data/i_characteristics_manager.h"
#include "game/data/local_data_base.h"
#include "game/effects/base_effect.h"
#include "game/effects/base_effect_helper_links.h"

namespace torvane {

/// Heals the hero at once, by a share of his base health.
class InstantHeal : public InstantEffect {
 public:
  void Describe(Archive& archive) override {
    InstantEffect::Describe(archive);
    TORVANE_FIELDS(archive, _healPercent);
  }

  void DoAction(const Ref<Entity>& hero, const Ref<EntityManager>& entityManager) override {
    _links->CharacteristicsManager->AddHealth(
        hero, HPFormulas::GetHealByBaseHP(_healPercent, _links->LocalDataBase->PlayerCharacteristics()));
    DestroySelf();
  }

 private:
  float _healPercent = 0.4f;
};

TORVANE_TYPE(InstantHeal);

}  // namespace torvane
