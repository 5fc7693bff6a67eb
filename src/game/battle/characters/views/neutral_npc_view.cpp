/*
 * Shows a neutral character coming and going, and switches the mark that belongs to it. Init must
 * supply the scheduler before TriggerAnimation, which sets the animator's flag, notes the time and
 * registers the view for updates. OnUpdate takes the view off the scheduler once an arrival has
 * run its full length.
 */
#include "game/battle/characters/views/neutral_npc_view.h"

#include "engine/animation/animator.h"
#include "engine/async/time.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/serial/archive.h"
#include "game/core/ecs/base_scheduler.h"
#include "game/presentation/characters/rendering/blob_shadow.h"

namespace torvane {

TORVANE_TYPE(LevelView);
TORVANE_TYPE(NeutralNpcTypeComponent);
TORVANE_TYPE(NeutralNpcView);

void NeutralNpcView::Describe(Archive& archive) {
  BaseGameObjectController::Describe(archive);
  TORVANE_OPTIONAL_FIELDS(archive, _animator, _blobShadowInfo, _questionVfx, _appearanceAnimationDuration);
  // The key is written out because its capitals differ from those of the member's name.
  archive.Field("_NPCIdleAnimName", _npcIdleAnimName);
}

void NeutralNpcView::Awake() {
  if (_blobShadowInfo) _blobShadowInfo->InstantiateBlobShadow(_animator ? _animator->GetTransform() : GetTransform());
}

void NeutralNpcView::OnEnable() {
  if (_animator) _animator->SetEnabled(true);
  SetActiveQuestionVfx(true);
}

void NeutralNpcView::TriggerAnimation(bool isShowing) {
  _isShowing = isShowing;
  _appearanceStartTime = Time::RealtimeSinceStartup();
  if (_animator) _animator->SetBool(_npcIdleAnimName, isShowing);
  _scheduler->AddUpdatable(Ref<IUpdate>(this));
}

void NeutralNpcView::OnUpdate(float, float) {
  // Measured on the real clock, not by the time passed in: with the default of 2, an arrival begun
  // at 10.0 is complete from 12.0 on.
  const bool appeared = Time::RealtimeSinceStartup() - _appearanceStartTime >= _appearanceAnimationDuration;
  if (appeared && _isShowing) _scheduler->RemoveUpdatable(Ref<IUpdate>(this));
}

// Switches the drawing alone; the objects of the mark stay active.
void NeutralNpcView::SetActiveQuestionVfx(bool value) {
  if (!_questionVfx) return;
  // The mark may have parts of its own, such as the circle on the ground in which the character answers.
  for (const Ref<Renderer>& part : _questionVfx->GetComponentsInChildren<Renderer>(true)) part->visible = value;
}

void NeutralNpcTypeComponent::Describe(Archive& archive) {
  Component::Describe(archive);
  TORVANE_FIELDS(archive, NeutralNpcType);
}

}  // namespace torvane
