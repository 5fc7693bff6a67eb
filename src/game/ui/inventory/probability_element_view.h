#pragma once

#include "engine/scene/component.h"
#include "game/prelude.h"

namespace engine {
class Text;
}

namespace torvane {

/// An amount and its chance.
class ProbabilityElementView : public Component {
 public:
  void Describe(Archive& archive) override;
  void RefreshView(float percent, int count);

 private:
  Ref<Text> _probability;
  Ref<Text> _count;
};

}  // namespace torvane
