// The hints of the tutorial rooms, each over the part of the HUD that it is about.

#include "content/gallery/gallery.h"
#include "content/gallery/screen_samples.h"
#include "game/data/local_data_base.h"
#include "game/effects/spells/abilities_activation_config.h"
#include "game/effects/spells/spell_gun_buttons_manager.h"
#include "game/effects/spells/spell_gun_component.h"
#include "game/inventory/inventory_manager.h"
#include "game/tutorial/overlay/tutorial_dark_screen.h"
#include "game/ui/screens/catalogue/screens_names.h"

namespace torvane {
namespace {

namespace names = ScreensNames;

void ShowHint(ScreenManager& screens, int room) {
  Gallery::Wait(0.5f);
  screens.ShowScreen(names::TutorialDarkScreen, New<TutorialDarkScreenInSessionData>(room));
  Gallery::Wait(1.2f);
}

/// The HUD with the spell guns that a new player wears, ready to fire by hand.
void ShowSpellButtons(ScreenManager& screens, Container& services) {
  services.Resolve<AbilitiesActivationConfig>()->AutoActivation = false;
  services.Resolve<LocalDataBase>()->GameProgressionState = ProgressionState::InProgress;
  screens.ShowScreen(names::UsualHud);
  Gallery::Wait(0.3f);
  const Ref<InventoryManager> inventory = services.Resolve<InventoryManager>();
  std::vector<Shared<SerializableItem>> guns;
  for (const char* type : {"WeaponFast", "WeaponHeavy", "WeaponMagic"})
    guns.push_back(inventory->GetWornItemByType(type));
  screens.GetLoadedScreen(names::UsualHud)
      ->GetComponentInChildren<SpellGunButtonsManager>()
      ->InitButtons(New<SpellGunComponent>(guns));
}

TORVANE_SCREEN_SAMPLE("TutorialStick", [](ScreenManager& screens, Container& services) {
  // As for a new player, whose spells cast themselves: his stick rests in the middle, under the hand and beside the
  // words. The spell gun's hint, drawn before this one, leaves them cast by hand, which rests it in a corner.
  services.Resolve<AbilitiesActivationConfig>()->DetermineAutoactivation();
  screens.ShowScreen(names::Joystick);
  ShowHint(screens, 0);
});
TORVANE_SCREEN_SAMPLE("TutorialSpellGun", [](ScreenManager& screens, Container& services) {
  ShowSpellButtons(screens, services);
  ShowHint(screens, 1);
});
TORVANE_SCREEN_SAMPLE("TutorialAngel", [](ScreenManager& screens, Container&) { ShowHint(screens, 3); });

}  // namespace
}  // namespace torvane
