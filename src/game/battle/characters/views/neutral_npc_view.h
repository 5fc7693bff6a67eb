#pragma once

#include "game/battle/characters/views/character_interfaces.h"
#include "game/core/ecs/base_game_object_controller.h"
#include "game/core/ecs/updatable.h"
#include "game/data/run_enums.h"

namespace engine {
class ParticleSystem;
}

namespace torvane {

class BaseScheduler;

/// The body of a character that the hero meets between fights.
class NeutralNpcView : public BaseGameObjectController, public virtual IAnimator, public virtual IUpdate {
 public:
  void Describe(Archive& archive) override;

  void Init(Ref<BaseScheduler> scheduler) { _scheduler = std::move(scheduler); }
  Ref<Animator> GetAnimator() const override { return _animator; }

  /// Begins to appear, or to leave.
  void TriggerAnimation(bool isShowing);
  void OnUpdate(float dt, float timeScale) override;
  void Activate() const { FireTrigger("Activate"); }
  void Deactivate() const { FireTrigger("deActivate"); }
  void SetActiveQuestionVfx(bool value);

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  Ref<Animator> _animator;
  Ref<BlobShadowInfo> _blobShadowInfo;
  Ref<ParticleSystem> _questionVfx;
  std::string _npcIdleAnimName = "Run";
  Ref<BaseScheduler> _scheduler;
  /// In real seconds.
  float _appearanceAnimationDuration = 2;
  float _appearanceStartTime = 0;
  bool _isShowing = false;
};

/// Tells which neutral character a view is.
class NeutralNpcTypeComponent : public Component {
 public:
  void Describe(Archive& archive) override;

  NeutralNpcEnum NeutralNpcType = NeutralNpcEnum::Empty;
};

/// The view of an entity that is a part of the level.
class LevelView : public BaseGameObjectController {};

}  // namespace torvane
