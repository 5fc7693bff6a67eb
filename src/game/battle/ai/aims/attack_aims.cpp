/*
 * Works out where each mark must lie to match the blow to come: lines for shells, bounces and
 * dashes, circles for areas, leaps and lobs, cones and boxes for swings. Each view arrives with
 * its index, which picks the shell, fan turn, spray sector or predicted impact that it stands for.
 * Attack numbers are read by name from the parameters, and fans, sprays and landings come from the
 * helpers of the shells and the jump state, so a change there moves the marks too. On release,
 * lines and circles are handed back in throwing order.
 */
#include "game/battle/ai/aims/attack_aims.h"

#include "engine/navigation/nav_mesh_agent.h"
#include "engine/physics/physics.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/layers.h"
#include "engine/scene/transform.h"
#include "game/battle/ai/aims/aim_state_view.h"
#include "game/battle/ai/attack_types.h"
#include "game/battle/ai/attacks/jump_attack_state.h"
#include "game/battle/ai/game_ai_math.h"
#include "game/battle/ai/monster_ai.h"
#include "game/battle/characters/views/enemy_view.h"
#include "game/battle/components/shooting_components.h"
#include "game/battle/pools/view_pools.h"
#include "game/core/ecs/entity.h"
#include "game/core/game_constants.h"
#include "game/data/parameters/characteristics_names.h"
#include "game/data/parameters/parameters_data_collection.h"
#include "game/effects/behaviours/shell_creation_decorators.h"
#include "game/effects/helpers/effect_targets.h"
#include "game/effects/helpers/effects_helper.h"
#include "game/effects/shells/ballistic/lob_reach.h"
#include "game/effects/shells/shooting_params.h"
#include "game/effects/system/effect_components.h"
#include "game/effects/system/effect_system.h"

