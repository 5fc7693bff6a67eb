/*
 * Opens a crack along the ground segment by segment, raises a rock at its end, and closes it
 * again. CrackSpawner places a line and calls Open, which lays shut segments and starts the
 * Opening coroutine; that widens them through their blend shapes and may branch off side cracks,
 * which are controllers of the same kind. A side crack stays open until the main line's Closing
 * shuts it and destroys it.
 */
#include "game/presentation/vfx/crack_spawner.h"

#include "engine/animation/animator.h"
#include "engine/async/time.h"
#include "engine/async/waits.h"
#include "engine/base/checked.h"
#include "engine/base/random.h"
#include "engine/particles/particle_system.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/serial/archive.h"
#include "game/core/helpers/scene_helpers.h"

namespace torvane {

namespace {

constexpr float kFullyOpen = 100;
constexpr int kSideCrackAngle = 45;

}  // namespace

TORVANE_TYPE(Crack);

void Crack::Describe(Archive& archive) {
  Component::Describe(archive);
  TORVANE_FIELDS(archive, Length, BlendShapeCount, CornerPoints, _Crack);
  TORVANE_OPTIONAL_FIELDS(archive, _CrackMask);
}

float Crack::GetBlendShape(int index) const { return kFullyOpen - _Crack->GetBlendShapeWeight(index); }

// The mesh counts the other way: an opening of 0 is a weight of 100, and one of 30 a weight of 70.
// The mask, where there is one, follows the same weight.
void Crack::SetBlendShape(int index, float value) {
  _Crack->SetBlendShapeWeight(index, kFullyOpen - value);
  if (_CrackMask) _CrackMask->SetBlendShapeWeight(index, kFullyOpen - value);
}

TORVANE_TYPE(CrackControll);

void CrackControll::Describe(Archive& archive) {
  Component::Describe(archive);
  TORVANE_FIELDS(archive, _Container, _CrackPrefab, _OpenValue, _Speed, _Slam, _CloseTime, _skipCount, _SideCrackChance,
                 _SideCrackRange, _RockEmerge, _SmallPuffsPrefab);
}

void CrackControll::Open(float range, bool isSideCrack) {
  Helpers::DestroyAllChildren(_Container);
  _range = range;
  _opened = _closesEarly = false;
  StopAllCoroutines();
  StartCoroutine(Opening(isSideCrack));
}

void CrackControll::Close() {
  StopAllCoroutines();
  StartCoroutine(Closing());
}

void CrackControll::CloseEarly() {
  // An opening still under way draws its side cracks from the room's random numbers: it runs to its end, so that the
  // draws of what follows are those they would have been.
  if (std::exchange(_closesEarly, true)) return;
  if (_opened) Close();
}

Task<> CrackControll::Opening(bool isSideCrack) {
  _RockEmerge->GetSceneObject()->SetActive(false);
  if (!isSideCrack) _Slam->Play();
  _sideCracks.clear();
  const int range = RoundToInt(_range);
  LaySegments(range);

  // With a Length of 2 and three shapes a segment, a range of 4 lays segments at 0 and 2 and
  // leaves three steps: shapes 1 and 2 of the first, then shape 1 of the second, whose last shape
  // stays shut. Shape 0 is passed over, as SetStep opens it with the segment before.
  int stepsLeft = range - 1;
  for (int segment = 0; segment < Count(_cracks); ++segment) {
    for (int step = 1; step < _cracks[segment]->BlendShapeCount && stepsLeft > 0; ++step, --stepsLeft) {
      // Side cracks raise no puffs and branch no further, which keeps the branching one level
      // deep.
      if (!isSideCrack) {
        const Ref<Transform> corner = At(_cracks[segment]->CornerPoints, step);
        TrySideCrack(*corner);
        Instantiate(_SmallPuffsPrefab, corner->Position(), Quaternion::Euler(-90, 0, 0));
      }
      co_await OpenStep(segment, step);
    }
    // With a skip count of 3 the line rests a frame after segments 0, 3, 6 and so on; the first
    // test also keeps a zero out of the remainder.
    if (_skipCount > 0 && segment % _skipCount == 0) co_await NextFrame();
  }
  if (isSideCrack) co_return;
  _opened = true;
  if (!_closesEarly) {
    RaiseRock();
    co_await Delay(_CloseTime);
  }
  StartCoroutine(Closing());
}

Task<> CrackControll::OpenStep(int segment, int step) {
  // A step takes about 1 / _Speed seconds, or no time at all with a skip count. At a speed of 4
  // and frames of 0.1 seconds it shows 0, 40 and 80 percent, and the line after the loop sets the
  // full value.
  for (float opened = 0; _skipCount < 1 && opened < 1; opened += Time::DeltaTime() * _Speed) {
    SetStep(segment, step, _OpenValue * opened);
    co_await NextFrame();
  }
  SetStep(segment, step, _OpenValue);
}

void CrackControll::SetStep(int segment, int step, float amount) const {
  // An earlier opening's step may still be under way.
  if (segment >= Count(_cracks) || !_cracks[segment]) return;
  _cracks[segment]->SetBlendShape(step, amount);
  // The next segment's first shape gets the same opening, so that no jump shows at the seam.
  if (step == _cracks[segment]->BlendShapeCount - 1 && segment + 1 < Count(_cracks))
    _cracks[segment + 1]->SetBlendShape(0, amount);
}

Vector3 CrackControll::PointAt(float distance) const {
  const Transform& line = *GetTransform();
  return line.Position() + line.Forward() * distance * line.LocalScale().z;
}

void CrackControll::LaySegments(int range) {
  _cracks.clear();
  // The advance is at least 1, as a Length of 0 would never reach the range.
  for (int laid = 0; laid < range; laid += std::max(_CrackPrefab->Length, 1)) {
    const Ref<Crack> crack = Instantiate(_CrackPrefab, PointAt(laid), GetTransform()->Rotation(), _Container);
    // A weight of 0 means open, so a fresh segment has to be shut explicitly.
    for (int step = 0; step < crack->BlendShapeCount; ++step) crack->SetBlendShape(step, 0);
    _cracks.push_back(crack);
  }
}

void CrackControll::TrySideCrack(const Transform& corner) {
  if (Random::Value() <= _SideCrackChance) return;
  const Quaternion turn = Quaternion::Euler(0, Random::RangeInt(-kSideCrackAngle, kSideCrackAngle), 0);
  const Ref<CrackControll> side =
      Instantiate(Ref<CrackControll>(this), corner.Position(), turn * corner.Rotation(), _Container);
  // With an _OpenValue of 80, a side crack opens to between 40 and 80.
  side->_OpenValue = Random::RangeFloat(_OpenValue / 2, _OpenValue);
  side->Open(Random::RangeInt(_SideCrackRange.x, _SideCrackRange.y), true);
  _sideCracks.push_back(side);
}

void CrackControll::RaiseRock() const {
  _RockEmerge->GetSceneObject()->SetActive(true);
  _RockEmerge->GetTransform()->SetPositionAndRotation(PointAt(_range), GetTransform()->Rotation());
  _RockEmerge->SetTrigger("Appear");
}

Task<> CrackControll::Closing() {
  _RockEmerge->SetTrigger("Disappear");
  for (const Ref<CrackControll>& side : _sideCracks) side->Close();
  for (float closed = 0; closed < 1; closed += Time::DeltaTime()) {
    for (const Ref<Crack>& crack : _cracks) {
      // The factor works on what the last frame left, so the closing gathers pace: at frames of
      // 0.25 seconds, 80 goes to 80, 60, 30 and 7.5.
      for (int step = 0; step < crack->BlendShapeCount; ++step)
        crack->SetBlendShape(step, crack->GetBlendShape(step) * (1 - closed));
    }
    co_await NextFrame();
  }
  // The list is emptied as its segments are destroyed, and SetStep then finds nothing to touch.
  for (const Ref<Crack>& crack : std::exchange(_cracks, {})) Destroy(crack->GetSceneObject());
  for (const Ref<CrackControll>& side : std::exchange(_sideCracks, {})) Destroy(side->GetSceneObject());
}

TORVANE_TYPE(CrackSpawner);

void CrackSpawner::Describe(Archive& archive) {
  Component::Describe(archive);
  TORVANE_FIELDS(archive, _crack, _destroyTime);
  TORVANE_OPTIONAL_FIELDS(archive, _rootSpawnPos);
}

Ref<CrackControll> CrackSpawner::SpawnCrack(Vector3 offset) {
  const Ref<Transform> origin = _rootSpawnPos ? _rootSpawnPos : GetTransform();
  const Ref<CrackControll> line =
      Instantiate(_crack, origin->Position() + offset, Quaternion::LookRotation(origin->Forward()));
  line->Open(Distance, false);
  // The time runs from the spawning, whatever the crack is doing, so it has to cover the opening,
  // the wait and the closing.
  Destroy(line->GetSceneObject(), _destroyTime);
  return line;
}

}  // namespace torvane
