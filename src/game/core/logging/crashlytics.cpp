/*
 * Registers the settings asset and describes its switch to the archive, after the base asset's own
 * fields.
 */
#include "game/core/logging/crashlytics.h"

#include "engine/serial/archive.h"

namespace torvane {

TORVANE_TYPE(CrashlyticsSettings);

void CrashlyticsSettings::Describe(Archive& archive) {
  Asset::Describe(archive);
  TORVANE_FIELDS(archive, _isEnabled);
}

}  // namespace torvane
