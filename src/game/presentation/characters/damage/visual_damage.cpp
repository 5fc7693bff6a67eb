/*
 * Shows hits in two ways: colour tweens write shader values to the materials, and a scale tween
 * squashes the target along a random curve. Init must come first, since it collects the materials,
 * records the rest scale and makes the paused tweens. Each hit then replays them, and ClearDamage
 * returns the tints and the scale to rest.
 */
#include "game/presentation/characters/damage/visual_damage.h"

#include "engine/assets/assets.h"
#include "engine/base/checked.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/scene/transform.h"
#include "engine/tween/tweens.h"
#include "game/presentation/characters/rendering/renderer_materials.h"

namespace torvane {

void VisualDamageColor::Init(const std::vector<Ref<Renderer>>& renderers) {
  _materials = MaterialsOf(renderers);
  _colorDamageTweens.insert_or_assign(DamageType::poison, CreateLerpDamageTween(PoisonKey, true, ColorDamageDuration));
  _colorDamageTweens.insert_or_assign(DamageType::ice, CreateLerpDamageTween(FreezeKey, true, ColorDamageDuration));
  // The flash runs from 1 to 0, so it is strongest at the moment of the hit.
  _normalDamageTween = CreateLerpDamageTween(DamageKey, false, NormalDamageDuration);
}

Tween VisualDamageColor::CreateLerpDamageTween(std::string_view shaderParam, bool from0To1, float lerpTime) {
  const auto show = [this, property = ShaderProperty(shaderParam)](float value) {
    for (const Shared<Material>& material : _materials) material->SetFloat(property, value);
  };
  return Tweens::Value(this, from0To1 ? 0.0f : 1.0f, from0To1 ? 1.0f : 0.0f, lerpTime, show).SetAutoKill(false).Pause();
}

void VisualDamageColor::SetActiveVisualDamage(DamageType damageType, bool active) {
  if (damageType == DamageType::normalDamage) return ApplyNormalDamage();
  const Tween* tint = TryGet(_colorDamageTweens, damageType);
  // Leaves alone a tint that already moves the right way, so repeated poison doesn't restart its
  // rise. One moving the other way is turned round.
  if (!tint || (tint->IsPlaying() && tint->IsBackwards() != active)) return;
  if (active) {
    tint->Restart();
  } else {
    tint->PlayBackwards();
  }
}

void VisualDamageColor::ClearDamage() {
  // Paused first, as a running tint would write over the zeros.
  for (const auto& [type, tint] : _colorDamageTweens) tint.Pause();
  for (const Shared<Material>& material : _materials) {
    for (const char* key : VisualDamageKeys) material->SetFloat(key, 0);
  }
}

void VisualDamageBase::InitTween() {
  _tween.Kill();
  _tween = CreateTween();
}

Tween VisualDamageBase::CreateTween() {
  return Tweens::Value(this, 0.0f, 1.0f, GetTweenTime(), [this](float t) { TweenUpdate(t); })
      .SetEase(Ease::Linear)
      .SetAutoKill(false)
      .Pause();
}

void VisualDamageBase::Stop() {
  _tween.Pause();
  // Applies the end of the reaction, wherever the tween had got to.
  TweenUpdate(1);
}

TORVANE_TYPE(VisualDamageScaleConfig);

void VisualDamageScaleConfig::Describe(Archive& archive) { TORVANE_FIELDS(archive, ScaleCurves); }

TORVANE_TYPE(VisualDamageScale);

void VisualDamageScale::Describe(Archive& archive) { TORVANE_FIELDS(archive, _damageScaleTime, _damageScaleMul); }

void VisualDamageScale::Init(const Ref<Transform>& targetTransform) {
  _visualDamageScaleConfig = Assets::TryLoad<VisualDamageScaleConfig>("config/presentation/VisualDamageScaleConfig");
  // Without the config HasCurves is false, so squashes are skipped and the rest still works.
  if (!_visualDamageScaleConfig)
    LogError("Can't find config for Visual Damage Scale with name: VisualDamageScaleConfig");
  if (targetTransform) {
    _targetDamageTransform = targetTransform;
    // Don't call Init during a squash, or the squashed size becomes the rest.
    _defaultScale = targetTransform->LocalScale();
  }
  // The duration is read here, so a later change to it needs another Init.
  InitTween();
}

void VisualDamageScale::StartTween() {
  if (!Global->IsEnabled || !HasCurves()) return;
  // Chosen before the restart, because TweenUpdate reads this index.
  _lastUsedIndexCurve = Random::RangeInt(0, Count(_visualDamageScaleConfig->ScaleCurves));
  VisualDamageBase::StartTween();
}

void VisualDamageScale::Stop() {
  VisualDamageBase::Stop();
  // A curve need not end at 1, so the rest scale is written outright.
  if (_targetDamageTransform) _targetDamageTransform->SetLocalScale(_defaultScale * _multiplyScale);
}

void VisualDamageScale::TweenUpdate(float lerpTime) {
  if (!HasCurves() || !_targetDamageTransform) return;
  // A curve value of 0.6 at strength 0.5 gives 0.8; with a rest scale of 2 and a multiplier of 1.5
  // the result is 2.4.
  const Vector3 squash = Vector3::Lerp(
      Vector3::One, _visualDamageScaleConfig->ScaleCurves[_lastUsedIndexCurve].Evaluate(lerpTime), _damageScaleMul);
  _targetDamageTransform->SetLocalScale(Vector3::Scale(squash, _defaultScale) * _multiplyScale);
}

TORVANE_TYPE(VisualDamage);

void VisualDamage::Describe(Archive& archive) {
  Component::Describe(archive);
  // The scale's fields share the component's own archive record.
  _visualDamageScale->Describe(archive);
  TORVANE_FIELDS(archive, ElementalEffectScale, ElementalEffectPsStartSizeMul);
}

void VisualDamage::Init(const std::vector<Ref<Renderer>>& renderers, const Ref<Transform>& scaleTarget) {
  _visualDamageColor->Init(renderers);
  _visualDamageScale->Init(scaleTarget);
}

void VisualDamage::ClearDamage() {
  _visualDamageColor->ClearDamage();
  _visualDamageScale->Stop();
}

}  // namespace torvane
