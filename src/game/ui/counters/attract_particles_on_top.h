#pragma once

#include <array>

#include "engine/base/maths/vector.h"
#include "engine/inject/inject.h"
#include "engine/scene/component.h"
#include "game/prelude.h"

namespace torvane {

class AttractParticlesController;
class CurrencyParticleSpawner;
class IResourceVisibilityHandler;
class LootBoxService;
class ParticleViewChanger;
class ScreenManager;

/// The layer over all screens in which reward particles fly. It has an unseen counter for each currency, which the
/// screens' own counters follow, and holds the particles back while chests are being opened.
class AttractParticlesOnTop : public Component {
 public:
  struct ResourceViewData {
    void Describe(Archive& archive);

    Ref<torvane::CurrencyParticleSpawner> CurrencyParticleSpawner;
    Ref<AttractParticlesController> ParticlesController;
    Ref<torvane::ParticleViewChanger> ParticleViewChanger;
  };

  /// While one of these is open, the layer stays hidden.
  static const std::array<const char*, 1> BlockerScreens;

  void Describe(Archive& archive) override;

  void SetActivation(bool isActive);
  /// Freezes the counters until every queued screen has closed.
  void DisableParticlesAndShowAfterAllQueueScreensClosed(const std::string& consumableKey);
  /// Lets the counters catch up.
  void ActivateParticles();
  /// For the next half second, particles spring from there.
  void SetParticlesEmitterPosition(Vector3 emitterPosition);
  /// Every counter shows its true amount, without particles.
  void ResetView();

  Ref<ParticleViewChanger> GetParentResourceType(const IResourceVisibilityHandler& resourceHandler) const;
  void AddResourceVisibilityHandler(Ref<IResourceVisibilityHandler> resourceHandler);
  void RemoveResourceVisibilityHandler(Ref<IResourceVisibilityHandler> releasedHandler);

 private:
  void OnEnable() override;
  void OnDisable() override;
  Task<> ShowWhenUnblocked();
  Task<> ResetEmittersSoon();
  void MoveEmitters(Vector3 position);
  const ResourceViewData* FindResource(const IResourceVisibilityHandler& handler) const;

  /// Boosters and blueprints have no counter, so their arrival leaves the layer shown.
  static const std::array<const char*, 14> _ignoreDisableConsumables;

  std::vector<ResourceViewData> _particleSpawners;
  Ref<Transform> _defaultParticlesPosition;
  std::vector<Ref<IResourceVisibilityHandler>> _resourceHandlers;
  Inject<LootBoxService> _lootBoxService;
  InjectLazy<ScreenManager> _screenManager;
  Task<> _showing;
  Task<> _resetEmitterCoroutine;
};

}  // namespace torvane
