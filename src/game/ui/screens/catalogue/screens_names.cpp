/*
 * Picks the HUD's screen name: the usual one without a config or automatic activation, otherwise
 * HudAuto2 for type 2 and HudAuto for the rest.
 */
#include "game/ui/screens/catalogue/screens_names.h"

#include "game/effects/spells/abilities_activation_config.h"

namespace torvane::ScreensNames {

std::string GameHud() {
  constexpr int kSecondAutoLayout = 2;
  const Ref<AbilitiesActivationConfig>& config = *AbilityActivationConfig;
  if (!config || !config->AutoActivation) return UsualHud;
  return config->ActivationType == kSecondAutoLayout ? HudAuto2 : HudAuto;
}

}  // namespace torvane::ScreensNames
