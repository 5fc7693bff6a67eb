/*
 * Runs the layer of resource particles that lies above the screens and connects it to the counters
 * that register with it. A registered counter follows the particle controller of its resource type
 * and becomes the point its particles fly to. When a loot box adds a consumable while the menu is
 * open, the counters are told to keep their shown values and the layer is usually hidden; both are
 * undone once the screen queue has closed. The emitters can be moved to another spot for a moment
 * and then return to the default one by themselves.
 */
#include "game/ui/counters/attract_particles_on_top.h"

#include <algorithm>

#include "engine/async/waits.h"
#include "engine/scene/scene_object.h"
#include "engine/serial/archive.h"
#include "game/loot/chests/loot_box_service.h"
#include "game/save/consumables/consumable_names.h"
#include "game/ui/counters/attract_particles.h"
#include "game/ui/counters/currency_element.h"
#include "game/ui/counters/particle_view_changer.h"
#include "game/ui/screens/catalogue/screens_names.h"
#include "game/ui/screens/manager/screen_manager.h"

namespace torvane {

TORVANE_TYPE(AttractParticlesOnTop);

// While one of these screens is open, a request to show the layer waits.
const std::array<const char*, 1> AttractParticlesOnTop::BlockerScreens{ScreensNames::NewChapterUnlockScreen};

// Adding one of these leaves the layer visible, though the counters still keep their values until
// the queue closes. The array size has to match the number of names, as a shorter list would end
// in null pointers.
const std::array<const char*, 14> AttractParticlesOnTop::_ignoreDisableConsumables{
    ConsumableNames::BoosterAttack,
    ConsumableNames::BoosterDefense,
    ConsumableNames::BoosterSupport,
    ConsumableNames::BoosterPack,
    ConsumableNames::BlueprintAttackCommon,
    ConsumableNames::BlueprintAttackUncommon,
    ConsumableNames::BlueprintAttackRare,
    ConsumableNames::BlueprintAttackEpic,
    ConsumableNames::BlueprintAttackLegend,
    ConsumableNames::BlueprintDefenseCommon,
    ConsumableNames::BlueprintDefenseUncommon,
    ConsumableNames::BlueprintDefenseRare,
    ConsumableNames::BlueprintDefenseEpic,
    ConsumableNames::BlueprintDefenseLegend};

void AttractParticlesOnTop::ResourceViewData::Describe(Archive& archive) {
  TORVANE_FIELDS(archive, CurrencyParticleSpawner, ParticlesController, ParticleViewChanger);
}

void AttractParticlesOnTop::Describe(Archive& archive) {
  Component::Describe(archive);
  TORVANE_FIELDS(archive, _particleSpawners, _defaultParticlesPosition);
}

void AttractParticlesOnTop::SetActivation(bool isActive) {
  // Showing may still be waiting for a blocking screen to close. Without the cancel, that wait
  // could switch the layer back on after a later call has hidden it.
  _showing.Cancel();
  if (isActive) {
    _showing = ShowWhenUnblocked();
  } else {
    GetSceneObject()->SetActive(false);
  }
}

void AttractParticlesOnTop::DisableParticlesAndShowAfterAllQueueScreensClosed(const std::string& consumableKey) {
  Event<>& queueClosed = _screenManager->OnQueueScreensClosed;
  // Dropped first, so that several consumables in a row leave a single subscription, and none if
  // the menu is not open.
  queueClosed.UnsubscribeAll(this);
  if (!_screenManager->IsScreenOpen(ScreensNames::Menu)) return;

  for (const ResourceViewData& resource : _particleSpawners)
    resource.CurrencyParticleSpawner->KeepViewValueWithEnable = true;
  if (!Contains(_ignoreDisableConsumables, consumableKey)) SetActivation(false);
  // This subscription is not removed in OnDisable: hiding the layer must not cut off the event
  // that brings it back.
  queueClosed.Subscribe(this, &AttractParticlesOnTop::ActivateParticles);
}

void AttractParticlesOnTop::ActivateParticles() {
  SetActivation(true);
  for (const ResourceViewData& resource : _particleSpawners) {
    resource.CurrencyParticleSpawner->KeepViewValueWithEnable = false;
    resource.CurrencyParticleSpawner->UpdateViewWithRealValue(true);
  }
}

// Moves the emitters of all resources, whichever of them is about to emit. Each call restarts the
// half second until the reset: after calls at 0 s and 0.3 s the emitters go back at 0.8 s, and the
// first reset cannot pull them away from the second position.
void AttractParticlesOnTop::SetParticlesEmitterPosition(Vector3 emitterPosition) {
  if (!IsActiveAndEnabled()) return;
  MoveEmitters(emitterPosition);
  _resetEmitterCoroutine.Cancel();
  _resetEmitterCoroutine = ResetEmittersSoon();
}

void AttractParticlesOnTop::ResetView() {
  for (const ResourceViewData& resource : _particleSpawners)
    resource.CurrencyParticleSpawner->UpdateViewWithRealValue(false);
  for (const ResourceViewData& resource : _particleSpawners) resource.ParticleViewChanger->Reset();
}

// Empty if no resource of this layer has the handler's type.
Ref<ParticleViewChanger> AttractParticlesOnTop::GetParentResourceType(
    const IResourceVisibilityHandler& resourceHandler) const {
  const ResourceViewData* resource = FindResource(resourceHandler);
  return resource ? resource->ParticleViewChanger : nullptr;
}

// A handler that is already registered is ignored. One without a matching resource stays in the
// list but gets no parent and no target. If two handlers share a type, both follow the same
// controller, while the particles fly to the one that was added last.
void AttractParticlesOnTop::AddResourceVisibilityHandler(Ref<IResourceVisibilityHandler> resourceHandler) {
  if (Contains(_resourceHandlers, resourceHandler)) return;
  _resourceHandlers.push_back(resourceHandler);

  const ResourceViewData* resource = FindResource(*resourceHandler);
  if (!resource) return;
  resourceHandler->SetParentParticleController(resource->ParticlesController);
  resource->ParticlesController->SetTargetForAttract(resourceHandler->AttractLocation());
}

void AttractParticlesOnTop::RemoveResourceVisibilityHandler(Ref<IResourceVisibilityHandler> releasedHandler) {
  // The handler has to leave the list before the search below, or it would count as still being
  // served. Releasing one that was not registered does nothing.
  if (std::erase(_resourceHandlers, releasedHandler) == 0) return;
  releasedHandler->SetParentParticleController(nullptr);

  for (const ResourceViewData& resource : _particleSpawners) {
    // FindResource returns a pointer into _particleSpawners, so comparing addresses tells whether
    // the handler belongs to this very entry.
    const auto serves = [&](const Ref<IResourceVisibilityHandler>& handler) {
      return FindResource(*handler) == &resource;
    };
    // The target is cleared once no registered handler uses the resource, and the particles then
    // fall back on their default one. As long as another handler of that type remains, the target
    // is left alone.
    if (std::ranges::none_of(_resourceHandlers, serves)) resource.ParticlesController->SetTargetForAttract(nullptr);
  }
}

void AttractParticlesOnTop::OnEnable() {
  // The service is optional; without it, added consumables do not hide the layer.
  if (_lootBoxService)
    _lootBoxService->OnAddConsumable.Subscribe(
        this, &AttractParticlesOnTop::DisableParticlesAndShowAfterAllQueueScreensClosed);
}

void AttractParticlesOnTop::OnDisable() {
  if (_lootBoxService) _lootBoxService->OnAddConsumable.UnsubscribeAll(this);
}

// Checks again on each frame until no blocking screen is open. If none is open at the start, the
// layer is shown without waiting.
Task<> AttractParticlesOnTop::ShowWhenUnblocked() {
  const auto blocks = [this](const char* screen) { return _screenManager->IsScreenOpen(screen); };
  while (std::ranges::any_of(BlockerScreens, blocks)) co_await NextFrame();
  GetSceneObject()->SetActive(true);
}

Task<> AttractParticlesOnTop::ResetEmittersSoon() {
  constexpr float kResetSeconds = 0.5f;
  co_await DelayRealtime(kResetSeconds);
  // The default position is read after the delay, so it is right even if that transform has moved
  // in the meantime.
  MoveEmitters(_defaultParticlesPosition->Position());
}

void AttractParticlesOnTop::MoveEmitters(Vector3 position) {
  for (const ResourceViewData& resource : _particleSpawners) resource.ParticlesController->SetEmitterLocation(position);
}

// Returns the first entry whose spawner has the handler's type, or null. The pointer is valid as
// long as _particleSpawners is not changed.
const AttractParticlesOnTop::ResourceViewData* AttractParticlesOnTop::FindResource(
    const IResourceVisibilityHandler& handler) const {
  for (const ResourceViewData& resource : _particleSpawners) {
    if (resource.CurrencyParticleSpawner->GetType() == handler.GetParticleSpawnerType()) return &resource;
  }
  return nullptr;
}

}  // namespace torvane
