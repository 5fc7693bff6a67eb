#pragma once

#include "game/battle/characters/views/character_view.h"

namespace torvane {

class RandomAnimationsTrigger;

/// The body of a pet or a summoned companion, in battle and in the menu.
class AllyView : public AiCharacterView, public virtual IDeathCharacter {
 public:
  void Describe(Archive& archive) override;

  /// Without an agent, nothing changes.
  void EnablePhysicalCollisions(bool value);
  void SetVisibility(bool value);
  void DeathStart() override;
  Ref<RandomAnimationsTrigger> GetRandomAnimationsTrigger() const { return _randomAnimationsTrigger; }

  Ref<Transform> MenuPreviewRotationPoint;
  bool InstantiateBlobShadowOnAwake = true;

 protected:
  void Start() override;
  void OnEnable() override;

 private:
  std::vector<Ref<SceneObject>> _hideObjects;
  std::vector<Ref<SceneObject>> _hideWithDeath;
  Ref<RandomAnimationsTrigger> _randomAnimationsTrigger;
};

}  // namespace torvane
