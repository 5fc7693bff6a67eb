#pragma once

#include <functional>
#include <optional>
#include <type_traits>

#include "engine/base/maths.h"
#include "engine/tween/tween.h"

namespace engine {

class Transform;

/// Makes tweens; see docs/engine/tween.md. The first argument is the owner: the tween dies with it, so its functions
/// may capture it. A value is a float, int, vector, quaternion or colour, and the last update gives exactly `end`.
class Tweens {
 public:
  /// An empty sequence, to be filled with `Append`, `Join` and `Insert`.
  static Tween Sequence(Ref<Object> owner);

  /// `Tweens::Value(this, 0.f, 1.f, 0.5f, [this](float t) { ... })`.
  template <class T, class Setter>
  static Tween Value(Ref<Object> owner, T start, std::type_identity_t<T> end, float duration, Setter set) {
    return Custom(std::move(owner), duration, nullptr, [=](float t) mutable { set(Mix(start, end, t)); });
  }

  /// From whatever `get()` gives when the tween first plays.
  template <class Getter, class Setter, class T = std::remove_cvref_t<std::invoke_result_t<Getter>>>
  static Tween To(Ref<Object> owner, Getter get, Setter set, std::type_identity_t<T> end, float duration) {
    auto start = std::make_shared<T>();
    return Custom(
        std::move(owner), duration, [=]() mutable { *start = get(); },
        [=](float t) mutable { set(Mix(*start, end, t)); });
  }

  /// A field of an object: `Tweens::Field(this, &CameraBorders::_height, 12.f, 3)`.
  template <class Target, class Class, class T>
  static Tween Field(const Target& target, T Class::* field, std::type_identity_t<T> end, float duration) {
    const Ref<Class> object = target;
    return To(object, [=] { return (*object).*field; }, [=](T value) { (*object).*field = value; }, end, duration);
  }

  /// Calls back once after a delay.
  static Tween DelayedCall(Ref<Object> owner, float seconds, Action<> callback);

  static Tween Move(Ref<Transform> transform, Vector3 end, float duration);
  static Tween LocalMove(Ref<Transform> transform, Vector3 end, float duration);
  static Tween LocalMoveY(Ref<Transform> transform, float end, float duration);
  static Tween Scale(Ref<Transform> transform, Vector3 end, float duration);
  static Tween Scale(Ref<Transform> transform, float end, float duration);
  /// Rotations take the shortest way.
  static Tween Rotate(Ref<Transform> transform, Quaternion end, float duration);
  static Tween LocalRotate(Ref<Transform> transform, Quaternion end, float duration);
  static Tween LocalRotate(Ref<Transform> transform, Vector3 eulerAngles, float duration);
  /// Springs out by `punch` and swings back to where it began. `vibrato` is in swings a second; `elasticity`, from 0
  /// to 1, is how far it swings to the other side.
  static Tween PunchScale(Ref<Transform> transform, Vector3 punch, float duration, int vibrato = 10,
                          float elasticity = 1);

  /// Every tween of one owner.
  static void Kill(Ref<Object> owner, bool complete = false);
  static bool IsTweening(Ref<Object> owner);
  /// Whether this frame's tween update has run: a tween launched after it, in a late update, makes its first move in
  /// the next frame, so the frame drawn now shows it at its start.
  static bool HaveMovedThisFrame();

  /// What all the others are made of: `begin` (optional) runs once, then `show` gets the eased progress.
  static Tween Custom(Ref<Object> owner, float duration, std::function<void()> begin, std::function<void(float)> show);

 private:
  template <class T>
  static T Mix(const T& start, const T& end, float t) {
    if (t == 1) return end;
    if constexpr (std::is_same_v<T, Quaternion>) {
      return Quaternion::SlerpUnclamped(start, end, t);
    } else if constexpr (std::is_integral_v<T>) {
      return start + static_cast<T>(Round(static_cast<double>(end - start) * t));
    } else {
      return start + (end - start) * t;
    }
  }
};

}  // namespace engine
