/*
 * Clones the loaded activation settings once and passes that one clone to the cheat object, the
 * container and the screen entry, so all three read the same values and changes to its fields stay
 * out of the loaded asset.
 */
#include "game/effects/spells/spell_activation_installer.h"

#include "engine/assets/assets.h"
#include "engine/inject/container.h"
#include "game/core/vantoric_cheat.h"
#include "game/effects/spells/abilities_activation_config.h"
#include "game/effects/spells/spell_gun_buttons_manager.h"
#include "game/ui/screens/catalogue/screens_names.h"

namespace torvane {

void InstallSpellActivation(Container& container) {
  const Shared<AbilitiesActivationConfig> config =
      Clone(Assets::Load<AbilitiesActivationConfig>("config/abilities_activation"));
  VantoricCheat::Get()->SetAbilitesActivationConfiguration(config);
  container.BindInstance(config);
  container.Bind<SpellGunButtonsHolder>();
  *ScreensNames::AbilityActivationConfig = config;
}

}  // namespace torvane
