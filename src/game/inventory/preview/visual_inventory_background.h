#pragma once

#include "engine/assets/asset_reference.h"
#include "engine/scene/component.h"
#include "game/prelude.h"

namespace engine {
class ParticleSystem;
class Renderer;
class Scene;
}  // namespace engine

namespace torvane {

class PrefabsConfig;

/// A moving part of a background, which rests while its scene is not drawn.
class IVisualInventoryBGActivation {
 public:
  virtual ~IVisualInventoryBGActivation() = default;
  virtual void ActivateBG(bool isActive) = 0;
};

/// The scenery behind the hero of a projected scene: one piece at a time, by chapter.
class VisualInventoryBackground : public Component {
 public:
  void Describe(Archive& archive) override;

  void SetSceneForSpawn(Ref<Scene> spawnScene) { _spawnScene = std::move(spawnScene); }
  /// Any index will do. If it fails, the present background stays.
  Task<> ActivateBackgroundForChapter(int chapterIndex, Action<float> onLoadingPercents = {});
  void SetActiveBG(bool isActive);

 private:
  struct Background {
    AssetHandle handle;
    std::vector<Ref<IVisualInventoryBGActivation>> listeners;
    int index = -1;
  };

  Vector3 BackgroundOffset() const;

  std::vector<AssetReferenceGameObject> _inventoryBGs;
  Inject<PrefabsConfig> _prefabsConfig;
  Ref<Scene> _spawnScene;
  Background _currentBG;
};

/// A clock for shaders that stands still while its background is off.
class CustomTimeForRenderers : public Component, public virtual IVisualInventoryBGActivation {
 public:
  void Describe(Archive& archive) override;
  void ActivateBG(bool isActive) override { SetEnabled(isActive); }

 private:
  void Update() override;

  std::vector<Ref<Renderer>> _renderers;
  float _time = 0;
};

/// Plays its particles while the background shows, and pauses them while it does not.
class PlayPauseParticlesWithActivation : public Component, public virtual IVisualInventoryBGActivation {
 public:
  void Describe(Archive& archive) override;
  void ActivateBG(bool isActive) override;

 private:
  std::vector<Ref<ParticleSystem>> _particleSystems;
};

}  // namespace torvane
