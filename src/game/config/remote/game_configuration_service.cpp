/*
 * Hands the two switches, both false by default, to the archive.
 */
#include "game/config/remote/game_configuration_service.h"

namespace torvane {

TORVANE_TYPE(GameConfigurationSettings);

void GameConfigurationSettings::Describe(Archive& archive) { TORVANE_FIELDS(archive, _isEnabled, _isAbTestsEnabled); }

}  // namespace torvane
