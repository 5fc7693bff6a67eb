#pragma once

#include "engine/base/maths.h"
#include "engine/base/per_app.h"
#include "engine/scene/component.h"
#include "game/prelude.h"

namespace torvane {

/// The one sheet of water under a room's chasms. Further ones stay hidden.
class ChasmWaterGlobalInstance : public Component {
 public:
  static void SetGlobalScaleWithGrid(Vector2Int scale);
  static void UpdateInstanceTransform();

 private:
  void OnEnable() override;
  void OnDisable() override;
};

/// Shows one of its decorations at random, each time it is enabled.
class RandomObjectActivation : public Component {
 public:
  struct Switches {
    /// While off, none is shown.
    bool EnabledRandomObjectsActivation = true;
  };
  static inline PerApp<Switches> Global;

  void Describe(Archive& archive) override;

 private:
  void OnEnable() override;

  bool _addNothingActivationToRandom = false;
  std::vector<Ref<SceneObject>> _objects;
};

}  // namespace torvane
