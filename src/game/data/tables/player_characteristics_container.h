#pragma once

#include "game/data/parameters/unit_characteristics.h"
#include "game/data/tables/base_container.h"

namespace torvane {

/// The hero's characteristics before talents and equipment. All of them are floats.
class PlayerCharacteristicsContainer : public BaseContainer {
 public:
  void Describe(Archive& archive) override;
  void UpdateData(Action<> callback = {}) override;
  Shared<PlayerCharacteristicsContainer> Clone() const;
  /// Derives the maximum and running values from the ones in the sheet.
  void PrepareParams();

  Shared<UnitCharacteristics> Characteristics = New<UnitCharacteristics>();
};

}  // namespace torvane
