#pragma once

#include "game/data/parameters/mech_params_collection.h"
#include "game/data/parameters/parameters_data_collection.h"

namespace torvane {

/// Everything that describes the hero, a monster or an ally in numbers. A unit in battle works on its own clone.
class UnitCharacteristics : public Object {
 public:
  UnitCharacteristics() = default;
  explicit UnitCharacteristics(std::string id) : Id(std::move(id)) {}

  void Describe(Archive& archive) override;
  void InitCache();
  Shared<UnitCharacteristics> GetClone() const;
  /// The phase whose "Index" is `index`; empty when there is none.
  Ref<ParametersDataCollection> GetPhaseByIndex(int index) const;

  std::string Id;
  Shared<ParametersDataCollection> MainParams = New<ParametersDataCollection>();
  Shared<MechParamsCollection> MechParams = New<MechParamsCollection>();
  /// A boss's phases.
  std::vector<Shared<ParametersDataCollection>> PhasesParamsCollection;
};

}  // namespace torvane
