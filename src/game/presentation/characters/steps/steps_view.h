#pragma once

#include "engine/base/ordered_map.h"
#include "engine/inject/inject.h"
#include "engine/scene/component.h"
#include "game/prelude.h"

namespace engine {
class ParticleSystem;
}  // namespace engine

namespace torvane {

class ISoundManager;

struct StepInfo;
struct StringPrefabPair;

/// A foot, which leaves a print and a puff of dust each time it lifts off the ground.
class FootView : public Component {
 public:
  static constexpr float FootStepOffset = 0.08f;

  void Describe(Archive& archive) override;

  /// Null for none.
  void SetCurrentSteps(const StepInfo* current);
  void SetCurrentCloud(const StringPrefabPair* currentCloud);
  /// Call it once a frame.
  bool IsStepped();
  void Spawn();
  void ResetLowestPoint();

 private:
  using Copies = OrderedMap<std::string, Ref<ParticleSystem>>;
  static constexpr float kCoolDown = 0.2f;

  void OnEnable() override;
  float Height() const;
  Ref<ParticleSystem> CopyOf(Copies& copies, const std::string& name, const Ref<SceneObject>& prefab);

  bool _isMirrored = false;
  Copies _stepsParticleEffects;
  Copies _cloudParticleEffects;
  Ref<ParticleSystem> _currentSteps;
  Ref<ParticleSystem> _currentCloud;
  float _stepLifeTime = 0;
  Ref<Transform> _parentTransform;
  float _lowestPoint = 0;
  float _prevPos = 0;
  float _coolDown = kCoolDown;
};

/// A character's feet, and the sound of his steps.
class StepsView : public Component {
 public:
  void Describe(Archive& archive) override;

  /// Call it once a frame. Either may be null.
  void SetCurrentEffects(const StepInfo* current, const StringPrefabPair* currentCloud);
  /// Call it once a frame in place of that: the feet are watched, and step not.
  void FollowFeet();

 private:
  std::vector<Ref<FootView>> _feet;
  InjectOptional<ISoundManager> _soundManager;
};

}  // namespace torvane
