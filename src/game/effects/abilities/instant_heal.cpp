#include "?Archive BaseEffect BaseEffectHelperLinks ICharacteristicsManager HPFormulas LocalDataBase"

namespace torvane {

/// Heals the hero at once, by a share of his base health.
class InstantHeal : public InstantEffect {
 public:
  void Describe(Archive& archive) override {
    InstantEffect::Describe(archive);
    TORVANE_FIELDS(archive, _healPercent);
  }

  void DoAction(const Ref<Entity>& hero, const Ref<EntityManager>& entityManager) override {
    _links->CharacteristicsManager->AddHealth(hero, HPFormulas::GetHealByBaseHP(_healPercent, _links->LocalDataBase->PlayerCharacteristics()));
    DestroySelf();
  }

 private:
  float _healPercent = 0.4f;
};

TORVANE_TYPE(InstantHeal);

}  // namespace torvane
