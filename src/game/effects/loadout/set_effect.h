#pragma once

#include <string>

#include "game/effects/base_effect.h"
#include "game/effects/loadout/loadout_interfaces.h"

namespace torvane {

/// The effect of an equipment set, which grows with the pieces worn.
class SetEffect : public TickableEffect, public virtual IMechParameterEffect {
 public:
  static constexpr int kFullSet = 4;

  void Describe(Archive& archive) override;
  using TickableEffect::InitEffect;
  /// Counts the worn pieces.
  void InitEffect(const Ref<Entity>& entity) override;
  void DoAction(const Ref<Entity>& tickEntity, const Ref<EntityManager>& entityManager) override {}

  /// It may be called again, with another quantity.
  virtual void SetQuantity(int quantity) { _equipSetQuantity = quantity; }
  virtual float GetParamValueByQuantity(int equipSetQuantity) const { return 0; }
  virtual int GetIntParamValueByQuantity(int equipSetQuantity) const { return 0; }

  std::string GetCurrentValue(int amount) const override;
  std::string GetMaxValue() const override { return GetCurrentValue(kFullSet); }
  std::string GetMechParamName() const override { return {}; }
  std::string GetSetName() const override { return _equipSetId; }

 protected:
  std::string _equipSetId;
  /// For a set that makes a sound as it acts.
  std::string _activationSound;
  int _equipSetQuantity = 0;
};

}  // namespace torvane
