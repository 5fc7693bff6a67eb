/*
 * Detects steps from the height of each foot and leaves prints, dust and a sound. For each active
 * foot, StepsView first sets the current effects, then asks whether the foot has stepped, and only
 * then spawns. Each foot builds its particle systems on first use and keeps them by name, so
 * setting the effects every frame is cheap.
 */
#include "game/presentation/characters/steps/steps_view.h"

#include "engine/animation/animator.h"
#include "engine/async/time.h"
#include "engine/base/checked.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/serial/archive.h"
#include "game/presentation/characters/steps/steps_config.h"
#include "game/presentation/sound/i_sound_manager.h"
#include "game/presentation/sound/sounds_variables.h"
#include "game/presentation/vfx/string_prefab_pair_container.h"

namespace torvane {

TORVANE_TYPE(FootView);

void FootView::Describe(Archive& archive) {
  Component::Describe(archive);
  TORVANE_FIELDS(archive, _isMirrored);
}

void FootView::OnEnable() {
  const auto animator = GetComponentInParent<Animator>();
  // Heights are measured in the space of the animated model, or of the topmost transform if there
  // is no animator.
  _parentTransform = animator ? animator->GetTransform() : GetTransform()->Root();
  ResetLowestPoint();
}

float FootView::Height() const { return _parentTransform->InverseTransformPoint(GetTransform()->Position()).y; }

// Starts no lower than 0, so a foot that begins below the model's origin does not pull the
// threshold under it.
void FootView::ResetLowestPoint() { _lowestPoint = std::max(Height(), 0.0f); }

Ref<ParticleSystem> FootView::CopyOf(Copies& copies, const std::string& name, const Ref<SceneObject>& prefab) {
  // A known name may map to null, when it had no prefab or no particle system; that is remembered
  // too and not tried again.
  if (const Ref<ParticleSystem>* known = TryGet(copies, name)) return *known;
  Ref<ParticleSystem> particles;
  if (prefab)
    particles = Instantiate(prefab, GetTransform()->Position(), _parentTransform->Rotation(), GetTransform())
                    ->GetComponentInChildren<ParticleSystem>();
  copies.Add(name, particles);
  return particles;
}

void FootView::SetCurrentSteps(const StepInfo* current) {
  _currentSteps = current ? CopyOf(_stepsParticleEffects, current->Name, current->Prefab) : nullptr;
  if (current) _stepLifeTime = current->StepLifeTime;
}

void FootView::SetCurrentCloud(const StringPrefabPair* currentCloud) {
  _currentCloud = currentCloud ? CopyOf(_cloudParticleEffects, currentCloud->Name, currentCloud->Prefab) : nullptr;
}

// A step is the moment a foot rises through the threshold, not when it lands. If the lowest point
// were 0.02 and the offset 0.05, going from 0.06 to 0.09 would cross 0.07 and count. Call it once
// a frame, as each call takes a frame's time off the cooldown.
bool FootView::IsStepped() {
  _coolDown -= Time::DeltaTime();
  const float height = Height();
  const float threshold = _lowestPoint + FootStepOffset;
  const bool lifted = _prevPos < threshold && height > threshold && _coolDown <= 0;
  if (lifted) _coolDown = kCoolDown;
  // Lowered after the test, so a new lowest point affects the threshold from the next call.
  if (height > 0 && height < _lowestPoint) _lowestPoint = height;
  // Stored during the cooldown as well, so a crossing in that time is dropped, not reported late.
  _prevPos = height;
  return lifted;
}

void FootView::Spawn() {
  constexpr int kCloudParticles = 10;
  if (_currentCloud) _currentCloud->Emit(kCloudParticles);
  // Dust does not depend on prints: with no kind of print set, the cloud is still emitted.
  if (!_currentSteps) return;
  EmitParams print;
  print.position = GetTransform()->Position();
  // Set per print, because kinds that differ in lifetime are emitted through the same call.
  print.startLifetime = _stepLifeTime;
  print.rotation = _parentTransform->EulerAngles().y + 180;
  // The print is of one foot: the other foot leaves its mirror image, which points the same way.
  print.mirrored = _isMirrored;
  _currentSteps->Emit(print, 1);
}

TORVANE_TYPE(StepsView);

void StepsView::Describe(Archive& archive) {
  Component::Describe(archive);
  TORVANE_FIELDS(archive, _feet);
}

void StepsView::SetCurrentEffects(const StepInfo* current, const StringPrefabPair* currentCloud) {
  for (const Ref<FootView>& foot : _feet) {
    if (!foot) return;
    if (!foot->IsActiveAndEnabled()) continue;
    // Set before the test, so a step in this frame already leaves the new kind.
    foot->SetCurrentSteps(current);
    foot->SetCurrentCloud(currentCloud);
    if (!foot->IsStepped()) continue;
    foot->Spawn();
    if (_soundManager) _soundManager->OneShotSound(SoundsVariables::FootStep);
  }
}

void StepsView::FollowFeet() {
  for (const Ref<FootView>& foot : _feet) {
    if (!foot) return;
    // The result is dropped, but the call keeps the foot's last height, lowest point and cooldown
    // up to date.
    if (foot->IsActiveAndEnabled()) foot->IsStepped();
  }
}

}  // namespace torvane
