/*
 * Ties the HUD's buttons to the hero's weapon slots by index: button i shows slot i, and a press
 * on it sets flag i in ActiveButtons. The flag waits there until TakePress reads and clears it, so
 * a press is served once. InitButtons has to run before the presses mean anything, since it drops
 * old flags and connects the buttons. Progress, locks and the big type mark are pushed in by
 * callers, and the mark is also passed to the HP bars when there are some.
 */
#include "game/effects/spells/spell_gun_buttons_manager.h"

#include "engine/scene/scene_object.h"
#include "engine/serial/archive.h"
#include "game/data/levels/level_model_db.h"
#include "game/data/local_data_base.h"
#include "game/effects/spells/abilities_activation_config.h"
#include "game/effects/spells/spell_gun_button.h"
#include "game/effects/spells/spell_gun_component.h"
#include "game/ui/run/bars/hp_bars_manager.h"

namespace torvane {

/// A part of the HUD that belongs to only one of the two ways of casting.
class AutoactivationComponentDisabler : public Component {
 public:
  void Describe(Archive& archive) override { TORVANE_FIELDS(archive, _disableWhenAutoactivationEnabled); }
  void OnInjected() override {
    // With the flag true the object is off under automatic casting and on under manual casting.
    // With the flag false it is the reverse.
    GetSceneObject()->SetActive(_config->AutoActivation != _disableWhenAutoactivationEnabled);
  }

 private:
  bool _disableWhenAutoactivationEnabled = true;
  Inject<AbilitiesActivationConfig> _config;
};

TORVANE_TYPE(AutoactivationComponentDisabler);
TORVANE_TYPE(SpellGunButtonsManager);

void SpellGunButtonsManager::Describe(Archive& archive) { TORVANE_FIELDS(archive, _spellGunButtons); }

void SpellGunButtonsManager::InitButtons(const Ref<SpellGunComponent>& spellGunComponent) {
  // Drops presses left from before, which would otherwise fire a spell in the new room.
  ActiveButtons = {};
  const LevelModelDB& level = *_localDataBase->LevelModel();
  for (int i = 0; i < std::ssize(_spellGunButtons); ++i) {
    SpellGunButton& button = *_spellGunButtons[i];
    // Each button needs a slot of the same index, or at() throws. Slots beyond the last button are
    // not shown.
    const SpellGunUsing& slot = *spellGunComponent->SpellGunUsings.at(i);
    button.SetSpellGunItem(slot, _abilitiesActivationConfig->AutoActivation);
    if (!slot.SpellGunItem) continue;
    // The same button can be set up again for a later room, so the old handler goes first and one
    // press does not call several.
    button.onUse.UnsubscribeAll(this);
    button.onUse.Subscribe(this, [this, i] { ActiveButtons.at(i) = true; });
    button.ViewVFX = level.IsBattleRoom();
    button.SetLock(false);
    // A cooldown may be carried over from the room before, so the button starts part filled, for
    // example with 2 seconds left of 5.
    button.SetProgress(slot.RemainingCooldown(), spellGunComponent->GetRealTimeAfterAttackMax(slot));
  }
  const bool isTutorial = _localDataBase->GameModeStates == GameModeState::Tutorial;
  // Only the tutorial's level 0 hides the buttons. Elsewhere they are shown, and the effect that
  // goes with it plays outside the tutorial only.
  Hide(isTutorial && level.CurrentLevelIndex == 0, !isTutorial);
  // Comes after the loop, because it overwrites the progress set there.
  if (_localDataBase->GameProgressionState == ProgressionState::New) ClearButtons();
}

void SpellGunButtonsManager::SetProgress(int index, float current, float max) {
  _spellGunButtons.at(index)->SetProgress(current, max);
}

void SpellGunButtonsManager::Hide(bool needToHide, bool viewVfx) {
  for (const Ref<SpellGunButton>& button : _spellGunButtons) {
    // Skips a button that is already in the wanted state, so the effect plays only on a real
    // change.
    if (button->GetSceneObject()->ActiveSelf() != needToHide) continue;
    button->GetSceneObject()->SetActive(!needToHide);
    if (viewVfx) button->ActivateVfx();
  }
}

void SpellGunButtonsManager::ClearButtons() {
  // Nothing left of a length of 1 means ready, and keeps the maximum above zero.
  for (const Ref<SpellGunButton>& button : _spellGunButtons) button->SetProgress(0, 1);
  ActiveButtons = {};
}

void SpellGunButtonsManager::LockButtonIcons(const SpellGunComponent& spellGunComponent, bool locked) {
  for (size_t i = 0; i < _spellGunButtons.size(); ++i) {
    if (spellGunComponent.SpellGunUsings.at(i)->SpellGunItem) _spellGunButtons[i]->SetLock(locked);
  }
}

void SpellGunButtonsManager::ShowWeaponTypeBig(const Ref<SpellGunUsing>& spellGunUsing,
                                               const Ref<SpellGunUsing>& prevSpellGunUsing) {
  // The old mark has to go first: hiding it sets the player's indicator to null, which would wipe
  // the new one if done afterwards.
  if (prevSpellGunUsing != spellGunUsing) HideWeaponTypeBig(prevSpellGunUsing);
  SpellGunButton& button = *_spellGunButtons.at(spellGunUsing->WeaponIndex);
  if (button.TypeIndicator->IsActive) return;
  button.ShowWeaponTypeBig(true);
  if (_hpBarsManager) _hpBarsManager->SetPlayerAbilityIndicator(_localDataBase->PlayerEntity, button.TypeIndicator);
}

void SpellGunButtonsManager::HideWeaponTypeBig(const Ref<SpellGunUsing>& slot) {
  // Null is normal here, as there may be no slot marked before.
  if (!slot) return;
  SpellGunButton& button = *_spellGunButtons.at(slot->WeaponIndex);
  if (!button.TypeIndicator->IsActive) return;
  button.ShowWeaponTypeBig(false);
  if (_hpBarsManager) _hpBarsManager->SetPlayerAbilityIndicator(_localDataBase->PlayerEntity, nullptr);
}

void SpellGunButtonsManager::PlayVfxSequence(const SpellGunUsing& slot) {
  _spellGunButtons.at(slot.WeaponIndex)->PlayVfxSequence();
}

void SpellGunButtonsManager::SetTutorialVfxActive(int index, bool active) {
  _spellGunButtons.at(index)->SetTutorialVfxActive(active);
}

void SpellGunButtonsManager::SetTutorialVfxActive(bool active) {
  for (const Ref<SpellGunButton>& button : _spellGunButtons) button->SetTutorialVfxActive(active);
}

}  // namespace torvane
