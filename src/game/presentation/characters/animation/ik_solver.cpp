/*
 * Solves each limb as a triangle of root, middle and tip, once a frame. The law of cosines gives
 * the angle at the middle joint, then the root is swung until the tip lies towards the goal. The
 * overall weight scales both the position and the rotation weight, and starts at 0.
 */
#include "game/presentation/characters/animation/ik_solver.h"

#include "engine/scene/transform.h"
#include "engine/serial/archive.h"

namespace torvane {

namespace {

constexpr float kSqrEpsilon = 1e-8f;
constexpr float kLeastWeight = 0.01f;

}  // namespace

void IkSolver::IkPair::Describe(Archive& archive) { TORVANE_FIELDS(archive, Root, Mid, Tip, Target); }

TORVANE_TYPE(IkSolver);

void IkSolver::Describe(Archive& archive) {
  Component::Describe(archive);
  TORVANE_FIELDS(archive, _ikPairs, _posWeight, _rotWeight, _ikWeight);
}

void IkSolver::LateUpdate() {
  if (_ikWeight < kLeastWeight) return;
  for (const IkPair& pair : _ikPairs) SolveTwoBoneIK(pair, _ikWeight * _posWeight, _ikWeight * _rotWeight);
}

void IkSolver::SolveTwoBoneIK(const IkPair& pair, float posWeight, float rotWeight) {
  const Vector3 root = pair.Root->Position();
  const Vector3 tip = pair.Tip->Position();
  // Taken before the joints turn, because turning them carries the tip along.
  const Quaternion tipRotation = Quaternion::Lerp(pair.Tip->Rotation(), pair.Target->Rotation(), rotWeight);
  const Vector3 upper = pair.Mid->Position() - root;
  const Vector3 lower = tip - pair.Mid->Position();
  const Vector3 toGoal = Vector3::Lerp(tip, pair.Target->Position(), posWeight) - root;

  const float oldAngle = TriangleAngle((tip - root).Magnitude(), upper.Magnitude(), lower.Magnitude());
  const float newAngle = TriangleAngle(toGoal.Magnitude(), upper.Magnitude(), lower.Magnitude());
  Vector3 axis = Vector3::Cross(upper, lower);
  // A straight limb has no bending plane of its own, so the goal's direction supplies one.
  if (axis.SqrMagnitude() < kSqrEpsilon) axis = Vector3::Cross(toGoal, lower);
  if (axis.SqrMagnitude() < kSqrEpsilon) axis = Vector3::Up;

  pair.Mid->SetRotation(pair.Mid->Rotation() *
                        Quaternion::AngleAxis((oldAngle - newAngle) * Rad2Deg, axis.Normalized()));
  // Must follow the middle joint's turn, since it reads the tip's new position.
  pair.Root->SetRotation(Quaternion::FromToRotation(pair.Tip->Position() - root, toGoal) * pair.Root->Rotation());
  pair.Tip->SetRotation(tipRotation);
}

float IkSolver::TriangleAngle(float aLen, float aLen1, float aLen2) {
  // Sides of 1 and 1 with a goal 3 away give -3.5, clamped to -1: a straight limb. Neither
  // adjacent side may be 0.
  return std::acos(Clamp((aLen1 * aLen1 + aLen2 * aLen2 - aLen * aLen) / (2 * aLen1 * aLen2), -1, 1));
}

}  // namespace torvane
