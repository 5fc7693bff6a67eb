#pragma once

#include "engine/scene/component.h"
#include "game/prelude.h"

namespace torvane {

/// Hides the hero, and what effects have put around him, while he meets a neutral character.
class PlayerHider : public Component {
 public:
  void Describe(Archive& archive) override;
  void SetHide(bool value);

  /// Effects add their objects here while they exist.
  std::vector<Ref<SceneObject>> RuntimeGeneratedObjects;

 private:
  std::vector<Ref<Transform>> HideableParts() const;

  std::vector<Ref<SceneObject>> _ignoredObjects;
  /// Hidden besides the direct children.
  std::vector<Ref<Transform>> _hideObjects;
  std::vector<Ref<SceneObject>> _hiddenObjects;
};

}  // namespace torvane
