#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/maths.h"
#include "engine/base/ordered_map.h"
#include "game/core/helpers/min_max_float.h"
#include "game/effects/shells/bullet_data.h"

namespace engine {
class Collider;
}  // namespace engine

namespace torvane {

class BaseGameObjectController;
class ShellView;

/// The state of one flying shell. A kind of shell that needs more derives its own.
///
/// A crowded room moves two thousand of them a step, so what each step reads and writes of one (its speed, range,
/// direction and the head of its bullet) starts a cache line of its own, after the fields that only its firing and
/// its hits need.
class ShellElement : public Object {
 public:
  bool CanBounce() const { return BulletData.BouncingCount > 0 && BulletData.BouncingAndRicochetCount > 0; }

  /// Where the caster stood when it was fired, at the shell's height.
  Vector3 ShellOwnerPosition;
  Vector3 StartPosition;
  /// The distance that it may still fly.
  alignas(64) float ShellRangeCounter = 0;
  float ShellSpeed = 0;
  Vector3 MoveDirection;
  torvane::BulletData BulletData;
  float MaxShellRange = 0;
  Ref<BaseGameObjectController> Owner;
  std::string ShellViewName;
};

/// What the shells of one volley have in common.
class ShellConfigParams : public Object {
 public:
  int ShellQuantity = 0;
  std::string ShellName;
  float ShellDegrees = 0;
  float ShellSpeed = 0;
  float ShellRange = 0;
  float MaxShellRange = 100;
  /// Each shell's range differs by a draw from this.
  std::optional<MinMaxFloat> RangeOffset;
};

/// The shells of one volley. Each is new until its first step, then flies, and is queued a step before it is removed.
class ShellStorageImpl {
 public:
  using Table = OrderedMap<Ref<ShellView>, Shared<ShellElement>>;

  struct Contact {
    Ref<Collider> other;
    Ref<ShellView> shellView;
  };

  /// In the order of firing. Shells may be added and removed while it is walked.
  const Table& Shells() const { return _shells; }
  /// The element of a shell that is neither queued nor removed, or null.
  ShellElement* FindLive(const Ref<ShellView>& shellView) const;
  bool IsShellExist(const Ref<ShellView>& shellView) const { return FindLive(shellView) != nullptr; }
  bool IsShellCheckedOnCreate(const Ref<ShellView>& shellView) const;

  void AddShell(const Ref<ShellView>& shellView, Shared<ShellElement> shellElement);
  /// Postpones the contact of a shell that is still new, and answers whether it was.
  bool IsStartHit(const Ref<ShellView>& shellView, const Ref<Collider>& other);
  /// Takes out the postponed contacts whose shells are new no longer, latest first.
  std::vector<Contact> TakeDueHits();
  void AddToRemoveShell(const Ref<ShellView>& shellView) { ToDelete.push_back(shellView); }
  void RemoveShell(const Ref<ShellView>& shellView) { _shells.erase(shellView); }

  std::vector<Ref<ShellView>> ToDelete;
  std::vector<Ref<ShellView>> NewShells;
  std::vector<Contact> PostponedHitSomeone;

 private:
  Table _shells;
};

}  // namespace torvane
