/*
 * Builds tweens of a transform's position, rotation and scale from a pair of functions, one that
 * reads the value and one that writes it, which go to `Tweens::To`. A punch has no end value to
 * move to, so it plays a curve of swings around the resting scale through `Tweens::Custom`.
 */
#include <cmath>

#include "engine/base/animation_curve.h"
#include "engine/scene/transform.h"
#include "engine/tween/tweens.h"

namespace engine {
namespace {

// `T` is deduced from the getter, the setter and `end` alike, so all three must agree on it
// exactly. The functions copy the handle, since they outlive this call.
template <class T>
Tween Property(Ref<Transform> transform, T (Transform::*get)() const, void (Transform::*set)(T), T end,
               float duration) {
  return Tweens::To(
      transform, [=] { return ((*transform).*get)(); }, [=](T value) { ((*transform).*set)(value); }, end, duration);
}

}  // namespace

Tween Tweens::Move(Ref<Transform> transform, Vector3 end, float duration) {
  return Property(transform, &Transform::Position, &Transform::SetPosition, end, duration);
}

Tween Tweens::LocalMove(Ref<Transform> transform, Vector3 end, float duration) {
  return Property(transform, &Transform::LocalPosition, &Transform::SetLocalPosition, end, duration);
}

Tween Tweens::LocalMoveY(Ref<Transform> transform, float end, float duration) {
  // Reads x and z afresh at each step, so that something else may move them meanwhile.
  const auto set = [=](float y) { transform->SetLocalPosition(transform->LocalPosition().WithY(y)); };
  return Tweens::To(transform, [=] { return transform->LocalPosition().y; }, set, end, duration);
}

Tween Tweens::Scale(Ref<Transform> transform, Vector3 end, float duration) {
  return Property(transform, &Transform::LocalScale, &Transform::SetLocalScale, end, duration);
}

Tween Tweens::Scale(Ref<Transform> transform, float end, float duration) {
  return Scale(transform, Vector3::One * end, duration);
}

Tween Tweens::Rotate(Ref<Transform> transform, Quaternion end, float duration) {
  return Property(transform, &Transform::Rotation, &Transform::SetRotation, end, duration);
}

Tween Tweens::LocalRotate(Ref<Transform> transform, Quaternion end, float duration) {
  return Property(transform, &Transform::LocalRotation, &Transform::SetLocalRotation, end, duration);
}

Tween Tweens::LocalRotate(Ref<Transform> transform, Vector3 eulerAngles, float duration) {
  return LocalRotate(transform, Quaternion::Euler(eulerAngles), duration);
}

Tween Tweens::PunchScale(Ref<Transform> transform, Vector3 punch, float duration, int vibrato, float elasticity) {
  // Out and back at the least.
  constexpr int kFewestSwings = 2;
  // `vibrato` counts swings per second: 10 over half a second makes 5.
  const int swings = std::max(ToInt(vibrato * duration), kFewestSwings);
  std::vector<Vector2> peaks = {{0, 0}};
  for (int i = 1; i < swings; ++i) {
    const float strength = 1 - static_cast<float>(i - 1) / swings;
    // Swings alternate and fade: 5 of them at full elasticity peak at 1, -0.8, 0.6 and -0.4. With
    // an elasticity of 0, the backward peaks stay at rest.
    peaks.emplace_back(static_cast<float>(i) / swings, i % 2 == 1 ? strength : -strength * Clamp01(elasticity));
  }
  peaks.emplace_back(1, 0);

  // Shared, because one function stores the scale here and the other adds the swing to it.
  auto rest = std::make_shared<Vector3>();
  const auto show = [=, swing = AnimationCurve::Smooth(peaks)](float t) {
    // The end sets the stored scale itself, so that no rounding from the curve remains.
    transform->SetLocalScale(t == 1 ? *rest : *rest + punch * swing.Evaluate(t));
  };
  // The curve already holds the timing of the swings, which another ease would distort.
  return Tweens::Custom(transform, duration, [=] { *rest = transform->LocalScale(); }, show).SetEase(Ease::Linear);
}

}  // namespace engine
