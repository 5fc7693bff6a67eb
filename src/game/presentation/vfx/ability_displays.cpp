/*
 * Runs three separate ability displays: a ring of spheres that turns around its host, a row of
 * sprites coloured by a count, and a particle aura driven by a stack count. The ring hangs from a
 * root object of its own, so the host's position, active state and end are passed on to it by
 * hand. It turns only while the controller is registered with the scheduler, from injection until
 * OnDestroy.
 */
#include "game/presentation/vfx/ability_displays.h"

#include "engine/base/checked.h"
#include "engine/particles/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/serial/archive.h"
#include "game/core/ecs/base_game_object_controller.h"
#include "game/core/ecs/base_scheduler.h"
#include "game/core/ecs/entity.h"
#include "game/data/local_data_base.h"
#include "game/run/encounters/player_hider.h"

namespace torvane {

TORVANE_TYPE(SpheresVFXController);

void SpheresVFXController::OnInjected() { _scheduler->AddUpdatable(Ref<IUpdate>(this)); }

void SpheresVFXController::InitWithSpheres(const Ref<Transform>& first, const Ref<Transform>& second, float speed,
                                           float radius, float offsetY) {
  if (!_root) CreateRoot();
  first->SetParent(_root->GetTransform());
  second->SetParent(_root->GetTransform());
  _spheres.push_back(first);
  // The middle is taken once `first` is at the back, which puts partners half a ring apart. From
  // empty, a and b give [b, a]; c and d then give [b, d, a, c], where a is two places from b, and
  // c two from d.
  _spheres.insert(_spheres.begin() + Count(_spheres) / 2, second);
  _radius = radius;
  _speed = speed;
  _offsetY = offsetY;
  // The whole ring is laid out again: a new pair narrows the gaps, and its radius and height now
  // hold for the earlier spheres too.
  RecalculatePositions();
}

void SpheresVFXController::CreateRoot() {
  _root = SceneObject::Create("SpheresRoot");
  _root->SetActive(GetSceneObject()->ActiveSelf());
  const Ref<Entity> player = _localDataBase->PlayerEntity;
  if (!player || !player->GameObjectController) return;
  if (const auto hider = player->GameObjectController->GetComponent<PlayerHider>())
    hider->RuntimeGeneratedObjects.push_back(_root);
}

void SpheresVFXController::RecalculatePositions() const {
  for (int i = 0; i < Count(_spheres); ++i) {
    _spheres[i]->SetLocalPosition(Quaternion::Euler(0, 360.0f * i / Count(_spheres), 0) *
                                  Vector3{0, _offsetY, _radius});
  }
}

void SpheresVFXController::OnUpdate(float dt, float) {
  if (!_root) return;
  _root->GetTransform()->SetPosition(GetTransform()->Position());
  // At a speed of 3, a frame of 0.02 seconds turns the ring by 21.6 degrees.
  _root->GetTransform()->Rotate(Vector3::Up, _speed * dt * 360);
}

void SpheresVFXController::DespawnAllOnSwitchLevel() { Destroy(this); }

void SpheresVFXController::OnEnable() {
  if (_root) _root->SetActive(true);
}

void SpheresVFXController::OnDisable() {
  if (_root) _root->SetActive(false);
}

void SpheresVFXController::OnDestroy() {
  if (_scheduler) _scheduler->RemoveUpdatable(Ref<IUpdate>(this));
  if (!_root) return;
  // The ring stands in the scenery's scene, which outlives the room; the spheres are the pool's, and go back to it.
  for (const Ref<Transform>& sphere : _root->GetTransform()->Children()) sphere->SetParent(nullptr);
  Destroy(_root);
}

TORVANE_TYPE(VFXExplosiveGunReload);

void VFXExplosiveGunReload::Describe(Archive& archive) {
  Component::Describe(archive);
  TORVANE_FIELDS(archive, _spriteRenderers, _stackFullColor, _stackEmptyColor, _rechargeFullColor, _rechargeEmptyColor);
}

void VFXExplosiveGunReload::Paint(int count, Color first, Color rest) const {
  // With five sprites and a count of 2, sprites 0 and 1 take `first` and the other three `rest`; a
  // count past the row paints it all in `first`.
  for (int i = 0; i < Count(_spriteRenderers); ++i) _spriteRenderers[i]->color = i < count ? first : rest;
}

TORVANE_TYPE(AccumDamageVfxStack);

void AccumDamageVfxStack::Describe(Archive& archive) {
  Component::Describe(archive);
  TORVANE_FIELDS(archive, _Electricity_body, _Electricity_outer, _Glow, _maxStackForVisual);
}

void AccumDamageVfxStack::SetStack(int count) {
  // The old count starts at -1, so that a first call with 0 still gets through and switches the
  // emission off.
  if (std::exchange(_oldStack, count) == count) return;
  // This comes before SetPower, which may switch the outer crackle off again for a low count.
  Emit(count != 0);
  if (count != 0) SetPower(Clamp01(count / _maxStackForVisual));
}

void AccumDamageVfxStack::Emit(bool enable) {
  for (const auto& particles : {_Electricity_body, _Electricity_outer, _Glow})
    particles->settings.emissionEnabled = enable;
}

// With the default maximum of 5, one stack gives 0.2 and no outer crackle; three give 0.6, which
// lies 0.43 of the way from threshold to full, so about 6.9 sparks a second.
void AccumDamageVfxStack::SetPower(float amount) {
  constexpr float kOuterThreshold = 0.3f;
  // Sparks a second, from just past the threshold to a full aura. The outer crackle would flicker between 3 and 7 a
  // second at first and between 7 and 12 when full; an emitter here has one rate, so it takes the middle of each.
  constexpr float kOuterRateAtThreshold = 5;
  constexpr float kOuterRateWhenFull = 9.5f;
  ParticleSettings& outer = _Electricity_outer->settings;
  outer.emissionEnabled = amount > kOuterThreshold;
  if (outer.emissionEnabled)
    outer.rateOverTime = Lerp(kOuterRateAtThreshold, kOuterRateWhenFull, InverseLerp(kOuterThreshold, 1, amount));
}

}  // namespace torvane
