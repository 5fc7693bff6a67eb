#pragma once

#include "engine/async/task.h"
#include "engine/base/maths.h"
#include "engine/serial/archive.h"
#include "engine/tween/tween.h"
#include "game/core/helpers/scene_helpers.h"
#include "game/core/records/serializable_pair.h"
#include "game/data/run_enums.h"
#include "game/modes/dungeon/dungeon_level_type.h"
#include "game/prelude.h"

namespace engine {
class Animator;
class ParticleSystem;
}  // namespace engine

namespace torvane {

class BaseGameObjectController;
class IGameEnvironmentLinks;

/// The doors by which a room is left.
class IEnvironmentGate {
 public:
  virtual ~IEnvironmentGate() = default;
  virtual void SetActive(bool isActive) = 0;
  virtual void InitWithAwake() = 0;
  /// Closes them.
  virtual void Reset() = 0;
  virtual void OpenDoors(float openTime, Action<> onOpenDoor) = 0;
};

/// What a gate means to the navigation mesh.
class IEnvironmentGateNavMesh {
 public:
  virtual ~IEnvironmentGateNavMesh() = default;
  /// These are switched on only while the mesh is built.
  virtual std::vector<Ref<SceneObject>> GetLadders() const = 0;
  virtual std::vector<Ref<SceneObject>> GetNavmeshObstacles() const = 0;
  virtual void DisableDoorsObstaclesWithDelay() = 0;
};

/// A sign or a light at a gate.
class IEnvironmentLevelVisual {
 public:
  virtual ~IEnvironmentLevelVisual() = default;
  virtual void SetActive(bool isActive) = 0;
  virtual void Reset() = 0;
};

/// A sign that tells what kind of room lies behind a door.
class IGateTypeActivationVisual {
 public:
  virtual ~IGateTypeActivationVisual() = default;
  virtual void ActivateLevelTypeObjects() = 0;
};

/// A gate that opens by an animation.
class AnimatorEnvironmentGate : public Object, public IEnvironmentGate {
 public:
  void Describe(Archive& archive) override;

  void SetActive(bool isActive) override;
  void InitWithAwake() override {}
  void Reset() override;
  void OpenDoors(float openTime, Action<> onOpenDoor) override;

 private:
  Ref<Animator> _animatorDoor;
  Tween _showShineTween;
};

/// Two doors that swing open, once until they are reset.
class TweenAnimatedEnvironmentGate : public Object, public IEnvironmentGate {
 public:
  void Describe(Archive& archive) override;

  void SetActive(bool isActive) override;
  void InitWithAwake() override { SaveDefaultDoorsRotation(); }
  void Reset() override;
  void OpenDoors(float openTime, Action<> onOpenDoor) override;

  void KillActiveTweens();
  void SaveDefaultDoorsRotation();
  void ResetDoorsToDefaultRotation();

 private:
  Tween Swing(const Ref<Transform>& door, float angle, float openTime) const;

  Ref<SceneObject> _leftDoor;
  Ref<SceneObject> _rightDoor;
  int _doorOpeningAngle = 120;
  bool _rotateLocalDoor = false;
  Tween _showShineTween;
  std::vector<Tween> _openDoorTweens;
  Quaternion _leftDoorRotation;
  Quaternion _rightDoorRotation;
};

/// One of a dungeon room's exits.
struct DungeonGateData {
  void Describe(Archive& archive);

  Shared<IEnvironmentGate> Gate;
  std::vector<Shared<IEnvironmentLevelVisual>> GateVisual;
  Ref<BaseGameObjectController> GateEntityController;
};

/// Several exits that open together. Their signs appear when the last is open.
class DungeonMultiGate : public Object, public IEnvironmentGate {
 public:
  void Describe(Archive& archive) override;

  void SetActive(bool isActive) override;
  void InitWithAwake() override;
  void Reset() override;
  void OpenDoors(float openTime, Action<> onOpenDoor) override;

  const std::vector<DungeonGateData>& DungeonGates() const { return _dungeonGates; }
  std::vector<Ref<IEnvironmentGate>> GetGates() const;

 private:
  void ShowRoomKinds() const;

  std::vector<DungeonGateData> _dungeonGates;
};

/// Blocks one doorway until shortly after its doors open.
class EnvironmentGateNavMesh : public Object, public IEnvironmentGateNavMesh {
 public:
  void Describe(Archive& archive) override;

