#pragma once

#include "engine/inject/inject.h"
#include "engine/scene/component.h"
#include "game/core/object_caches.h"

namespace torvane {

class AbilitiesActivationConfig;
class HPBarsManager;
class LocalDataBase;
class SpellGunButton;
class SpellGunButtonsManager;
class SpellGunComponent;
class SpellGunUsing;

/// Where the battle finds the HUD's spell buttons. It is empty while there is no HUD.
using SpellGunButtonsHolder = ObjectContainer<Ref<SpellGunButtonsManager>>;

/// The HUD's side of the spell guns: a button for each slot, and the presses that wait to be served.
class SpellGunButtonsManager : public Component {
 public:
  void Describe(Archive& archive) override;
  void OnInjected() override { _managerContainer->Value = this; }

  void InitButtons(const Ref<SpellGunComponent>& spellGunComponent);
  void SetProgress(int index, float current, float max);
  void Hide(bool needToHide, bool viewVfx);
  void ClearButtons();
  void LockButtonIcons(const SpellGunComponent& spellGunComponent, bool locked);
  /// Marks the slot that fires next, in place of the one marked before.
  void ShowWeaponTypeBig(const Ref<SpellGunUsing>& spellGunUsing, const Ref<SpellGunUsing>& prevSpellGunUsing);
  void HideWeaponTypeBig(const Ref<SpellGunUsing>& slot);
  void PlayVfxSequence(const SpellGunUsing& slot);
  void SetTutorialVfxActive(int index, bool active);
  void SetTutorialVfxActive(bool active);
  /// Whether a press of that button was waiting. It waits no longer.
  bool TakePress(int index) { return std::exchange(ActiveButtons.at(index), false); }
  const std::vector<Ref<SpellGunButton>>& SpellGunButtons() const { return _spellGunButtons; }

  std::array<bool, 3> ActiveButtons{};

 private:
  std::vector<Ref<SpellGunButton>> _spellGunButtons;
  Inject<SpellGunButtonsHolder> _managerContainer;
  Inject<LocalDataBase> _localDataBase;
  Inject<AbilitiesActivationConfig> _abilitiesActivationConfig;
  InjectOptional<HPBarsManager> _hpBarsManager;
};

}  // namespace torvane