namespace torvane {

namespace {

namespace Names = CharacteristicsNames;

/// The telegraph's line runs at the height at which the shells fly.
constexpr float kShellHeight = GameConstants::StandartShellSpawnOffsetYAxis;

/// What stops a shell, and so the lines that show its way: the layers "NavMesh", "Environment" and "Wall".
LayerMask RaycastLayerMask() {
  static const LayerMask walls = LayerMask::GetMask({"NavMesh", "Environment", "Wall"});
  return walls;
}

// Null for an entity that is no monster, and callers then fall back on the body, the transform or
// the plain aim.
Ref<Transform> MuzzleOf(const Ref<Entity>& entity) {
  const Ref<EnemyView> monster = EnemyViewOf(entity);
  return monster ? monster->ShellSpawnPoint() : nullptr;
}

}  // namespace

// Counts the separate ways that a volley's shells take. A fixed ring reads only its own degrees;
// other attacks prefer the shell degrees and fall back on the others. Five shells at 15 degrees
// take five ways, but five with no spread at all fly along one.
int LineAim::PathsOf(std::string_view attackType, int shellQuantity, float shellDegrees, float haoticAttDegrees) {
  const float spread = attackType == AttackTypes::FixedRingAtt ? haoticAttDegrees
                       : shellDegrees > 0                      ? shellDegrees
                                                               : haoticAttDegrees;
  return shellQuantity > 1 && spread > 0 ? shellQuantity : 1;
}

// Only the attack types that ShellWay can follow shell by shell get several lines. A new type
// added here needs its turn worked out there as well, or its lines would be drawn as an even fan.
int LineAim::LinesOf(std::string_view attackType, int shellQuantity, float shellDegrees, float haoticAttDegrees) {
  const bool followed = Contains(AttackTypes::EvenFans, attackType) || Contains(AttackTypes::Sprays, attackType) ||
                        attackType == AttackTypes::FixedRingAtt;
  return followed ? PathsOf(attackType, shellQuantity, shellDegrees, haoticAttDegrees) : 1;
}

// The way must have length 1, since it is multiplied by the range to find the end when no wall is
// hit.
std::array<Vector3, 2> LineAim::ToTheFirstWall(Vector3 from, Vector3 way, float range) {
  from.y = kShellHeight;
  const auto wall = Physics::Raycast(from, way, range, RaycastLayerMask());
  return {from, wall ? wall->point.WithY(kShellHeight) : from + way * range};
}

int LineAim::ViewsFor(int indicatorsCount) const {
  const ParametersDataCollection& attack = *_parametersDataCollection;
  const int lines = LinesOf(attack.StringOr(Names::AttackType), attack.IntOr(Names::ShellQuantity),
                            attack.FloatOr(Names::ShellDegrees), attack.FloatOr(Names::HaoticAttDegrees));
  // A volley with several ways overrides the number asked for, so that each shell has its line;
  // otherwise the request stands.
  return lines > 1 ? lines : indicatorsCount;
}

void LineAim::UpdateAim(const Ref<BaseAimStateView>& aimView, const AimData& aimData, int counter) {
  // A hit-scan shot starts at the body or its own point and keeps the given direction, while a
  // shell starts at the muzzle and is aimed afresh from there.
  auto [start, direction] = IsHitScanAttack() ? StartAndDirection{GetEnemyCenterPosition(), aimData.DirToTarget}
                                              : ClampStartPointAndDirection(aimData.End, aimData.DirToTarget);
  // A lone view keeps to the aim itself, even if the pool ran short and the volley has more
  // shells.
  if (_viewInstances.size() > 1) direction = ShellWay(direction, counter);
  // With no bounces this gives the start and one wall point. If no wall is hit only the start is
  // left, and an AimLineView that does not split ignores that and keeps its last shape.
  FillBouncingEndPoints(start, direction.Normalized(), 0, counter);
  aimView.As<IAimLineView>()->UpdateAim(_aimPoints);
}

Vector3 LineAim::ShellWay(Vector3 aimed, int counter) const {
  const std::string& type = VolleyOnce().attackType;
  // The ring is laid out from the world's forward direction, not from the aim, so its lines do not
  // turn as the target moves.
  if (type == AttackTypes::FixedRingAtt)
    return FixedHaoticShellConfigDecorator::CalculateDirection(*_parametersDataCollection, Vector3::Forward, counter);
  if (Contains(AttackTypes::Sprays, type)) {
    const std::optional<float> turn = SprayTurn(counter);
    // Until the sectors are drawn, the spray's lines lie together on the aim.
    return turn ? Turned(aimed, *turn) : aimed;
  }
  const ShellSpawnStandart::Fan fan =
      ShellSpawnStandart::FanOf(ShellSpawnStandart::ReadShellsSpawnData(_parametersDataCollection));
  return Turned(aimed, fan.TurnOf(counter));
}

// Keeps each line until its own shell has gone. A single line, or a view without a pool, is
// released at once and ignores the delay.
void LineAim::ReleaseIndicatorsAsync(float delay) {
  if (_viewInstances.size() < 2 || !_aimStateViewPool) return ReleaseIndicators();
  // A volley with a "ShellDelay" throws its shells one after another, in the order of their lines, each at the first
  // step after its delay; each line stays until its shell has left the muzzle along it.
  constexpr float kLeaving = 0.1f;
  // A delay of a whole number of steps, a little off in floats, is that number.
  constexpr float kRounding = 1e-4f;
  const float step = EffectSystem::GetTimeStep();
  const float delayed = _parametersDataCollection->FloatOr(Names::ShellDelay);
  // Rounds the gap up to whole steps, as shells leave only on a step. With a step of 0.02, a delay
  // of 0.05 is 2.5 steps and becomes 3, or 0.06; the third line then goes 0.12 after the first.
  const float between = delayed > 0 && step > 0 ? std::ceil(delayed / step - kRounding) * step : delayed;
  float thrown = delay;
  // The list is emptied first, so a later ReleaseIndicators finds nothing and cannot give the same
  // views back twice.
  for (const Ref<BaseAimStateView>& view : std::exchange(_viewInstances, {})) {
    GiveBackIn(view, thrown + kLeaving);
    thrown += between;
  }
}

// Read on first use and kept, so that each line of each frame need not look up the attack type and
// muzzle again. The parameters and the owner must be set before the first call, since later
// changes to them are not seen here.
const LineAim::Volley& LineAim::VolleyOnce() const {
  if (!_volley) {
    std::string type = _parametersDataCollection->StringOr(Names::AttackType);
    const bool isHitScan = type == AttackTypes::HitScanAtt;
    _volley = Volley{.attackType = std::move(type), .isHitScan = isHitScan, .muzzle = MuzzleOf(_ownerEntity)};
  }
  return *_volley;
}

bool LineAim::IsHitScanAttack() const { return VolleyOnce().isHitScan; }

// Falls back step by step: the world's origin without an owner, the entity's position if it is no
// monster, then the hit-scan point for a hit-scan attack that has one, and last the middle of the
// mesh's bounds.
Vector3 LineAim::GetEnemyCenterPosition() const {
  if (!_ownerEntity) return Vector3::Zero;
  const Ref<EnemyView> monster = EnemyViewOf(_ownerEntity);
  if (!monster) return PositionOf(_ownerEntity);
  if (monster->HitScanPoint && IsHitScanAttack()) return monster->HitScanPoint->Position();
  return monster->GetSkinnedMeshRenderer()->GetBounds().center;
}

LineAim::StartAndDirection LineAim::ClampStartPointAndDirection(Vector3 end, Vector3 dir) const {
  // The body's middle only for a monster without a muzzle, whose bounds would otherwise be measured for nothing.
  if (!_ownerEntity) return {GetEnemyCenterPosition(), dir};
  const Ref<Transform>& muzzle = VolleyOnce().muzzle;
  if (!muzzle) return {GetEnemyCenterPosition(), dir};
  Vector3 start = muzzle->Position();
  start.y = Clamp(start.y, GameConstants::MinAimStartPointYAxis, GameConstants::MaxAimStartPointYAxis);
  // The direction is taken from the muzzle, not the body, since a muzzle held to one side would
  // otherwise send a parallel line past the target.
  return {start, FlatDirection(start, end)};
}

// Follows a shot from wall to wall and leaves its corners in _aimPoints, the start first. Two
// bounces take up to three rays and give up to four points. The list is shared by the views, so it
// must be used before the next view is worked out.
void LineAim::FillBouncingEndPoints(Vector3 start, Vector3 dir, int bouncingCount, int line) {
  constexpr float kLongestRay = 100;
  // A ray that began on the wall itself could hit it again.
  constexpr float kStepOff = 0.01f;
  const size_t rays = static_cast<size_t>(bouncingCount) + 1;
  if (_waysAhead.size() < (static_cast<size_t>(line) + 1) * rays) _waysAhead.resize((line + 1) * rays);
  _aimPoints.assign(1, start);
  for (int i = 0; i <= bouncingCount; ++i) {
    // Rays run at shell height whatever the height of the start, but the first drawn point keeps
    // its own height.
    const auto hit = _waysAhead[line * rays + i].Cast(start.WithY(kShellHeight), dir, kLongestRay, RaycastLayerMask());
    // Nothing ahead within reach: the path ends at the last corner found.
    if (!hit) return;
    _aimPoints.push_back(hit->point);
    dir = Vector3::Reflect(dir, GameAiMath::CalculateNearestNormal(hit->normal));
    // Only the next ray starts off the wall; the drawn corner stays exactly on it.
    start = hit->point + dir * kStepOff;
  }
}

void LineBouncingAim::UpdateAim(const Ref<BaseAimStateView>& aimView, const AimData& aimData, int counter) {
  constexpr int kBounces = 2;
  auto [start, direction] = ClampStartPointAndDirection(aimData.End, aimData.DirToTarget);
  if (_viewInstances.size() > 1) {
    direction = FixedHaoticShellConfigDecorator::CalculateDirection(*_parametersDataCollection, Turned(direction, 180),
                                                                    counter);
  }
  FillBouncingEndPoints(start, direction, kBounces, counter);
  // The corners are also passed on through the telegraph's component, so this aim needs an Init
  // that supplied one. Each view writes over the last, and the corners of the view updated last
  // remain.
  _beforeAttackStateDataComponent->TargetBouncingShotData.Positions = _aimPoints;
  aimView.As<IAimLineBouncingView>()->UpdateAim(_aimPoints);
}

void LineDashAim::UpdateAim(const Ref<BaseAimStateView>& aimView, const AimData& aimData, int) {
  const float range = _parametersDataCollection->FloatOr(Names::DashRange);
  Vector3 end = aimData.Start + aimData.DirToTarget * range;
  // The charge stops where the floor does, at the room's edge or an obstacle in its way, as its state traces it: drawn
  // its whole range, the mark would run on over the edge and the scenery beyond.
  const Ref<EnemyView> monster = EnemyViewOf(_ownerEntity);
  const Ref<NavMeshAgent> agent = monster ? monster->GetNavMeshAgent() : nullptr;
  if (agent && agent->IsActiveAndEnabled()) {
    // Only the place of the edge is taken; the height stays that of the line, so the mark does not
    // tilt. Without an active agent the whole range is drawn.
    if (const std::optional<NavMeshHit> edge = agent->Raycast(end)) end = edge->position.WithY(end.y);
  }
  aimView.As<IAimLineView>()->UpdateAim(std::array{aimData.Start, end});
  if (const auto tinted = aimView.As<ISetColor>()) tinted->SetColor(monster ? Color::Red : Color::White);
}

void CircleAim::TakeFurtherViews() {
  // Noted before any line is added, since this index parts circles from lines. With one circle and
  // three landing shells, views 1 to 3 are lines for shells 0 to 2. It counts the circles really
  // received, so a short pool does not shift the lines.
  _firstVolleyLine = static_cast<int>(_viewInstances.size());
  for (int shell = 0; shell < JumpAttackState::LandingVolleyOf(*_parametersDataCollection); ++shell) {
    const Ref<BaseAimStateView> line = _aimStateViewPool->TrySpawn(JumpAttackState::LandingVolleyTelegraph);
    if (!line) return;
    _viewInstances.push_back(line);
  }
}

// The landing volley starts where the leap comes down, so its lines begin there and fan out around
// the direction of the leap, not around the monster's present facing alone.
void CircleAim::UpdateVolleyLine(const Ref<BaseAimStateView>& aimView, const AimData& aimData, int shell) const {
  const Vector3 landing = LandingOf(aimData).WithY(kShellHeight);
  const Vector3 leap = JumpAttackState::LeapDirection(aimData.Start, landing, aimData.EnemyTarget->Forward());
  const ShellSpawnStandart::Fan fan =
      ShellSpawnStandart::FanOf(ShellSpawnStandart::ReadShellsSpawnData(_parametersDataCollection));
  const Vector3 way = Turned(leap, fan.TurnOf(shell));
  aimView.As<IAimLineView>()->UpdateAim(
      LineAim::ToTheFirstWall(landing, way, _parametersDataCollection->FloatOr(Names::ShellRange)));
}

void CircleAim::UpdateAim(const Ref<BaseAimStateView>& aimView, const AimData& aimData, int counter) {
  if (counter >= _firstVolleyLine && aimView.As<IAimLineView>())
    return UpdateVolleyLine(aimView, aimData, counter - _firstVolleyLine);
  const auto circle = aimView.As<IAimCircleView>();
  if (!circle) return;
  const float radius = _parametersDataCollection->FloatOr(Names::DmgAreaMeters);
  if (_parametersDataCollection->StringOr(Names::AttackType) == AttackTypes::RootAreaAtt) {
    // A root area lies around the attacker, whatever the aim, and takes no predicted impact.
    return circle->UpdateAim(aimData.EnemyTarget->Position() + kRenderVerticalOffset, radius);
  }
  // The two helpers can be chained because each hands its point back unchanged when the attack is
  // not of its kind: LandingOf acts on jumps, LobLanding on lobs.
  const Vector3 aimed = LobLanding(LandingOf(aimData), counter) + kRenderVerticalOffset;
  const SpawnVisualIndicatorData* impact = Impact(counter);
  // A prediction wins over the computed spot and radius. One that has a range but no position
  // changes the size alone.
  circle->UpdateAim(impact ? impact->Postition.value_or(aimed) : aimed, impact ? impact->Range : radius);
}

// Asks the jump state itself where the leap would end, with the same range and agent, so the
// circle lies where the monster will land. Without an AI or an agent the raw aim serves. The aim's
// height is kept in either case.
Vector3 CircleAim::LandingOf(const AimData& aimData) const {
  if (!JumpAttackState::IsJump(_parametersDataCollection->StringOr(Names::AttackType))) return aimData.SpellAimPos;
  const Ref<AIComponent> ai = _ownerEntity ? _ownerEntity->GetComponent<AIComponent>() : nullptr;
  if (!ai || !ai->AI->NavAgent) return aimData.SpellAimPos;
  return JumpAttackState::LandingPoint(aimData.Start, aimData.SpellAimPos,
                                       JumpAttackState::RangeOf(*_parametersDataCollection), *ai->AI->NavAgent)
      .WithY(aimData.SpellAimPos.y);
}

Vector3 CircleAim::LobLanding(Vector3 aimed, int counter) const {
  const Ref<Transform> muzzle = MuzzleOf(_ownerEntity);
  const ParametersDataCollection& attack = *_parametersDataCollection;
  const std::string type = attack.StringOr(Names::AttackType);
  if (!muzzle || !Contains(AttackTypes::Lobs, type)) return aimed;
  // Each shell leaves a little ahead of the muzzle, turned from the aim, and flies as far as the shells read it: a lob
  // from where it leaves to the aim, a spray's as far as the aim lies from where the thrower stands.
  const Vector3 thrower = PositionOf(_ownerEntity);
  const float range = attack.FloatOr(Names::ShellRange);
  // The muzzle is brought to the height of the aim, so the muzzle's own height adds nothing to the
  // distance and the circle stays level with the aim.
  const Vector3 from = muzzle->Position().WithY(aimed.y);
  const float length = Contains(AttackTypes::LobSprays, type) ? LobReach::Sprayed(thrower, aimed, range)
                                                              : LobReach::Aimed(from, aimed, range);
  const Vector3 ahead = Turned(FlatDirection(from, aimed), LobTurn(counter));
  return from + ahead * (GameConstants::StandartShellForwardOffset + length);
}

// A spray whose sectors are not drawn yet turns by 0, which puts its circles in the direction of
// the aim. A fan is spread over the views actually held, not over the shell quantity.
float CircleAim::LobTurn(int counter) const {
  const ParametersDataCollection& attack = *_parametersDataCollection;
  if (Contains(AttackTypes::LobSprays, attack.StringOr(Names::AttackType))) return SprayTurn(counter).value_or(0);
  // A fan turns as its shells are spawned, one for each circle.
  return ShellSpawnStandart::FanOf({static_cast<int>(_viewInstances.size()), attack.FloatOr(Names::ShellDegrees), 0})
      .TurnOf(counter);
}

void CircleAim::ReleaseIndicatorsAsync(float delay) {
  // A volley with a "ShellDelay" throws its shells one after another, in the order of their circles.
  const float between = Contains(AttackTypes::Lobs, _parametersDataCollection->StringOr(Names::AttackType))
                            ? _parametersDataCollection->FloatOr(Names::ShellDelay)
                            : 0;
  float thrown = delay;
  for (const Ref<BaseAimStateView>& view : std::exchange(_viewInstances, {})) {
    // Each circle waits for its throw and its flight: with a delay of 0.2, a gap of 0.3 and
    // flights of 1 s, the first goes at 1.2 and the second at 1.5. For attacks that are not lobs
    // both extras are 0, so the lines of a landing volley go with their circle at the plain delay.
    GiveBackIn(view, thrown + FlightTo(view->GetTransform()->Position()));
    thrown += between;
  }
}

float CircleAim::FlightTo(Vector3 point) const {
  // A lobbed bomb is thrown as its telegraph ends and comes down where the circle lies only once it has flown there:
  // the circle stays until then, or a player who saw it go would step back under the bomb.
  const Ref<Transform> muzzle = MuzzleOf(_ownerEntity);
  const float speed = _parametersDataCollection->FloatOr(Names::ShellSpeed);
  if (!muzzle || speed <= 0 || !Contains(AttackTypes::Lobs, _parametersDataCollection->StringOr(Names::AttackType)))
    return 0;
  // Heights are dropped, so the speed is taken as speed over the ground: 12 units at speed 8 take
  // 1.5 s.
  return Vector3::Distance(muzzle->Position().WithY(0), point.WithY(0)) / speed;
}

// Gives a pose only once the aim is locked; before that, or without an aim component, callers
// leave the view where it is. The pose has the muzzle's place and rotation, or the attacker's, but
// the attacker's ground height with a small lift.
std::optional<AnchoredAim::Pose> AnchoredAim::Anchor(const AimData& aimData) const {
  if (!_aimComponent || !_aimComponent->data.LockAim) return std::nullopt;
  const Ref<Transform> muzzle = MuzzleOf(_ownerEntity);
  const Transform& anchor = muzzle ? *muzzle : *aimData.EnemyTarget;
  return Pose{anchor.Position().WithY(aimData.Start.y) + kRenderVerticalOffset, anchor.Rotation()};
}

void CircleZoneAim::UpdateAim(const Ref<BaseAimStateView>& aimView, const AimData& aimData, int counter) {
  const auto zone = aimView.As<IAimCircleZoneView>();
  const std::optional<Pose> anchor = Anchor(aimData);
  if (!zone || !anchor) return;
  if (const SpawnVisualIndicatorData* impact = Impact(counter)) {
    // A predicted impact is drawn as a whole circle, which has no facing, so the anchor's rotation
    // is not needed. The anchor still stands in for a missing position.
    return zone->UpdateAim(impact->Postition.value_or(anchor->position), Quaternion::Identity, impact->Range,
                           kFullCircle);
  }
  zone->UpdateAim(anchor->position, anchor->rotation, _parametersDataCollection->FloatOr(Names::DmgAreaMeters),
                  _parametersDataCollection->FloatOr(Names::DmgAreaDegrees));
}

void SquareAim::UpdateAim(const Ref<BaseAimStateView>& aimView, const AimData& aimData, int counter) {
  const auto square = aimView.As<IAimSquareView>();
  const std::optional<Pose> anchor = Anchor(aimData);
  if (!square || !anchor) return;
  const SpawnVisualIndicatorData* impact = Impact(counter);
  // Unlike the cone, the box takes only its position from a predicted impact. Its rotation still
  // follows the anchor and its size the attack's own length and width, so the impact's range has
  // no effect here.
  square->UpdateAim(impact ? impact->Postition.value_or(anchor->position) : anchor->position, anchor->rotation,
                    _parametersDataCollection->FloatOr(Names::DmgAreaLength),
                    _parametersDataCollection->FloatOr(Names::DmgAreaWidth));
}

}  // namespace torvane
