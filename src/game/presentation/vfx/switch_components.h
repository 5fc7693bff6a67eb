#pragma once

#include "engine/scene/component.h"
#include "game/prelude.h"

namespace torvane {

/// Says what switching an effect on and off means. The kinds are named only by content.
class BaseSwitchVisibilityComponent : public Component {
 public:
  void Describe(Archive& archive) override;

  virtual void Disable() {}
  virtual void Enable() {}

 protected:
  void OnEnable() override;

 private:
  /// Whether it switches on by itself each time it is enabled.
  bool _spawnOnInstance = true;
};

}  // namespace torvane
