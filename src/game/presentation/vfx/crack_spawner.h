#pragma once

#include "engine/base/maths.h"
#include "engine/scene/component.h"
#include "game/prelude.h"

namespace engine {
class Animator;
class ParticleSystem;
class SkinnedMeshRenderer;
}  // namespace engine

namespace torvane {

/// One segment of a crack, which opens step by step through its blend shapes.
class Crack : public Component {
 public:
  void Describe(Archive& archive) override;

  /// From 0, closed, to 100.
  float GetBlendShape(int index) const;
  void SetBlendShape(int index, float value);

  int Length = 1;
  int BlendShapeCount = 0;
  /// One for each step: where its dust and side cracks start.
  std::vector<Ref<Transform>> CornerPoints;

 private:
  Ref<SkinnedMeshRenderer> _Crack;
  Ref<SkinnedMeshRenderer> _CrackMask;
};

/// A line of segments that tears open, branches, throws up a rock at its end, and closes again.
class CrackControll : public Component {
 public:
  void Describe(Archive& archive) override;

  void Open(float range, bool isSideCrack);
  void Close();
  /// Closes at once, or as soon as it has opened: what struck it has fallen, and it would gape on after him.
  void CloseEarly();

 private:
  Task<> Opening(bool isSideCrack);
  Task<> OpenStep(int segment, int step);
  Task<> Closing();
  void LaySegments(int range);
  void SetStep(int segment, int step, float amount) const;
  void TrySideCrack(const Transform& corner);
  void RaiseRock() const;
  Vector3 PointAt(float distance) const;

  Ref<Transform> _Container;
  Ref<Crack> _CrackPrefab;
  float _OpenValue = 100;
  float _Speed = 1;
  Ref<ParticleSystem> _Slam;
  float _CloseTime = 1;
  /// Above 0, steps open at once, so many segments a frame.
  int _skipCount = 0;
  /// The chance of a step having no side crack.
  float _SideCrackChance = 1;
  Vector2Int _SideCrackRange;
  Ref<Animator> _RockEmerge;
  Ref<ParticleSystem> _SmallPuffsPrefab;
  std::vector<Ref<Crack>> _cracks;
  std::vector<Ref<CrackControll>> _sideCracks;
  float _range = 0;
  bool _opened = false;
  bool _closesEarly = false;
};

/// Runs a crack along the floor from an attack's effect.
class CrackSpawner : public Component {
 public:
  void Describe(Archive& archive) override;

  /// The crack line, which goes by itself.
  Ref<CrackControll> SpawnCrack(Vector3 offset = {});

  float Distance = 0;

 private:
  Ref<CrackControll> _crack;
  float _destroyTime = 10;
  Ref<Transform> _rootSpawnPos;
};

}  // namespace torvane
