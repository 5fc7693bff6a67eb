#pragma once

#include <string>

#include "game/prelude.h"

namespace torvane {

class ParametersDataCollection;

/// An effect whose numbers appear in the text of an item's mechanic.
class IMechParameterEffect {
 public:
  virtual ~IMechParameterEffect() = default;

  /// With so many pieces of the set worn.
  virtual std::string GetCurrentValue(int amount) const = 0;
  virtual std::string GetMaxValue() const = 0;
  virtual std::string GetMechParamName() const = 0;
  virtual std::string GetSetName() const = 0;
};

/// A set effect that also raises the hero's base parameters.
class IEquipSetUpdatePlayerParams {
 public:
  virtual ~IEquipSetUpdatePlayerParams() = default;

  virtual void ApplyEquipSetEffectToPlayerParams(int equipSetQuantity, ParametersDataCollection& parameters) const = 0;
};

}  // namespace torvane
