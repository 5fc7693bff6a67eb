/*
 * Serializes, indexes and clones a unit's main parameters, mechanics and phases as one, passing
 * indexing and cloning on to each collection in turn.
 */
#include "game/data/parameters/unit_characteristics.h"

#include "engine/serial/archive.h"
#include "game/data/parameters/characteristics_names.h"

namespace torvane {

TORVANE_TYPE(UnitCharacteristics);

void UnitCharacteristics::Describe(Archive& archive) {
  TORVANE_FIELDS(archive, Id, MainParams, MechParams, PhasesParamsCollection);
}

void UnitCharacteristics::InitCache() {
  MainParams->InitCache();
  MechParams->InitCache();
  for (const auto& phase : PhasesParamsCollection) phase->InitCache();
}

Shared<UnitCharacteristics> UnitCharacteristics::GetClone() const {
  auto clone = New<UnitCharacteristics>(Id);
  clone->MainParams = MainParams->GetClone();
  clone->MechParams = MechParams->GetClone();
  for (const auto& phase : PhasesParamsCollection) clone->PhasesParamsCollection.push_back(phase->GetClone());
  return clone;
}

// Compares the stored integer, not the place in the list: the phase holding 2 is found wherever it
// stands. A phase without that integer is skipped, and of two equal ones the first wins.
Ref<ParametersDataCollection> UnitCharacteristics::GetPhaseByIndex(int index) const {
  for (const auto& phase : PhasesParamsCollection) {
    const Ref<ParameterInt> phaseIndex = phase->GetInt(CharacteristicsNames::Index);
    if (phaseIndex && phaseIndex->Value == index) return phase;
  }
  return nullptr;
}

}  // namespace torvane
