#pragma once

#include <array>

#include "engine/assets/asset.h"
#include "engine/base/maths.h"
#include "engine/base/ordered_map.h"
#include "engine/base/per_app.h"
#include "engine/scene/component.h"
#include "engine/serial/archive.h"
#include "engine/tween/tween.h"
#include "game/core/records/vector_curves.h"
#include "game/data/damage_type.h"
#include "game/prelude.h"

namespace engine {
class Material;
class Renderer;
}  // namespace engine

namespace torvane {

/// The flash of a hit, and the tints of poison and ice. Its tweens are made once, and replayed.
class VisualDamageColor : public Object {
 public:
  static constexpr float ColorDamageDuration = 0.5f;
  static constexpr float NormalDamageDuration = 0.2f;
  static constexpr char PoisonKey[] = "_PoisonBlend";
  static constexpr char FreezeKey[] = "_FreezeBlend";
  static constexpr char DamageKey[] = "_AdditionImpact";
  static constexpr std::array<const char*, 3> VisualDamageKeys = {PoisonKey, FreezeKey, DamageKey};

  void Init(const std::vector<Ref<Renderer>>& renderers);
  void ClearDamage();
  void ApplyNormalDamage() { _normalDamageTween.Restart(); }
  void SetActiveVisualDamage(DamageType damageType, bool active);
  /// It is made paused.
  Tween CreateLerpDamageTween(std::string_view shaderParam, bool from0To1, float lerpTime);

 private:
  std::vector<Shared<Material>> _materials;
  Tween _normalDamageTween;
  OrderedMap<DamageType, Tween> _colorDamageTweens;
};

/// A short reaction to a hit, which can be replayed.
class VisualDamageBase : public Object {
 public:
  virtual void StartTween() { _tween.Restart(); }
  virtual void Stop();
  virtual float GetTweenTime() const = 0;
  virtual void TweenUpdate(float lerpTime) = 0;

 protected:
  void InitTween();
  /// From 0 to 1 over the reaction's time, made paused and kept for replays.
  Tween CreateTween();

 private:
  Tween _tween;
};

/// The shapes that a squash may take.
class VisualDamageScaleConfig : public Asset {
 public:
  void Describe(Archive& archive) override;

  std::vector<VectorCurves> ScaleCurves;
};

/// The squash of a hit.
class VisualDamageScale : public VisualDamageBase {
 public:
  void Describe(Archive& archive) override;

  /// Takes the target's present scale as its rest.
  void Init(const Ref<Transform>& targetTransform);
  /// For effects that change a character's size. It shows with the next squash or stop.
  void SetMultiplyScale(float value) { _multiplyScale = value > 0 ? value : 1; }
  void StartTween() override;
  void Stop() override;
  float GetTweenTime() const override { return _damageScaleTime; }
  void TweenUpdate(float lerpTime) override;

  struct Switches {
    /// While off, no hit squashes.
    bool IsEnabled = true;
    /// Whether every kind of damage squashes, not only direct hits.
    bool EnabledOnAnyDamage = false;
  };
  static inline PerApp<Switches> Global;

 private:
  bool HasCurves() const { return _visualDamageScaleConfig && !_visualDamageScaleConfig->ScaleCurves.empty(); }

  float _damageScaleTime = 1;
  float _damageScaleMul = 1;
  Shared<VisualDamageScaleConfig> _visualDamageScaleConfig;
  Ref<Transform> _targetDamageTransform;
  Vector3 _defaultScale = Vector3::One;
  float _multiplyScale = 1;
  int _lastUsedIndexCurve = 0;
};

/// How an enemy shows that it was hit.
class VisualDamage : public Component {
 public:
  void Describe(Archive& archive) override;

  void Init(const std::vector<Ref<Renderer>>& renderers, const Ref<Transform>& scaleTarget);
  void ClearDamage();
  Ref<VisualDamageColor> GetVisualDamageColor() const { return _visualDamageColor; }
  Ref<VisualDamageScale> GetVisualDamageScale() const { return _visualDamageScale; }

  /// How the particles of a status are fitted to this enemy: their spread, and their size.
  std::optional<float> ElementalEffectScale;
  std::optional<float> ElementalEffectPsStartSizeMul;

 private:
  const Shared<VisualDamageColor> _visualDamageColor = New<VisualDamageColor>();
  const Shared<VisualDamageScale> _visualDamageScale = New<VisualDamageScale>();
};

}  // namespace torvane
