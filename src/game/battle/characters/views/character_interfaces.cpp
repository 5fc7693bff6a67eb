/*
 * Reads the offsets of shots, and works a view's animator through GetAnimator, which may give
 * null.
 */
#include "game/battle/characters/views/character_interfaces.h"

#include "engine/animation/animator.h"
#include "engine/serial/archive.h"

namespace torvane {

void ShootingOffsets::Describe(Archive& archive) {
  TORVANE_FIELDS(archive, SpawnYOffset, UseVerticalOffset, VerticalOffset);
}

std::span<const AnimatorParameter> IAnimator::GetParameters() const {
  const Ref<Animator> animator = GetAnimator();
  if (!animator) return {};
  return animator->Parameters();
}

void IAnimator::FireTrigger(std::string_view trigger) const {
  const Ref<Animator> animator = GetAnimator();
  if (!animator) return;
  // The reset has to come first: after SetTrigger it would wipe the new trigger as well.
  animator->ResetAllTriggers();
  animator->SetTrigger(trigger);
}

}  // namespace torvane
