/*
 * Gives a pooled piece a fresh random tilt whenever it is enabled, blended from the rotation it
 * had when it awoke, so that tilts do not add up.
 */
#include "game/run/loot/loot_item.h"

#include "engine/base/random.h"
#include "engine/scene/scene_object.h"
#include "engine/serial/archive.h"

namespace torvane {

TORVANE_TYPE(LootItem);

void LootItem::Describe(Archive& archive) {
  Component::Describe(archive);
  TORVANE_FIELDS(archive, _randomRotationIntensity, _axis);
}

void LootItem::Awake() { _defaultRotation = GetTransform()->Rotation(); }

void LootItem::OnEnable() {
  // Pieces are reused, so an earlier call must not linger.
  IsGoToPlayer = false;
  const auto angle = [](float weight) { return Random::RangeFloat(-360, 360) * weight; };
  const Quaternion tilt = Quaternion::Euler(Vector3{angle(_axis.x), angle(_axis.y), angle(_axis.z)});
  GetTransform()->SetRotation(Quaternion::Lerp(
      _defaultRotation, tilt, Random::RangeFloat(_randomRotationIntensity.x, _randomRotationIntensity.y)));
}

}  // namespace torvane
