#pragma once

#include "engine/base/maths.h"
#include "engine/inject/inject.h"
#include "engine/scene/component.h"
#include "game/config/pools/pool_interfaces.h"
#include "game/core/ecs/updatable.h"
#include "game/prelude.h"

namespace engine {
class ParticleSystem;
class SpriteRenderer;
}  // namespace engine

namespace torvane {

class LocalDataBase;
class RootScheduler;

/// Keeps pairs of spheres circling the hero, each opposite its partner. Add it through a container.
class SpheresVFXController : public Component, public IUpdate, public IReleasePool {
 public:
  void OnInjected() override;
  /// `speed` is in turns a second.
  void InitWithSpheres(const Ref<Transform>& first, const Ref<Transform>& second, float speed, float radius,
                       float offsetY);
  void Release() { _spheres.clear(); }
  void OnUpdate(float dt, float timeScale) override;
  void DespawnAllOnSwitchLevel() override;
  void ReleaseAllPoolsOnExitGame() override {}

 private:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void CreateRoot();
  void RecalculatePositions() const;

  Inject<RootScheduler> _scheduler;
  Inject<LocalDataBase> _localDataBase;
  float _radius = 0;
  float _speed = 3;
  float _offsetY = 0;
  Ref<SceneObject> _root;
  std::vector<Ref<Transform>> _spheres;
};

/// A row of sprites that shows the shots fired, or the shots reloaded.
class VFXExplosiveGunReload : public Component {
 public:
  void Describe(Archive& archive) override;

  void SetStackCount(int stackCount) { Paint(stackCount, _stackEmptyColor, _stackFullColor); }
  void SetRechargeValue(int stackCount) { Paint(stackCount, _rechargeFullColor, _rechargeEmptyColor); }

 private:
  void Paint(int count, Color first, Color rest) const;

  std::vector<Ref<SpriteRenderer>> _spriteRenderers;
  Color _stackFullColor{0, 1, 0, 1};
  Color _stackEmptyColor{0.5f, 0.5f, 0.5f, 1};
  Color _rechargeFullColor{1, 0.9215686f, 0.0156863f, 1};
  Color _rechargeEmptyColor{1, 0, 0, 1};
};

/// An effect that shows how many stacks something has.
class IVfxStack {
 public:
  virtual ~IVfxStack() = default;
  virtual void SetStack(int count) = 0;
};

/// An electric aura that grows with its stacks.
class AccumDamageVfxStack : public Component, public IVfxStack {
 public:
  void Describe(Archive& archive) override;

  void SetStack(int count) override;
  void Emit(bool enable);
  /// From 0 to 1.
  void SetPower(float amount);

 private:
  Ref<ParticleSystem> _Electricity_body;
  Ref<ParticleSystem> _Electricity_outer;
  Ref<ParticleSystem> _Glow;
  int _oldStack = -1;
  float _maxStackForVisual = 5;
};

}  // namespace torvane
