#pragma once

#include "engine/scene/component.h"
#include "game/prelude.h"

namespace engine {
class Slider;
class Text;
}  // namespace engine

namespace torvane {

/// An amount and its chance.
class ProbabilityElementView : public Component {
 public:
  void Describe(Archive& archive) override;
  /// The probability is in percent.
  void Set(float probability, int resourcesAmount);

 private:
  Ref<Text> _probability;
  Ref<Text> _resourcesAmount;
  Ref<Slider> _slider;
};

}  // namespace torvane
