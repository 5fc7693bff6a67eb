/*
 * Passes the camera's settings, presets and close-up framings to an archive field by field, and
 * picks the framing for a kind of neutral character. The config assets delegate to the `Describe`
 * of the records they hold, so a new field must join its own type's list to pass through.
 */
#include "game/presentation/camera/camera_settings_config.h"

#include "engine/base/find_by.h"

namespace torvane {

void CameraSettings::Describe(Archive& archive) {
  TORVANE_FIELDS(archive, range, angle, fov, maxBordersHeight, CameraStartOffset, CameraEndOffset, EdgeExtrude,
                 HorizontalMovementCurve, playerDamageShake, DoorOpenShake);
}

TORVANE_TYPE(CameraSettingsConfig);

void CameraSettingsConfig::Describe(Archive& archive) { TORVANE_FIELDS(archive, Settings); }

TORVANE_TYPE(NpcCameraConfig);

void NpcCameraConfig::Describe(Archive& archive) { TORVANE_FIELDS(archive, _npcList, _default); }

// A kind without an entry gets `_default`. The reference points into this asset, so a caller must
// not keep it past the asset or a change to its list.
const NpcCameraData& NpcCameraConfig::GetCameraView(NeutralNpcEnum key) const {
  const NpcCameraPair* pair = FindBy(_npcList, &NpcCameraPair::Key, key);
  return pair ? pair->Value : _default;
}

TORVANE_TYPE(CameraPreset);

void CameraPreset::Describe(Archive& archive) { TORVANE_FIELDS(archive, Range, Angle, FOV, Border1, Border2); }

TORVANE_TYPE(CameraPresetsContainer);

void CameraPresetsContainer::Describe(Archive& archive) { TORVANE_FIELDS(archive, CameraPresets); }

}  // namespace torvane
