#pragma once

#include <typeindex>

#include "engine/inject/inject.h"
#include "engine/scene/component.h"
#include "game/prelude.h"

namespace torvane {

class AttractParticlesController;
class AttractParticlesOnTop;
class IResourceViewData;
class ScreenBase;

/// Drives a counter: it tells it, as particles arrive, how many remain.
class ParticleViewChanger : public Component {
 public:
  void Describe(Archive& archive) override;

  void Init(Ref<IResourceViewData> resourceViewData) { _currentResourceViewData = std::move(resourceViewData); }
  /// The counter's amount has changed.
  virtual void UpdateViewValue(float viewValue) = 0;
  void InvokeSetViewWithParticlesCount(int remaining) { SetViewWithRemainingParticlesCount.Raise(remaining); }
  /// Has the counter show its true amount.
  void Reset() { InvokeSetViewWithParticlesCount(0); }

  Event<int> SetViewWithRemainingParticlesCount;

 protected:
  Ref<AttractParticlesController> _attractParticlesController;
  Ref<IResourceViewData> _currentResourceViewData;
};

/// Sends particles for a gain. A loss shows at once.
class IncreaseParticleSpawner : public ParticleViewChanger {
 public:
  void Describe(Archive& archive) override;
  void UpdateViewValue(float viewValue) override;

  int MaxSpawnParticles = 10;

 private:
  /// Empty when enough are on their way already.
  std::optional<int> GetSpawnParticlesCount() const;
  Task<> ActivateParticlesSpawn(int particlesCount);
};

/// A screen's own counter, to which the top layer's particles can fly.
class IResourceVisibilityHandler {
 public:
  virtual ~IResourceVisibilityHandler() = default;

  virtual std::type_index GetParticleSpawnerType() const = 0;
  virtual Ref<Transform> AttractLocation() const = 0;
  virtual void SetParentParticleController(Ref<AttractParticlesController> controller) = 0;
};

/// Has its counter follow the top layer's, and draws the particles to it while its screen is on top.
class AttractParticlesScreenHandler : public ParticleViewChanger, public virtual IResourceVisibilityHandler {
 public:
  void Describe(Archive& archive) override;
  void UpdateViewValue(float) override {}

  std::type_index GetParticleSpawnerType() const override;
  Ref<Transform> AttractLocation() const override;
  void SetParentParticleController(Ref<AttractParticlesController> controller) override;

 protected:
  void Start() override;
  virtual bool IsVisibleHandledScreen() const;
  void UpdateRegistration();

  Ref<ScreenBase> _handledScreen;

 private:
  void OnDisable() override;
  void OnScreenOpened();

  bool _resetWithOnEnable = false;
  Inject<AttractParticlesOnTop> _topParticles;
};

/// As its base, for a counter that only some of the menu's tabs show.
class AttractParticlesMenuScreenHandler : public AttractParticlesScreenHandler {
 public:
  void Describe(Archive& archive) override;

 private:
  void Start() override;
  bool IsVisibleHandledScreen() const override;

  std::vector<int> _activeTabs;
};

}  // namespace torvane
