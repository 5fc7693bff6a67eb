#pragma once

#include "game/battle/ai/movement/base_movement_state.h"

namespace engine {
class Material;
class Renderer;
}  // namespace engine

namespace torvane {

/// Hops along the path to the target.
class HaoticMovementState : public BaseMovementState {
 public:
  Vector3 SelectTarget() override;

 protected:
  static constexpr float MovementDistance = 6;

  /// One hop along the way there.
  Vector3 HopTowards(Vector3 position);

 private:
  NavMeshPath _path;
};

/// Hops at a random angle to the target.
class HaoticLiteMovementState : public HaoticMovementState {
 public:
  Vector3 SelectTarget() override;

 private:
  void OnInit() override;
  Vector3 GetPointWithRotation(Vector3 ownerPos, Vector3 enemyPos) const;
  Vector3 GetTargetPositionFromNavMesh(Vector3 ownerPos, Vector3 enemyPos);

  /// The widest turn of a hop, in degrees, unless the monster's parameter sets it.
  static constexpr int RotationAngle = 140;
  static constexpr char RotationParamAngle[] = "HaoticRotationAngle";

  bool _containsObstaclesOnLevel = false;
};

/// Zigzags from wall to wall, see-through and not to be aimed at.
class NinjaHaoticMovementState : public HaoticMovementState {
 public:
  void Start() override;
  void Stop() override;
  Vector3 SelectTarget() override;

 private:
  /// A renderer's own materials, and the see-through ones that it wears while it cannot be aimed at.
  struct MaterialsPair {
    Ref<Renderer> Owner;
    std::vector<Shared<Material>> Original;
    std::vector<Shared<Material>> Invisible;
  };

  static std::vector<Shared<Material>> CreateInvisibleMaterial(const Renderer& renderer);
  void TriggerMonsterTargetable(bool isTargetable) const;

  /// The zigzag's legs: their length, and their angle to the line to the target in degrees.
  static constexpr float kScatterDistanceMin = 6;
  static constexpr float kScatterDistanceMax = 30;
  static constexpr float kScatterAngleMin = 70;
  static constexpr float kScatterAngleMax = 120;

  std::vector<MaterialsPair> _rendererMaterials;
};

/// Wanders to and fro past the place where it began.
class GuardHaoticMovementState : public BaseMovementState {
 public:
  void Start() override;
  Vector3 SelectTarget() override;

 protected:
  virtual Vector3 GetRootPosition() const { return _rootPosition; }
  virtual float GetGuardRadius() const { return kGuardRadius; }

 private:
  static constexpr float kGuardRadius = 6;

  Vector3 _rootPosition;
};

/// An ally that wanders about the hero.
class AllyGuardHaoticMovementState : public GuardHaoticMovementState {
 private:
  void OnInit() override;
  Vector3 GetRootPosition() const override { return HasHero() ? HeroPosition() : Position(); }
  float GetGuardRadius() const override { return _guardRadius; }

  float _guardRadius = 0;
};

/// A shooter that flees a near target, closes in on a far one, and wanders in between.
class StayAwayMovementState : public GuardHaoticMovementState {
 public:
  Vector3 SelectTarget() override;

 private:
  void OnInit() override;
  Vector3 GetRunAwayDirectionInFreeSpace(Vector3 runAwayDirection);
  /// The sum of the ways, ahead, aslant and aside, that are open for `CloseWallRange`.
  Vector3 GetAddVectorOnForwardLeftRightRaycasts(Vector3 monsterPosition, Vector3 awayForward);

  /// Nearer than this, it flees.
  static constexpr float RunAwayDistance = 10;
  /// How far ahead a wall closes a way out.
  static constexpr float CloseWallRange = 1.5f;

  float _shellRange = 0;
  /// Refilled at each flight, so that it allocates nothing.
  std::vector<std::pair<Vector3, Vector3>> _awayRaycastOffsets = [] {
    std::vector<std::pair<Vector3, Vector3>> offsets;
    offsets.reserve(8);
    return offsets;
  }();
  /// Never started: it only selects.
  const Shared<HaoticMovementState> _movementStateOnUnavailableForShotDistance = New<HaoticMovementState>();
};

}  // namespace torvane
