/*
 * Loads the scenery of a projected scene by chapter and starts or stops its moving parts.
 * `SetSceneForSpawn` has to be called before a load, since the new copy is moved into that scene.
 * The load gathers the copy's `IVisualInventoryBGActivation` components into `_currentBG`, and
 * `SetActiveBG` passes its switch on to them: shader clocks are enabled or disabled, and particles
 * play or pause.
 */
#include "game/inventory/preview/visual_inventory_background.h"

#include "engine/async/time.h"
#include "engine/base/log.h"
#include "engine/base/scope_guard.h"
#include "engine/particles/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/serial/archive.h"
#include "game/core/assets/addressables_utils.h"
#include "game/data/levels/prefabs_config.h"

namespace torvane {

TORVANE_TYPE(CustomTimeForRenderers);
TORVANE_TYPE(PlayPauseParticlesWithActivation);
TORVANE_TYPE(VisualInventoryBackground);

void VisualInventoryBackground::Describe(Archive& archive) {
  Component::Describe(archive);
  TORVANE_FIELDS(archive, _inventoryBGs);
}

Task<> VisualInventoryBackground::ActivateBackgroundForChapter(int chapterIndex, Action<float> onLoadingPercents) {
  // With four backgrounds, chapter 9 gives index 3 and chapter -2 gives index 0.
  const int index = std::max(0, std::min(chapterIndex, Count(_inventoryBGs) - 1));
  // `_currentBG.index` starts at -1, which the clamped index never equals, so the first call
  // always goes on to load.
  if (index == _currentBG.index) co_return;
  const AssetReference& reference = At(_inventoryBGs, index);
  if (reference.IsEmpty()) {
    LogError("Can't find Inventory BG in AA: {}", index);
    throw NullError(fmt::format("Background {} has no prefab", index));
  }

  const AssetHandleT<SceneObject> handle = reference.InstantiateAsync();
  // Until it is shown, the copy is this load's alone: if the scene goes meanwhile, the copy goes with the load, rather
  // than stand in whatever scene is active as it is made.
  ScopeGuard unshown([handle] { handle.Release(); });
  const Ref<SceneObject> background = co_await AddressablesUtils::SafeAwait(handle, onLoadingPercents);
  if (!background) throw NullError(fmt::format("Background {} failed to load", index));

  SceneManager::MoveToScene(background, _spawnScene);
  background->GetTransform()->Translate(BackgroundOffset(), Space::World);
  // From here the copy belongs to `_currentBG`. The old background is released after the new one
  // stands in place, so a failure further up leaves the old one and its listeners untouched.
  unshown.Dismiss();
  _currentBG.handle.Release();
  _currentBG = {handle, background->GetComponentsInChildren<IVisualInventoryBGActivation>(), index};
}

Vector3 VisualInventoryBackground::BackgroundOffset() const {
  const ProjectedSceneConfig* config = _prefabsConfig->FindProjectedScene(GetSceneObject()->GetScene()->name);
  return config ? config->BackgroundOffset : Vector3::Zero;
}

void VisualInventoryBackground::SetActiveBG(bool isActive) {
  // This reaches the listeners of the background present at the time of the call, and does nothing
  // before the first one has loaded.
  for (const auto& listener : _currentBG.listeners) listener->ActivateBG(isActive);
}

void CustomTimeForRenderers::Describe(Archive& archive) {
  Component::Describe(archive);
  TORVANE_FIELDS(archive, _renderers);
}

void CustomTimeForRenderers::Update() {
  // The time is summed here rather than read from a shared clock, so that after a pause the
  // shaders go on from where they stopped. At 2 seconds the vector is (0.1, 2, 4, 6).
  _time += Time::DeltaTime();
  MaterialPropertyBlock clock;
  clock.SetVector("_customTime", {_time / 20, _time, _time * 2, _time * 3});
  for (const Ref<Renderer>& renderer : _renderers) renderer->SetPropertyBlock(clock);
}

void PlayPauseParticlesWithActivation::Describe(Archive& archive) {
  Component::Describe(archive);
  TORVANE_FIELDS(archive, _particleSystems);
}

void PlayPauseParticlesWithActivation::ActivateBG(bool isActive) {
  for (const Ref<ParticleSystem>& particles : _particleSystems) isActive ? particles->Play() : particles->Pause();
}

}  // namespace torvane
