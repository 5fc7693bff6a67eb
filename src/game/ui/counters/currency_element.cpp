/*
 * Keeps a counter's label in step with a resource and walks the shown value toward the true
 * amount. A change enters through ChangeValue and goes to the driver, whose event comes back with
 * the number of particles left and moves the shown value by a share. Without a driver the true
 * amount is written directly. Injection has to come first, since it looks up the label and the
 * consumables that subscribing relies on.
 */
#include "game/ui/counters/currency_element.h"

#include "engine/serial/archive.h"
#include "engine/ui/text.h"
#include "game/save/save_game.h"
#include "game/ui/counters/particle_view_changer.h"

namespace torvane {

void CurrencyElement::OnInjected() {
  _text = GetComponent<Text>();
  _consumables = _saveGame->Consumables;
}

void CurrencyElement::OnEnable() {
  if (IsInjected()) Subscribe();
}

void CurrencyElement::OnDisable() {
  if (IsInjected()) Unsubscribe();
}

void CurrencyElement::UpdateView(int value) { SetText(std::to_string(value)); }

void CurrencyElement::SetText(std::string text) {
  if (_text) _text->SetText(std::move(text));
}

void CurrencyParticleSpawner::Describe(Archive& archive) {
  CurrencyElement::Describe(archive);
  TORVANE_OPTIONAL_FIELDS(archive, _particleViewChanger);
  TORVANE_FIELDS(archive, KeepViewValueWithEnable);
}

void CurrencyParticleSpawner::ChangeValue(int newValue) {
  if (!IsActiveAndEnabled()) return;
  if (_particleViewChanger) {
    _particleViewChanger->UpdateViewValue(static_cast<float>(newValue));
  } else {
    // The amount is read again here, so newValue reaches only the driver.
    UpdateView(GetRealCurrentValue());
  }
}

void CurrencyParticleSpawner::UpdateViewWithRealValue(bool useParticles) {
  if (useParticles) {
    ChangeValue(GetRealCurrentValue());
  } else {
    UpdateView(GetRealCurrentValue());
  }
}

void CurrencyParticleSpawner::UpdateViewWithParticlesCount(int remainingParticles) {
  const int real = GetRealCurrentValue();
  // From 10 toward 40, calls with 3, 2, 1 and 0 left show 20, 30, 40 and 40. The true amount is
  // read on every call, so a gain made in mid-flight is spread over the particles still to come,
  // and what integer division drops is made up by later steps.
  UpdateView(remainingParticles == 0 ? real : _currentViewValue + (real - _currentViewValue) / remainingParticles);
}

void CurrencyParticleSpawner::Awake() {
  if (!_particleViewChanger) return;
  _particleViewChanger->Init(this);
  _particleViewChanger->SetViewWithRemainingParticlesCount.Subscribe(
      this, &CurrencyParticleSpawner::UpdateViewWithParticlesCount);
}

void CurrencyParticleSpawner::OnEnable() {
  // Runs before subscribing, so a Subscribe that catches up finds no gain left. With
  // KeepViewValueWithEnable the old value stays, and the gain made meanwhile can still send
  // particles.
  if (IsInjected() && !KeepViewValueWithEnable) UpdateView(GetRealCurrentValue());
  CurrencyElement::OnEnable();
}

void CurrencyParticleSpawner::UpdateView(int value) {
  _currentViewValue = value;
  CurrencyElement::UpdateView(value);
}

}  // namespace torvane
