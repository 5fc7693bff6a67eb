/*
 * Collects the effects that can show something on the HUD, from equipment, shooting and ability
 * set-up, and sends their icons to the strip. Three events lead to one check, which adds an icon
 * to the list and shows the screen again with the whole list.
 */
#include "game/ui/run/hud/ability_icons_view_system.h"

#include "game/battle/systems/shooting_system.h"
#include "game/effects/passives/player_passive_ability.h"
#include "game/effects/system/effect_system.h"
#include "game/effects/system/equip_set_manager_game.h"
#include "game/ui/run/hud/ability_icons.h"
#include "game/ui/screens/catalogue/screens_names.h"
#include "game/ui/screens/manager/screen_manager.h"

namespace torvane {

void AbilityIconsViewSystem::Start() {
  _equipSetManagerGame->OnAddEffect.Subscribe(this, &AbilityIconsViewSystem::CheckIconViewAbility);
  _shootingSystem->OnInitShootEffect.Subscribe(this, &AbilityIconsViewSystem::CheckIconViewAbility);
  _effectSystem->OnPreInitAbility.Subscribe(this, &AbilityIconsViewSystem::OnPreInitAbility);
}

void AbilityIconsViewSystem::Stop() {
  _equipSetManagerGame->OnAddEffect.UnsubscribeAll(this);
  _shootingSystem->OnInitShootEffect.UnsubscribeAll(this);
  _effectSystem->OnPreInitAbility.UnsubscribeAll(this);
  // The list holds the Shared handles, while the screen's data carries only Refs.
  _abilityIcons.clear();
}

// Unwraps a weapon's effect first and then an equipment set's, so a set inside a weapon wrapper is
// reached too. A wrapper with nothing inside is dropped.
void AbilityIconsViewSystem::OnPreInitAbility(Ref<BaseEffect> effect) {
  if (const auto wrapper = effect.As<WeaponAbilitieEffect>()) effect = wrapper->WeaponEffect;
  if (const auto wrapper = effect.As<EquipSetAbilitieEffect>()) effect = wrapper->CurrentEffect;
  if (effect) CheckIconViewAbility(effect);
}

void AbilityIconsViewSystem::CheckIconViewAbility(Ref<BaseEffect> effect) {
  const Shared<AbilityIcon> icon = AbilityIcon::For(effect);
  // An effect without an icon leaves the strip alone, which spares rebuilding every view.
  if (!icon) return;
  _abilityIcons.push_back(icon);
  _screenManager->ShowScreen(
      ScreensNames::AbilityIconsViewScreen,
      New<AbilityIconsViewScreenData>(std::vector<Ref<AbilityIcon>>(_abilityIcons.begin(), _abilityIcons.end())));
}

}  // namespace torvane
