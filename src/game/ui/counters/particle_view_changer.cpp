/*
 * Decides how many particles a gain sends and passes their arrivals on to the counters.
 * IncreaseParticleSpawner compares the true and shown amounts, launches particles through its
 * controller and raises the remaining count each time one arrives. A screen's handler launches
 * nothing itself: it relays the counts of the top layer's counter of the same type to its own. It
 * also registers with the layer while its screen is visible, so that the layer knows where the
 * particles should go.
 */
#include "game/ui/counters/particle_view_changer.h"

#include <algorithm>

#include "engine/async/waits.h"
#include "engine/base/log.h"
#include "engine/serial/archive.h"
#include "game/ui/counters/attract_particles.h"
#include "game/ui/counters/attract_particles_on_top.h"
#include "game/ui/counters/currency_element.h"
#include "game/ui/menu/menu_screen.h"
#include "game/ui/screens/manager/screen_manager.h"

namespace torvane {

TORVANE_TYPE(IncreaseParticleSpawner);
TORVANE_TYPE(AttractParticlesScreenHandler);
TORVANE_TYPE(AttractParticlesMenuScreenHandler);

void ParticleViewChanger::Describe(Archive& archive) {
  Component::Describe(archive);
  TORVANE_OPTIONAL_FIELDS(archive, _attractParticlesController);
}

void IncreaseParticleSpawner::Describe(Archive& archive) {
  ParticleViewChanger::Describe(archive);
  TORVANE_FIELDS(archive, MaxSpawnParticles);
}

void IncreaseParticleSpawner::UpdateViewValue(float /*viewValue*/) {
  const bool hasParticles = _attractParticlesController && _attractParticlesController->Enabled();
  const std::optional<int> count = hasParticles ? GetSpawnParticlesCount() : 0;
  // Zero, from a loss, no change or a missing or disabled controller, shows the true amount at
  // once. An empty count equals neither zero nor a number to launch, so nothing is done and the
  // particles in flight carry on.
  if (count == 0) {
    Reset();
  } else if (count) {
    StartCoroutine(ActivateParticlesSpawn(*count));
  }
}

std::optional<int> IncreaseParticleSpawner::GetSpawnParticlesCount() const {
  const int gain = _currentResourceViewData->GetRealCurrentValue() - _currentResourceViewData->GetCurrentViewValue();
  // With a limit of 10, a gain of 3 sends 3 particles, a gain of 50 sends 10, and a loss of 5
  // gives 0.
  const int count = std::clamp(gain, 0, MaxSpawnParticles);
  // Particles in flight cover a new gain too, because the counter reads the true amount again at
  // each arrival. With 10 flying and a limit of 10, a further gain sends none.
  if (count > 0 && _attractParticlesController->GetRemainingParticles() >= count) return std::nullopt;
  return count;
}

Task<> IncreaseParticleSpawner::ActivateParticlesSpawn(int particlesCount) {
  constexpr float kSpawnDelay = 0.1f;
  co_await Delay(kSpawnDelay);

  Event<int>& arrived = _attractParticlesController->OnParticleDie;
  // The subscription is renewed at each launch; without removing the earlier one, an arrival would
  // be reported twice. It is in place before Activate, so that no arrival is missed.
  arrived.UnsubscribeAll(this);
  arrived.Subscribe(this, &IncreaseParticleSpawner::InvokeSetViewWithParticlesCount);
  _attractParticlesController->Activate(particlesCount);
}

void AttractParticlesScreenHandler::Describe(Archive& archive) {
  ParticleViewChanger::Describe(archive);
  TORVANE_FIELDS(archive, _resetWithOnEnable);
}

std::type_index AttractParticlesScreenHandler::GetParticleSpawnerType() const {
  return _currentResourceViewData->GetType();
}

Ref<Transform> AttractParticlesScreenHandler::AttractLocation() const {
  return _attractParticlesController->AttractTarget();
}

void AttractParticlesScreenHandler::SetParentParticleController(Ref<AttractParticlesController> controller) {
  _attractParticlesController->SetParentParticleController(std::move(controller));
}

void AttractParticlesScreenHandler::Start() {
  // Leaving here or below keeps the screen's events unsubscribed, so UpdateRegistration is not
  // reached without both a layer and a screen.
  if (!_topParticles) return;
  _handledScreen = GetComponentInParent<ScreenBase>(true);
  if (!_handledScreen) {
    LogError("Resource screen handler need a reference to screen");
    return;
  }

  if (const Ref<ParticleViewChanger> top = _topParticles->GetParentResourceType(*this)) {
    // UpdateViewValue does nothing in this class, so these relayed counts are what moves the
    // screen's counter, besides its own Reset.
    top->SetViewWithRemainingParticlesCount.Subscribe(this,
                                                      &AttractParticlesScreenHandler::InvokeSetViewWithParticlesCount);
  } else {
    LogError("Cant find top resource with type: {0}", _currentResourceViewData.GetObject()->TypeName());
  }

  _handledScreen->OnOpen.Subscribe(this, &AttractParticlesScreenHandler::OnScreenOpened);
  const Ref<ScreenManager> screens = _handledScreen->GetScreenManager();
  screens->OnScreenOpen.Subscribe(this, &AttractParticlesScreenHandler::UpdateRegistration);
  screens->OnScreenClose.Subscribe(this, &AttractParticlesScreenHandler::UpdateRegistration);
  // The screen may already be open by now, in which case its opening event has passed.
  UpdateRegistration();
}

void AttractParticlesScreenHandler::OnDisable() {
  // Registration is otherwise updated only by screen events, and disabling the component raises
  // none of these.
  if (_topParticles) _topParticles->RemoveResourceVisibilityHandler(this);
}

void AttractParticlesScreenHandler::OnScreenOpened() {
  // Raises a count of zero, which makes the counter take its true amount without waiting for
  // particles.
  if (_resetWithOnEnable) Reset();
}

bool AttractParticlesScreenHandler::IsVisibleHandledScreen() const {
  return _handledScreen->IsActive() &&
         _handledScreen->GetScreenManager()->IsTopScreen(_handledScreen->GetScreenInfo().Name);
}

// Runs whenever any screen opens or closes, so a screen opening over this one withdraws the
// counter and its closing brings it back. The same call may be repeated without a change in
// between.
void AttractParticlesScreenHandler::UpdateRegistration() {
  if (IsActiveAndEnabled() && IsVisibleHandledScreen()) {
    _topParticles->AddResourceVisibilityHandler(this);
  } else {
    _topParticles->RemoveResourceVisibilityHandler(this);
  }
}

void AttractParticlesMenuScreenHandler::Describe(Archive& archive) {
  AttractParticlesScreenHandler::Describe(archive);
  TORVANE_FIELDS(archive, _activeTabs);
}

void AttractParticlesMenuScreenHandler::Start() {
  AttractParticlesScreenHandler::Start();
  // The base leaves the screen null if it stopped early. Otherwise the screen has to be a
  // MenuScreen, as the cast is used without a check.
  if (_handledScreen)
    _handledScreen.Cast<MenuScreen>()->OnTabSwitch.Subscribe(this,
                                                             &AttractParticlesMenuScreenHandler::UpdateRegistration);
}

bool AttractParticlesMenuScreenHandler::IsVisibleHandledScreen() const {
  // With tabs 1 and 3 listed, switching from 1 to 2 withdraws the counter. An empty list keeps it
  // from ever registering.
  return AttractParticlesScreenHandler::IsVisibleHandledScreen() &&
         Contains(_activeTabs, _handledScreen.Cast<MenuScreen>()->CurrentScreenId());
}

}  // namespace torvane
