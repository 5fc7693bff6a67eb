#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/maths.h"
#include "game/core/ecs/entity.h"

namespace torvane {

class BaseEffect;
class IAnimator;

/// Makes its entity an effect that a character carries.
class PlayerPassiveAbilityComponent : public BaseComponent {
 public:
  struct Data {
    Shared<BaseEffect> baseEffect;
    int characterEntityId = 0;
  };

  Data data;
};

/// Has its effect ticked in every physics step.
class TickableEffectComponent : public BaseComponent {
 public:
  /// The owner of an effect that belongs to no character.
  static constexpr int kNoOwner = -1;

  struct Data {
    int characterEntityId = 0;
    /// Given before the entity is registered, and never changed: the effect system keeps it at hand.
    Shared<BaseEffect> baseEffect;
  };

  Data data;
};

/// Asks the effect system to run the shooter's on-hit abilities.
class BulletCollisionEffectComponent : public BaseComponent {
 public:
  struct Data {
    int shooterId = 0;
    int bulletId = 0;
    /// The entity that was hit.
    std::optional<int> colliderId;
  };

  Data data;
};

/// An animation that a character is asked to play.
class PlayAnimationComponent : public BaseComponent {
 public:
  struct Data {
    float duration = 0;
    std::string trigger;
    Ref<IAnimator> animator;
  };

  Data data;
};

/// One telegraphed spot.
struct SpawnVisualIndicatorData {
  float Range = 0;
  std::optional<Vector3> Postition;
};

/// The corners of a telegraphed bouncing shot.
struct TargetBouncingShotData {
  std::vector<Vector3> Positions;
};

/// What a monster has telegraphed, for its attack to follow.
class BeforeAttackStateDataComponent : public BaseComponent {
 public:
  std::vector<torvane::SpawnVisualIndicatorData> SpawnVisualIndicatorData;
  torvane::TargetBouncingShotData TargetBouncingShotData;
  /// Where in its arc each shell of a spray goes (`ShellSpawnScatter::DrawSectors`), drawn as its telegraph starts so
  /// that it can mark where each comes down, and taken by the volley that follows it.
  std::vector<float> SpraySectors;
};

}  // namespace torvane
