/*
 * Chooses destinations for monsters that do not simply run at their target: hops along or aslant
 * the path, zigzags, strolls about a root point, and a shooter's keeping of its distance.
 * BaseMovementState does the walking and calls SelectTarget; no update period is set here, so each
 * leg runs until arrival. The ninja also changes its materials and whether it can be aimed at, so
 * each of its Starts needs a Stop to undo that.
 */
#include "game/battle/ai/movement/erratic_movement_states.h"

#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/shader.h"
#include "game/battle/characters/views/enemy_view.h"
#include "game/battle/pools/game_pool.h"
#include "game/battle/pools/vfx_pool.h"
#include "game/battle/room/levels/level_info_data.h"
#include "game/core/helpers/math_helpers.h"
#include "game/core/helpers/random_helpers.h"
#include "game/data/levels/level_model_db.h"
#include "game/data/local_data_base.h"
#include "game/effects/helpers/effects_helper.h"
#include "game/presentation/characters/damage/visual_damage.h"
#include "game/presentation/vfx/vfx_names.h"

namespace torvane {

namespace Names = CharacteristicsNames;

Vector3 HaoticMovementState::SelectTarget() {
  return HasHero() ? SnapToNavMesh(HopTowards(TargetPosition())) : Position();
}

Vector3 HaoticMovementState::HopTowards(Vector3 position) {
  return GameAiMath::CalculatePathToTarget(Agent(), _path, position, MovementDistance);
}

void HaoticLiteMovementState::OnInit() {
  HaoticMovementState::OnInit();
  const Ref<LevelInfoData> level = _links->LocalDataBase->LevelModel()->CurrentLevelData;
  // Looked up once for the whole state; a missing level counts as one without obstacles.
  _containsObstaclesOnLevel = level && !level->ObstacleElements.empty();
}

Vector3 HaoticLiteMovementState::SelectTarget() {
  // On an open floor the hop is a straight line, with no path to search and no snapping to the
  // mesh.
  return _containsObstaclesOnLevel ? GetTargetPositionFromNavMesh(Position(), TargetPosition())
                                   : GetPointWithRotation(Position(), TargetPosition());
}

Vector3 HaoticLiteMovementState::GetPointWithRotation(Vector3 ownerPos, Vector3 enemyPos) const {
  // The parameter is the whole fan, so half of it lies on each side: 140 allows up to 70 degrees
  // either way.
  const int half = _parametersDataCollection->IntOr(RotationParamAngle, RotationAngle) / 2;
  const float angle = static_cast<float>(Helpers::RandomRangeBetweenInt(half, -half));
  return ownerPos + Turned((enemyPos - ownerPos).Normalized(), angle) * MovementDistance;
}

Vector3 HaoticLiteMovementState::GetTargetPositionFromNavMesh(Vector3 ownerPos, Vector3 enemyPos) {
  // The point is swung about the end of a first hop, starting from the heading back to the
  // monster, and a second hop then follows the path to it. If the first hop ends 6 straight ahead,
  // a turn of 70 degrees puts the point about 3.9 ahead and 5.6 aside.
  return SnapToNavMesh(HopTowards(GetPointWithRotation(HopTowards(enemyPos), ownerPos)));
}

void NinjaHaoticMovementState::Start() {
  HaoticMovementState::Start();
  const Ref<EnemyView> view = GetEnemyView();
  // Filled on the first start, while the renderers still wear their own materials. Later starts
  // reuse the pairs and make no new copies.
  if (view && _rendererMaterials.empty()) {
    for (const Ref<Renderer>& renderer : view->AllRenderers()) {
      _rendererMaterials.push_back({renderer, renderer->SharedMaterials(), CreateInvisibleMaterial(*renderer)});
    }
  }
  // Has to follow the filling of the pairs, because it puts the see-through copies on. Without a
  // view it still changes whether the monster can be aimed at.
  TriggerMonsterTargetable(false);
  if (!view) return;
  _links->GamePool->VFXPool->SpawnAndDestroy(VfxNames::NinjaTrail, NinjaTrailTime(),
                                             view->GetSkinnedMeshRenderer()->GetBounds().center);
}

void NinjaHaoticMovementState::Stop() {
  HaoticMovementState::Stop();
  TriggerMonsterTargetable(true);
}

Vector3 NinjaHaoticMovementState::SelectTarget() {
  if (!HasHero()) return Position();
  return SnapToNavMesh(GameAiMath::SelectZigzagPosition(*_context->TargetBaseController->GetTransform(), Body(),
                                                        kScatterDistanceMin, kScatterDistanceMax, kScatterAngleMin,
                                                        kScatterAngleMax, _context->NavAgent));
}

std::vector<Shared<Material>> NinjaHaoticMovementState::CreateInvisibleMaterial(const Renderer& renderer) {
  constexpr float kOpacity = 0.33f;
  std::vector<Shared<Material>> copies;
  for (const Shared<Material>& source : renderer.SharedMaterials()) {
    // The copies keep the order of the sources, so each lands in its own slot. The reference is to
    // the material and not to the vector's element, so it stays valid as the vector grows.
    Material& copy = *copies.emplace_back(source->Copy());
    Color color = source->MainColor();
    // The alpha is replaced, not scaled: a material at 0.5 ends at 0.33 just like an opaque one.
    color.a = kOpacity;
    copy.shader = Shader::Get(ShaderKind::Fade);
    copy.SetMainColor(color);
  }
  return copies;
}

void NinjaHaoticMovementState::TriggerMonsterTargetable(bool isTargetable) const {
  SetTargetable(isTargetable);
  const Ref<EnemyView> view = GetEnemyView();
  if (!view) return;
  if (view->GetVisualDamage()) view->GetVisualDamage()->ClearDamage();
  for (const MaterialsPair& pair : _rendererMaterials)
    pair.Owner->SetMaterials(isTargetable ? pair.Original : pair.Invisible);
}

void GuardHaoticMovementState::Start() {
  // Must come before the base Start, which already selects the first destination and reads the
  // root for it.
  _rootPosition = Position();
  BaseMovementState::Start();
}

Vector3 GuardHaoticMovementState::SelectTarget() {
  constexpr float kAtRoot = 1;
  constexpr int kHalfArc = 90;
  if (!HasHero()) return Position();

  // Across the root; from the root itself, the way it faces.
  const Vector3 root = GetRootPosition();
  const float facing = Vector3::Distance(Position(), root) < kAtRoot ? Body().Forward().z : 0;
  // With the root at z 0, a monster at z -5 heads north and one at z 5 heads south, so successive
  // strolls pass the root.
  const bool north = facing != 0 ? facing > 0 : Position().z < root.z;
  const float angle = static_cast<float>(Helpers::RandomRangeBetweenInt(-kHalfArc, kHalfArc));
  // The inner half of the radius is left out, so that a stroll is not too short: a radius of 6
  // gives 3 to 6 from the root, before snapping.
  const float distance = Helpers::RandomRangeBetweenFloat(GetGuardRadius() / 2, GetGuardRadius());
  return SnapToNavMesh(root + Turned(north ? Vector3::Forward : Vector3::Back, angle) * distance);
}

void AllyGuardHaoticMovementState::OnInit() {
  GuardHaoticMovementState::OnInit();
  _guardRadius = CalculateGuardRadius();
}

void StayAwayMovementState::OnInit() {
  GuardHaoticMovementState::OnInit();
  // This helper is never started, but its SelectTarget uses the links and the context, so it needs
  // them here.
  _movementStateOnUnavailableForShotDistance->Init(_links, _context, _context->GetCharacteristicsComponent(),
                                                   Condition);
  // At least the fleeing distance, so the two ranges cannot overlap. A range of 14 leaves 10 to 14
  // for wandering; a range of 7 is raised to 10 and leaves no such band.
  _shellRange = std::max(Parameters().FloatOr(Names::ShellRange), RunAwayDistance);
}

Vector3 StayAwayMovementState::SelectTarget() {
  const Vector3 away = Position() - TargetPosition();
  if (away.Magnitude() <= RunAwayDistance) {
    // With no wall found that way it falls through to wandering, since a distance of up to 10 is
    // not beyond `_shellRange`.
    if (const auto wall = TraceAlong(GetRunAwayDirectionInFreeSpace(away))) return wall->position;
  }
  return away.Magnitude() > _shellRange ? _movementStateOnUnavailableForShotDistance->SelectTarget()
                                        : GuardHaoticMovementState::SelectTarget();
}

Vector3 StayAwayMovementState::GetRunAwayDirectionInFreeSpace(Vector3 runAwayDirection) {
  constexpr float kJitter = 30;
  const Vector3 away = runAwayDirection.Normalized();
  const Vector3 open = GetAddVectorOnForwardLeftRightRaycasts(Position(), away);
  // The sum is zero when all ways are blocked, but also when only the two sides are open and
  // cancel out. Neither case gives a heading, so a random one is taken below.
  if (open.Magnitude() > Helpers::Eps) return GameAiMath::Jittered(open.Normalized(), kJitter);
  return Turned(away, Helpers::RandomRangeBetweenFloat(0, kFullCircle));
}

Vector3 StayAwayMovementState::GetAddVectorOnForwardLeftRightRaycasts(Vector3 monsterPosition, Vector3 awayForward) {
  const Vector3 side = Vector3::Cross(awayForward, Vector3::Up);
  _awayRaycastOffsets.clear();
  for (const Vector3 way : {awayForward, awayForward + side, awayForward - side, side, -side})
    _awayRaycastOffsets.emplace_back(way * CloseWallRange, way);
  Vector3 open;
  // If all five ways are open, the sides cancel and the sum points straight away. If the side and
  // the slant next to it are blocked, what remains is twice away minus twice the side: 45 degrees
  // off, towards the open side.
  for (const auto& [offset, way] : _awayRaycastOffsets) {
    if (!TraceTo(monsterPosition + offset)) open += way;
  }
  return open;
}

}  // namespace torvane