  std::vector<Ref<SceneObject>> GetLadders() const override { return {_gateLadder}; }
  std::vector<Ref<SceneObject>> GetNavmeshObstacles() const override { return _doorObstacles; }
  void DisableDoorsObstaclesWithDelay() override { DisableObstacles().Forget(); }

 private:
  Task<> DisableObstacles();

  Ref<SceneObject> _gateLadder;
  std::vector<Ref<SceneObject>> _doorObstacles;
  float _disableDoorObstaclesDelay = 0;
};

/// The doorways of a room with several.
class EnvironmentMultiGateNavMesh : public Object, public IEnvironmentGateNavMesh {
 public:
  void Describe(Archive& archive) override;

  std::vector<Ref<SceneObject>> GetLadders() const override { return Gather(&IEnvironmentGateNavMesh::GetLadders); }
  std::vector<Ref<SceneObject>> GetNavmeshObstacles() const override {
    return Gather(&IEnvironmentGateNavMesh::GetNavmeshObstacles);
  }
  void DisableDoorsObstaclesWithDelay() override;

 private:
  std::vector<Ref<SceneObject>> Gather(std::vector<Ref<SceneObject>> (IEnvironmentGateNavMesh::*get)() const) const;

  std::vector<Shared<IEnvironmentGateNavMesh>> _otherGates;
};

/// The light in an open gate.
class EnvironmentGateShine : public Object, public IEnvironmentLevelVisual {
 public:
  void Describe(Archive& archive) override;

  void SetActive(bool isActive) override;
  void Reset() override { SetActive(false); }
  void ActivateShine(bool isBoss);
  /// Where the arrows of its chevrons rise, in world space, lit or not: from half a chevron nearer than the shine on
  /// the ground, on into the doorway for as far as they show there. None for a shine without chevrons.
  std::optional<Bounds> ArrowsBounds() const;

 private:
  /// The particle system of the chevrons, sought the first time it is asked for, and again only once it has gone or
  /// left the shine, or, while none was found, once any object's components have changed: a shine's bar and band ask
  /// in every frame.
  Ref<ParticleSystem> Arrows() const;

  Ref<SceneObject> _shine;
  Ref<SceneObject> _shineBoss;
  mutable Ref<ParticleSystem> _arrows;
  /// `SceneObject::ComponentsChanges` as the arrows were last sought.
  mutable std::optional<uint64_t> _arrowsSoughtAt;
};

/// Where the arrows rise from the room's gate, by the first of its shines that has them; none outside a room.
std::optional<Bounds> GateArrowsBounds(const Ref<IGameEnvironmentLinks>& scenery);

/// Warns of a boss in the next room.
class EnvironmentGateSkull : public Object, public IEnvironmentLevelVisual {
 public:
  void Describe(Archive& archive) override;

  void SetActive(bool isActive) override;
  void Reset() override { SetActive(false); }

 private:
  Ref<SceneObject> _gateSkull;
};

/// Where the portal mode puts its portal.
class PortalVfxOffsetPositionVisual : public Object, public IEnvironmentLevelVisual {
 public:
  void Describe(Archive& archive) override;

  void SetActive(bool) override {}
  void Reset() override {}

  Vector3 Offset;
};

/// A door's signs, one set for each kind of room.
template <class T>
class GateBaseTypeVisual : public Object, public IEnvironmentLevelVisual, public IGateTypeActivationVisual {
 public:
  void Describe(Archive& archive) override { TORVANE_FIELDS(archive, _levelObjects, _levelType); }

  void SetActive(bool isActive) override {
    for (const auto& signs : _levelObjects) Helpers::SetActive(signs.Value, isActive);
  }

  void Reset() override { SetActive(false); }
  void SetLevelType(T levelType) { _levelType = levelType; }

  void ActivateLevelTypeObjects() override {
    for (const auto& signs : _levelObjects) {
      if (signs.Key == _levelType) Helpers::SetActive(signs.Value, true);
    }
  }

 private:
  std::vector<SerializablePair<T, std::vector<Ref<SceneObject>>>> _levelObjects;
  T _levelType{};
};

class RoomGateTypeVisual : public GateBaseTypeVisual<LevelType> {};
class DungeonGateTypeVisual : public GateBaseTypeVisual<DungeonLevelType> {};

}  // namespace torvane
