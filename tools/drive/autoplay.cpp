#include "drive/autoplay.h"

#include <array>
#include <limits>

#include "drive/driver.h"
#include "drive/visible_ui.h"
#include "engine/async/time.h"
#include "engine/base/checked.h"
#include "engine/base/maths/quaternion.h"
#include "engine/input/input.h"
#include "engine/navigation/nav_mesh.h"

namespace drive {

using namespace engine;

namespace {

/// How long a turn lasts: one look at the game, and what it does about what it sees.
constexpr float kTurnSeconds = 0.1f;
/// Tapped in this order: a name dialog's save, the first card of a choice, then whatever closes a dialog or moves on.
/// What can be refused is refused before anything accepts: the devil's bargain, the gunsmith's gift for a video, a
/// revive for gems or a video, and a sharper's game for a video or gems (`declineButton`): it pays for nothing, as a
/// new player need not. The game that a sharper deals for nothing has no way out but to play it.
constexpr const char* kAnswers[] = {"applyButton",   "card1",     "continueButton", "negativeButton",
                                    "declineButton", "adsButton", "okButton",       "acceptButton",
                                    "openButton",    "slot1",     "resumeButton",   "reconnectButton",
                                    "closeButton",   "button",    "startButton",    "playNormalGame"};
/// The menu's start and the map's, which lead to a run that costs energy.
constexpr const char* kStartButtons[] = {"startButton", "playNormalGame"};
/// What a start without the energy for it opens, under its "Not enough energy!".
constexpr const char* kOutOfEnergy = "DailyOffersScreen";
/// The dialogs whose negativeButton would cost the player what he came for, answered with their positiveButton first:
/// the offer of a run left unfinished ("Yes", the run comes back; "No" gives it up), and the second dialog, whose
/// negativeButton is its yes: the confirmation of leaving a run ("OK" ends it; "Cancel" goes back to the pause) and the
/// offer to link an account ("Link"; "Later" goes on).
constexpr const char* kPositiveFirst[] = {"AdvancedAgreementDialogScreen", "AgreementSecondDialog"};
/// Opened by a stray touch (a monkey's, a player's) over the screen that it tells of, where it may cover the very
/// button that answers that screen, as a loot cell's covers the result's "Tap to continue" on the middle of the screen.
constexpr const char* kTooltip = "Tooltip";
/// Longer than a tooltip's fade out (0.15 s), in which a second Escape would reach the screen beneath it.
constexpr float kTooltipFade = 0.3f;
/// The name that it types where a name dialog refuses the one offered, once it has cleared that with so many
/// backspaces, more than the letters that a name may have.
constexpr const char* kDisplayName = "Autoplayer";
constexpr int kLongestName = 24;
/// Taps of a name dialog's save that its server answers in; a dialog still open after so many has refused them.
constexpr int kUnansweredSaves = 5;
/// Locked chapters that the menu's start has led to, the first of which may be one browsed before the bot took over.
constexpr int kLockedChaptersBeforeNormalMode = 2;

/// How far ahead it looks for shells, how near the middle of a charging monster's body may pass beyond its radius, and
/// how near a monster may come.
constexpr int kForesightTicks = 8;
constexpr float kNearMiss = 1.3f, kElbowRoom = 2.4f, kTelegraphMargin = 1;
/// How far beyond touching his body a shell may pass and still be stepped out of the way of, as a player sees its size:
/// 1.3 metres between the middles for a plain shot, further for the dread king's big orbs, which touch him at 1.2:
/// measured as a plain shot, they would seem to pass him where they strike.
constexpr float kShellClearance = 0.45f;
/// Where a wall stops his walk, he stands this much short of it, on the floor that a look from there starts on.
constexpr float kShortOfTheWall = 0.05f;
/// A shell that passes near at a time t from now weighs 1 / (t + this): the sooner, the surer it hits.
constexpr float kForesightBlur = 0.2f;
/// Ground about to be struck counts for so many times its depth under him.
constexpr float kTelegraphWeight = 2;
/// A monster's body within this of touching his, as near as a telegraph's margin, weighs as a blow about to fall
/// besides its closeness: its touch hurts as surely, and weighed by its closeness alone, the dread king's body would
/// cost him less than the circles of his eggs, and he would step into it out of them.
constexpr float kTouchMargin = kTelegraphMargin;
/// Ground that hurts all the while he stands on it, a trap's spikes or saw or a burning patch, counts for so many times
/// the depth of his body in it, as a blow about to fall does: it hurts as surely, and again each second that he stays.
constexpr float kTrapWeight = 2;
/// A trap that strikes now and then, spears or a vent, weighs this share of that: its blow is seldom, but it comes.
constexpr float kStrikingTrapShare = 0.5f;
/// How far from the edge of a trap or a patch his body keeps, that a step's overshoot does not bring him onto it.
constexpr float kTrapMargin = 0.2f;
/// A walk round a trap turns from his way by a right angle at most: the cosine of that, less a rounding.
constexpr float kWidestDetour = -0.01f;
/// How far ahead he looks for the reach of a neutral in his way: further than a stride, for once in it he is met, and
/// he walks on for a moment as he turns.
constexpr float kNeutralForesight = 3;
/// A monster's shell that lies still between two looks is a mine, which bursts into shards where it lies: he keeps
/// this far from its middle, as a player keeps clear of a crystal that he sees lying there. Nearer, its shards, quicker
/// than he walks, reach him before two looks have shown which way they fly and a stride takes him out of their way.
constexpr float kMineReach = 4;
/// Moved less than this between looks, a shell lies still, and a circle or a wedge stands where it stood.
constexpr float kStandingStill = 0.05f;
/// How far he looks for open ground when he stands where a blow is about to fall and no stride takes him out of it, as
/// between the circles that a boss throws round him: about what he walks before it falls.
constexpr float kFarthestWayOut = 6;
constexpr float kWayOutStep = 0.5f;
/// How long a dodge is held, at most.
constexpr float kDodgeSeconds = 0.3f;
constexpr float kSlowestShell = 2;
/// How high above his feet the hero's body reaches: a shell further up passes over him. The monsters' eggs and sprays
/// fly so high at the top of their arcs, and their circles show where they come down.
constexpr float kHeroReach = 6;
/// A monster that comes at him faster than this, more than he walks, charges: he steps out of its way as out of a
/// shell's, which a charging boss, pressing on to where he stood, would otherwise pin him against a wall for.
constexpr float kSlowestCharge = 6;
/// How long a lane that has gone out is still stepped out of: a beam lands, a thrust strikes so soon after.
constexpr double kLaneAfterglow = 0.4;
/// A boss's dash whose lane turns more than this, in degrees, from one look to the next follows the hero: the boss sets
/// off after him wherever he has stepped, as the ember dragon does, and a step across the lane only turns it. What
/// saves him is the time that the dash takes to reach him, in which he steps out of its way once it is on its way: the
/// further from its start, the more. He keeps away from that start, by the share of the lane's length that he stands
/// short of its end.
constexpr float kFollowingTurn = 1;
/// And its far end moves more than this, in metres: a dash aimed once, which only the boss's own steps turn a little,
/// ends where it was aimed.
constexpr float kFollowingShift = 0.5f;
/// Of so many turns of a fight it closes in for a few, in case a wall is between them; not on a boss whom his shots
/// hurt, whose slams, charges and rings of shells come too soon to step out of near him.
constexpr int kFightCycle = 60, kApproachTurns = 6;
/// When no monster has been hurt for so long, his shots are stopped on the way: he closes in until one is.
constexpr double kUnhurtSeconds = 20;
/// How often, in turns of a fight, it looks whether he is stuck.
constexpr int kTurnsBetweenStuckChecks = 8;
/// A step that the hero takes to look whether he can.
constexpr float kStride = 1.2f;
/// Moved less than this between looks, he is stuck, and sidesteps for a few turns.
constexpr float kStuckDistance = 1;
constexpr int kSidestepTurns = 3;
/// Slower than this he was held up, not walking freely, and his speed is not learnt from it.
constexpr float kSlowestWalk = 1;
/// A corner of his path nearer than this is where he stands already.
constexpr float kCornerReached = 0.5f;

/// In a boss's room, who charges, slams and throws his rings where the hero stands, the hero keeps clear ground round
/// him, as a player does, for a wall or a corner at his back leaves him no way out of the next blow. How much clear
/// ground he wants on every side, and what each metre short of it weighs, an eighth for each of the eight ways: up
/// against a wall about 1, in a corner about 2, less than a blow about to fall or a monster at his elbow. Kept further
/// off the walls, he would stand nearer a boss who holds the middle of his room, as the forge titan does, and fall to
/// him more often.
constexpr float kRoomToMove = 3, kCrampWeight = 1;

/// In the run's last room he walks to the gate by the middle of the room: the sharper comes after the boss beside where
/// he stood, off that way, once the room's rewards have been shown, and would meet at once a hero who had walked up
/// that side meanwhile, for a game whose prize the run's end makes worth nothing; once he has come, he is walked round.
/// Nearer the gate's column than this, he is on it.
constexpr float kOnTheGatesColumn = 1;
/// A point of the floor that the navigation mesh holds comes back from it this near across, and no further up or down
/// than a step; one in a wall comes back as far as the mesh keeps a walker's body off it, or on the wall's top, which
/// the mesh holds too.
constexpr float kOnTheMesh = 0.1f, kStep = 0.5f;

/// A volley's telegraph of so many lines or more from one muzzle, spread over no more than this many degrees, is a fan
/// that he steps out of as a whole, as a wedge: a spray's shells scatter at random within its sectors, and the lines
/// of a fan lie so close at the far end that between two of them his body is not out of the way of either, as under
/// the ember dragon's fireballs and the winter witch's shards. A ring, all round, has gaps to stand in, and is left as
/// lines.
constexpr int kFanLines = 5;
constexpr float kWidestFan = 120;
/// The lines of a fan that wide, their ways added up, reach at least this share of their number: the cosine of half
/// of it, less the lines' own spread about the middle.
constexpr float kLeastFanAlignment = 0.5f;
/// Lines further apart than this, in degrees, leave room between them: a fan of shots aimed each along its line, as
/// the dread winter witch's five, is stepped out of line by line, into the gaps, which a wedge would hide.
constexpr float kWidestGapInAFan = 10;
/// A fan of lines left as lines that turns after him as its thrower winds up, as the winter witches' do, says only that
/// its shells will fly at him: a step onto the ground between two lines turns them after him. What saves him is
/// distance, at which the lanes between the shells open wider than his body and the shells take longer to reach him
/// once they fly. Until its lines stand still he weighs them not as lanes but by how far short of this he stands from
/// their muzzle, each metre a fraction of a blow about to fall: the nearer, the more. Weighed as lanes, they held him
/// as near the winter witch as she came up, stepping from line to line, and her shards struck him in two of five
/// sprays thrown from under 9 metres.
constexpr float kRoomFromAFan = 14;
/// Lines that start nearer together than this start from one muzzle.
constexpr float kOneMuzzle = 0.5f;

/// About sin 22.5°: a direction presses the key of an axis when it leans this much along it, so there are eight ways.
constexpr float kAxisShare = 0.38f;

constexpr int kEighths = AutoplayBot::kEighths;

/// Eight ways, a turn of 45 degrees apart, the first straight up the room.
Vector3 Eighth(int eighth) {
  constexpr float kTurn = 360.f / kEighths;
  return Quaternion::Euler(0, kTurn * eighth, 0) * Vector3::Forward;
}

/// Whether one of the monsters is a boss, whom he fights from further off and with room to move. A player knows him by
/// his bar at the top of the screen: by the size of his body, the ember dragon, the sun pharaoh and the winter witch
/// would pass for monsters like any other, to be closed in on and fought with a wall at his back.
bool HasBoss(const Battlefield& field) { return std::ranges::any_of(field.enemies, &Battlefield::Enemy::boss); }

/// How short of clear ground a spot falls, in metres summed over the eight ways: the walls and props round it.
float Cramp(Vector3 spot) {
  float shortfall = 0;
  for (int eighth = 0; eighth < kEighths; ++eighth) {
    if (const auto edge = NavMesh::Raycast(spot, spot + Eighth(eighth) * kRoomToMove))
      shortfall += kRoomToMove - edge->distance;
  }
  return shortfall;
}

/// On the floor's plane.
float DistanceToStretch(Vector3 point, Vector3 from, Vector3 to) {
  const Vector3 stretch = (to - from).WithY(0);
  const float lengthSquared = Vector3::Dot(stretch, stretch);
  const float along =
      lengthSquared > 0 ? Clamp(Vector3::Dot((point - from).WithY(0), stretch) / lengthSquared, 0, 1) : 0;
  return Vector3::Distance(point.WithY(0), from.WithY(0) + stretch * along);
}

/// How deep a body of that radius at the point stands in the trap's square, with the margin; 0 or less outside it.
float DepthIn(const Battlefield::Trap& trap, Vector3 point, float radius) {
  const Vector3 offset = point.WithY(0) - trap.centre;
  const float rim = radius + kTrapMargin;
  return std::min(trap.halfSize.x + rim - std::abs(offset.x), trap.halfSize.z + rim - std::abs(offset.z));
}

/// How deep a body of that radius at the point stands in the patch's circle, with the margin; 0 or less outside it.
float DepthIn(const Battlefield::Patch& patch, Vector3 point, float radius) {
  return patch.radius + radius + kTrapMargin - Vector3::Distance(point.WithY(0), patch.centre);
}

/// How deep the point stands in the lane about to be struck, with the margin; 0 or less outside it.
float DepthIn(const Battlefield::Lane& lane, Vector3 point) {
  return lane.halfWidth + kTelegraphMargin - DistanceToStretch(point, lane.from, lane.to);
}

/// How far a walk from a point inside the circle goes that way before it leaves it, on the floor's plane.
float WayOutOfCircle(Vector3 point, Vector3 way, Vector3 centre, float radius) {
  const Vector3 offset = (point - centre).WithY(0);
  const float along = Vector3::Dot(offset, way);
  return std::sqrt(std::max(0.f, along * along - Vector3::Dot(offset, offset) + radius * radius)) - along;
}

/// How deep the point stands in the ground about to be struck, with the margin; 0 or less outside it. In a circle, as
/// the walk out that no wall stops: straight out from its middle where that is clear, else the shortest of the eight
/// ways that is, and across the whole circle where none is. The ground beyond a wall is no way out: reckoned one, it
/// would take a hero in a slam's circle by a wall along it into a corner, still in the circle, where a player makes
/// for the open side. In a wedge, as the nearer of its rim and its sides.
float DepthIn(const Battlefield::Telegraph& blow, Vector3 point) {
  const float reach = blow.radius + kTelegraphMargin;
  const Vector3 offset = (point - blow.centre).WithY(0);
  const float distance = offset.Magnitude();
  const float rim = reach - distance;
  if (rim <= 0) return rim;
  if (blow.halfAngle < Battlefield::Telegraph::kCircleHalfAngle) {
    // How far past a side, in degrees, or short of one, inside the wedge; a side's line is the way out.
    const float past = distance > 0 ? Vector3::Angle(offset, blow.facing) - blow.halfAngle : -blow.halfAngle;
    const float fromSide = distance * std::sin(std::min(std::abs(past), 90.f) * Deg2Rad);
    return std::min(rim, kTelegraphMargin + (past < 0 ? fromSide : -fromSide));
  }
  if (distance > 0 && !NavMesh::Raycast(point, point + offset / distance * rim)) return rim;
  float shortest = 2 * reach;
  for (int eighth = 0; eighth < kEighths; ++eighth) {
    const Vector3 way = Eighth(eighth);
    const float out = WayOutOfCircle(point, way, blow.centre, reach);
    if (out < shortest && !NavMesh::Raycast(point, point + way * out)) shortest = out;
  }
  return shortest;
}

/// Whether the spot lies on a trap or a patch that hurts.
bool OnHurtingGround(const Battlefield& field, Vector3 spot) {
  const auto under = [&](const auto& ground) { return DepthIn(ground, spot, field.heroRadius) > 0; };
  return std::ranges::any_of(field.traps, under) || std::ranges::any_of(field.patches, under);
}

/// Whether a stride that way keeps him out of the way: off every trap and patch that hurts, if he dodges, and out of
/// the reach of every neutral whose price he would not pay all along a longer one.
bool StaysClear(const Battlefield& field, Vector3 way, bool dodges) {
  const Vector3 along = way.Normalized();
  if (dodges && OnHurtingGround(field, field.hero + along * kStride)) return false;
  const Vector3 ahead = field.hero + along * kNeutralForesight;
  return std::ranges::none_of(field.neutrals, [&](const Battlefield::Neutral& neutral) {
    return !neutral.free &&
           DistanceToStretch(neutral.centre, field.hero, ahead) < neutral.reach + field.heroRadius + kTrapMargin;
  });
}

/// Whether the spot lies where a blow is about to fall, a circle's, a wedge's or a lane's, with the margins that he
/// keeps.
bool UnderABlow(const Battlefield& field, const std::vector<Battlefield::Lane>& lanes, Vector3 spot) {
  const auto struck = [&](const auto& blow) { return DepthIn(blow, spot) > 0; };
  return std::ranges::any_of(field.telegraphs, struck) || std::ranges::any_of(lanes, struck);
}

/// A lane's way on the floor's plane, as long as the lane.
Vector3 WayAlong(const Battlefield::Lane& lane) { return (lane.to - lane.from).WithY(0); }

/// Whether the lane is a boss's dash: it starts inside his body, and is as wide as the body at least.
bool IsBossDash(const Battlefield& field, const Battlefield::Lane& lane) {
  return std::ranges::any_of(field.enemies, [&](const Battlefield::Enemy& enemy) {
    return enemy.boss && lane.halfWidth >= enemy.radius &&
           Vector3::Distance(enemy.position.WithY(0), lane.from.WithY(0)) <= enemy.radius;
  });
}

/// Whether the lane has turned after him since the look before, its far end with it: a dash aimed once turns only as
/// the boss steps.
bool TurnedAfterHim(const Battlefield::Lane& before, const Battlefield::Lane& now) {
  return Vector3::Angle(WayAlong(before), WayAlong(now)) > kFollowingTurn &&
         Vector3::Distance(before.to.WithY(0), now.to.WithY(0)) > kFollowingShift;
}

/// The lanes, from the first on, that start from its muzzle, reach out from it and are in no fan yet.
std::vector<size_t> LinesFromOneMuzzle(const std::vector<Battlefield::Lane>& lanes, const std::vector<bool>& inAFan,
                                       size_t first, Vector3 muzzle) {
  std::vector<size_t> lines;
  for (size_t other = first; other < lanes.size(); ++other) {
    if (inAFan[other] || WayAlong(lanes[other]).SqrMagnitude() <= 0 ||
        Vector3::Distance(lanes[other].from.WithY(0), muzzle) > kOneMuzzle)
      continue;
    lines.push_back(other);
  }
  return lines;
}

/// The widest of the turns between lines next to each other, in degrees.
float WidestGap(std::vector<float> turns) {
  std::ranges::sort(turns);
  float widest = 0;
  for (size_t turn = 1; turn < turns.size(); ++turn) widest = std::max(widest, turns[turn] - turns[turn - 1]);
  return widest;
}

/// The wedge that the lines of one muzzle span, wide by half a line beyond the outer ones, if they are a fan: enough of
/// them, leaning one way, no wider than a fan and with no gap between two that he could stand in.
std::optional<Battlefield::Telegraph> FanOf(const std::vector<Battlefield::Lane>& lanes,
                                            const std::vector<size_t>& lines, Vector3 muzzle) {
  Vector3 sum;
  for (const size_t line : lines) sum += WayAlong(lanes[line]).Normalized();
  // The lines of a ring, all round, add up to next to nothing.
  if (std::ssize(lines) < kFanLines || sum.Magnitude() < static_cast<float>(lines.size()) * kLeastFanAlignment)
    return std::nullopt;
  const Vector3 facing = sum.Normalized();
  float halfAngle = 0, reach = 0;
  std::vector<float> turns;
  for (const size_t line : lines) {
    const Battlefield::Lane& lane = lanes[line];
    const Vector3 way = WayAlong(lane);
    const float length = way.Magnitude();
    reach = std::max(reach, length);
    halfAngle = std::max(halfAngle,
                         Vector3::Angle(way, facing) + std::asin(std::min(1.f, 2 * lane.halfWidth / length)) * Rad2Deg);
    turns.push_back(Vector3::SignedAngle(facing, way, Vector3::Up));
  }
  if (2 * halfAngle > kWidestFan || WidestGap(std::move(turns)) > kWidestGapInAFan) return std::nullopt;
  // Its lines end at the first wall, and its shells fly on into it: its far rim is no way out, and only its sides are,
  // at any distance from its muzzle that lies in the room.
  return Battlefield::Telegraph{.centre = muzzle, .radius = 2 * reach, .facing = facing, .halfAngle = halfAngle};
}

/// The fans among the lanes, each as the wedge that its lines span from their muzzle; the lanes of a fan are taken out
/// of the list.
std::vector<Battlefield::Telegraph> GatherFans(std::vector<Battlefield::Lane>& lanes) {
  std::vector<Battlefield::Telegraph> fans;
  std::vector<bool> inAFan(lanes.size());
  for (size_t first = 0; first < lanes.size(); ++first) {
    if (inAFan[first]) continue;
    const Vector3 muzzle = lanes[first].from.WithY(0);
    const std::vector<size_t> lines = LinesFromOneMuzzle(lanes, inAFan, first, muzzle);
    const std::optional<Battlefield::Telegraph> fan = FanOf(lanes, lines, muzzle);
    if (!fan) continue;
    for (const size_t line : lines) inAFan[line] = true;
    fans.push_back(*fan);
  }
  for (size_t lane = lanes.size(); lane-- > 0;) {
    if (inAFan[lane]) lanes.erase(lanes.begin() + static_cast<std::ptrdiff_t>(lane));
  }
  return fans;
}

/// On his way somewhere, he walks round a trap or a burning patch, if he dodges, and round a neutral whose offer he
/// would refuse, as a player walks past the devil to the gate: of the eight ways that stay clear of them and no wall
/// stops, the nearest to his own, if one is within a right angle of it; else his own way.
Vector3 AroundWhatIsInTheWay(const Battlefield& field, Vector3 way, bool dodges) {
  if (StaysClear(field, way, dodges)) return way;
  Vector3 best = way;
  float nearest = kWidestDetour;
  for (int eighth = 0; eighth < kEighths; ++eighth) {
    const Vector3 other = Eighth(eighth);
    const float alike = Vector3::Dot(other, way.Normalized());
    if (alike <= nearest || !StaysClear(field, other, dodges) ||
        NavMesh::Raycast(field.hero, field.hero + other * kStride))
      continue;
    nearest = alike;
    best = other;
  }
  return best;
}

/// The gate, or, off its column, the point of that column level with the hero: the way by the room's middle. Where
/// something stands on the column, as a wall across the middle before the gate or the upright of a cross of walls
/// beside him, that point lies in it or the way from there leaves the column, and the gate itself is the goal: pulled
/// back onto the column after each stride round the wall, or into the wall, he would stand there.
Vector3 ByTheMiddle(Vector3 hero, Vector3 gate) {
  if (std::abs(hero.x - gate.x) <= kOnTheGatesColumn) return gate;
  const Vector3 onTheColumn{gate.x, hero.y, hero.z};
  const std::optional<NavMeshPath> path = NavMesh::CalculatePath(onTheColumn, gate);
  const auto onIt = [&](const Vector3& corner) { return std::abs(corner.x - gate.x) <= kOnTheGatesColumn; };
  const auto onTheFloor = [&](const Vector3& start) {
    return Vector3::Distance(start.WithY(0), onTheColumn.WithY(0)) <= kOnTheMesh &&
           std::abs(start.y - onTheColumn.y) <= kStep;
  };
  const bool open =
      path && !path->corners.empty() && onTheFloor(path->corners.front()) && std::ranges::all_of(path->corners, onIt);
  return open ? onTheColumn : gate;
}

/// The keys that steer that way, each axis pressed only when it counts.
std::vector<KeyCode> KeysFor(Vector3 direction) {
  const Vector3 way = direction.Normalized();
  std::vector<KeyCode> keys;
  if (way.x > kAxisShare) keys.push_back(KeyCode::D);
  if (way.x < -kAxisShare) keys.push_back(KeyCode::A);
  if (way.z > kAxisShare) keys.push_back(KeyCode::W);
  if (way.z < -kAxisShare) keys.push_back(KeyCode::S);
  return keys;
}

}  // namespace

bool AutoplayBot::Play(float seconds, std::string_view until) {
  for (const double end = Time::Precise().unscaledNow + seconds; Time::Precise().unscaledNow < end;) {
    if (!until.empty() && _player.IsScreenOpen(until)) return true;
    Turn();
  }
  return until.empty() || _player.IsScreenOpen(until);
}

void AutoplayBot::Turn() {
  Battlefield field = LookAtRoom();
  if (style.dodges) {
    AddMines(field);
    // A spot marked for a monster about to come up is kept off as ground that hurts: it touches him as it rises.
    std::ranges::copy(field.rings, std::back_inserter(field.patches));
  }
  CheckProgress(field);
  if (Answer()) return;
  if (field.heroMayMove) {
    _lockedChaptersLeft = 0;
    return Fight(field);
  }
  ForgetTheFight();
  _player.Wait(kTurnSeconds);
}

void AutoplayBot::ForgetTheFight() {
  _shells.clear();
  _bodies.clear();
  _lanesSeen.clear();
  _lanesGone.clear();
  _chasing.clear();
  _chases.clear();
  _turnedAfterHim.clear();
  _followingMuzzles.clear();
  _telegraphsSeen.clear();
  _lastDodge.reset();
  _steeredLastTurn = false;
}

bool AutoplayBot::Answer() {
  const VisibleUi ui;
  const bool nameDialog = _player.CanTap("nameInputField", ui);
  if (!nameDialog) _savesTapped = 0;
  if (AnswerRefusedName(nameDialog, ui) || LeaveLockedChapter(ui)) return true;
  // A notice that shows the first button alone ("OK") hides positiveButton, and is answered below.
  if (std::ranges::any_of(kPositiveFirst, [&](const char* dialog) { return _player.IsScreenOpen(dialog, ui); }) &&
      _player.CanTap("positiveButton", ui)) {
    Press("positiveButton");
    return true;
  }
  if (_player.IsScreenOpen(kOutOfEnergy, ui)) _energyWhenRefused = Energy();
  for (const char* button : kAnswers) {
    if (!_player.CanTap(button, ui)) {
      if (_player.CoveringScreen(button, ui) == kTooltip) return ShutTooltip();
      continue;
    }
    if (Contains(kStartButtons, std::string_view(button)) && WaitForEnergy()) return true;
    if (nameDialog && std::string_view(button) == "applyButton") ++_savesTapped;
    Press(button);
    return true;
  }
  return false;
}

int AutoplayBot::Energy() { return static_cast<int>(GameState()["consumables"]["Energy"].AsInt()); }

bool AutoplayBot::WaitForEnergy() {
  // As a player told that he is out of energy, it starts no run until some has come back, rather than be told again.
  // The energy's timer runs all the while: that is no standstill.
  if (!_energyWhenRefused || Energy() > *_energyWhenRefused) {
    _energyWhenRefused.reset();
    return false;
  }
  _lastProgressTime = Time::Precise().unscaledNow;
  _player.Wait(kTurnSeconds);
  return true;
}

bool AutoplayBot::AnswerRefusedName(bool nameDialog, const VisibleUi& ui) {
  // The name dialog offers one; it takes that, or else its own. One whose save stays off for both, as the settings'
  // dialog takes no change to the name that the player has already, is closed: tapping that save would do nothing.
  // So is one that stays open however often its save is tapped, as the settings' dialog does for a change that costs
  // more gems than the player has, while the shop has no lot of them to offer.
  const bool refused = nameDialog && (!_player.CanPress("applyButton", ui) || _savesTapped >= kUnansweredSaves);
  if (!refused) {
    _typedOwnName = false;
    return false;
  }
  if (!std::exchange(_typedOwnName, true)) {
    _player.Tap("nameInputField");
    for (int letter = 0; letter < kLongestName; ++letter) _player.Key("backspace");
    _player.Type(kDisplayName);
    _player.Wait(kTurnSeconds);
    return true;
  }
  if (!_player.CanPress("closeButton", ui)) return false;
  Press("closeButton");
  return true;
}

bool AutoplayBot::LeaveLockedChapter(const VisibleUi& ui) {
  // The newest chapter is the menu's; a locked one on the map is not. Past the last chapter that has a hard form, the
  // menu's own is locked in hard mode: once the menu has led to a locked chapter twice, it switches hard mode off.
  // While the menu and the map's screen fade into each other, neither takes a touch: it waits for the one coming in,
  // rather than count a tap that did nothing as a chapter left, or as hard mode switched off.
  if (_player.CanTap("lockImage", ui) && _player.CanTap("backToMenu", ui)) {
    if (!_player.CanPress("backToMenu", ui)) return WaitATurn();
    ++_lockedChaptersLeft;
    Press("backToMenu");
    return true;
  }
  if (_lockedChaptersLeft >= kLockedChaptersBeforeNormalMode && _player.CanTap("activateHardModeToggle", ui) &&
      GameState()["hardMode"].AsBool()) {
    if (!_player.CanPress("activateHardModeToggle", ui)) return WaitATurn();
    _lockedChaptersLeft = 0;
    Press("activateHardModeToggle");
    return true;
  }
  return false;
}

bool AutoplayBot::ShutTooltip() {
  // As a player shuts it first, by the back key, which it spends on itself.
  _player.Key("escape");
  _player.Wait(kTooltipFade);
  return true;
}

bool AutoplayBot::WaitATurn() {
  _player.Wait(kTurnSeconds);
  return true;
}

void AutoplayBot::Press(std::string_view target) {
  _player.Tap(target);
  _player.Wait(kTurnSeconds);
}

void AutoplayBot::Fight(const Battlefield& field) {
  ++_turns;
  if (const std::optional<Vector3> escape = style.dodges ? WayOutOfHarm(field) : std::nullopt)
    return Steer(*escape, kTurnSeconds);

  const double now = Time::Precise().unscaledNow;
  if (field.enemiesHealth != _enemiesHealthSeen || field.enemies.empty()) {
    _enemiesHealthSeen = field.enemiesHealth;
    _lastHurt = now;
  }
  std::optional<Vector3> goal = field.gate;
  if (goal && field.lastRoom && field.neutrals.empty()) goal = ByTheMiddle(field.hero, *goal);
  // It stands to shoot, and now and then closes in.
  if (ClosesIn(field, now)) goal = field.enemies.front().position;
  if (!goal) return _player.Wait(kTurnSeconds);

  if (IsStuck(field.hero)) {
    constexpr Vector3 kSides[] = {Vector3::Left, Vector3::Back, Vector3::Right, Vector3::Forward};
    return Steer(kSides[_sidesteps++ % std::size(kSides)], kSidestepTurns * kTurnSeconds);
  }
  const Vector3 way = WayTo(field.hero, *goal).value_or(Vector3::Forward);
  Steer(AroundWhatIsInTheWay(field, way, style.dodges), kTurnSeconds);
}

bool AutoplayBot::ClosesIn(const Battlefield& field, double now) const {
  if (field.enemies.empty()) return false;
  return (!HasBoss(field) && _turns % kFightCycle < kApproachTurns) || now - _lastHurt > kUnhurtSeconds;
}

void AutoplayBot::AddMines(Battlefield& field) const {
  // As the shells were at the last look: one that lies where it lay then is a mine, and the ground round it hurts.
  for (const Battlefield::Shell& shell : field.shells) {
    if (!shell.hostile || shell.weave || shell.position.y - field.hero.y > kHeroReach) continue;
    const auto before = _shells.find(shell.id);
    if (before != _shells.end() && Vector3::Distance(before->second.WithY(0), shell.position.WithY(0)) < kStandingStill)
      field.patches.push_back({shell.position.WithY(0), kMineReach});
  }
}

bool AutoplayBot::IsStuck(Vector3 hero) {
  if (_turns % kTurnsBetweenStuckChecks != 0) return false;
  return Vector3::Distance(std::exchange(_placeAtStuckCheck, hero), hero) < kStuckDistance;
}

std::optional<Vector3> AutoplayBot::WayOutOfHarm(const Battlefield& field) {
  // Shells, charges and the hero move on the game's scaled clock, which a pause stops; a float of it grows too coarse
  // for a frame in a long play.
  const double now = Time::Precise().now;
  const float elapsed = static_cast<float>(now - _lastLookTime);
  _lastLookTime = now;
  std::vector<Flight> flights = TrackShells(field, elapsed);
  std::ranges::move(TrackCharges(field, elapsed), std::back_inserter(flights));
  std::vector<Battlefield::Lane> lanes = TrackLanes(field, now);
  MeasureHeroSpeed(field, elapsed);

  std::vector<Battlefield::Telegraph> fans = GatherFans(lanes);
  SetFollowingFansApart(lanes);
  std::optional<int> best;
  if (fans.empty()) {
    best = LeastHarmfulEighth(field, flights, lanes);
  } else {
    Battlefield withFans = field;
    std::ranges::move(fans, std::back_inserter(withFans.telegraphs));
    best = LeastHarmfulEighth(withFans, flights, lanes);
  }
  return best ? std::optional(Eighth(*best)) : std::nullopt;
}

std::optional<int> AutoplayBot::LeastHarmfulEighth(const Battlefield& field, const std::vector<Flight>& flights,
                                                   const std::vector<Battlefield::Lane>& lanes) {
  const float standing = Harm(field, flights, lanes, {});
  const std::optional<int> lastDodge = std::exchange(_lastDodge, std::nullopt);
  if (standing <= 0) {
    _telegraphsSeen = field.telegraphs;
    return std::nullopt;
  }
  std::array<float, kEighths> risks;
  risks.fill(std::numeric_limits<float>::infinity());
  std::optional<int> best;
  float least = standing;
  for (int eighth = 0; eighth < kEighths; ++eighth) {
    const Vector3 way = Eighth(eighth);
    if (NavMesh::Raycast(field.hero, field.hero + way * kStride)) continue;
    risks[eighth] = Harm(field, flights, lanes, way);
    if (risks[eighth] < least) {
      least = risks[eighth];
      best = eighth;
    }
  }
  // He goes on along the way that he took out of harm at the last look while none is less harmful, as a player runs on
  // out of a telegraph: each way is weighed by where a few strides would take him, and a look lasts one, so taking the
  // first of the ways as good as his own, he would turn back and forth on the edge of a circle, or by a wall in the
  // line of a beam that follows him until it fires.
  if (best && lastDodge && risks[*lastDodge] <= least) best = lastDodge;
  // Where a blow is about to fall and no stride takes him out of it, as among the circles that a boss throws round him,
  // the least harmful stride can hold him there, between circles or against a wall, until it falls: he makes for the
  // nearest open ground that a straight walk reaches, as a player who sees the circles does.
  if (UnderAStandingBlow(field, field.hero) &&
      (!best || UnderAStandingBlow(field, field.hero + Eighth(*best) * _heroSpeed * kDodgeSeconds))) {
    if (const std::optional<int> out = WayOutOfTheBlow(field, lanes, risks)) best = out;
  }
  _telegraphsSeen = field.telegraphs;
  _lastDodge = best;
  return best;
}

std::optional<int> AutoplayBot::WayOutOfTheBlow(const Battlefield& field, const std::vector<Battlefield::Lane>& lanes,
                                                const std::array<float, kEighths>& risks) const {
  // Open ground is out of every blow, off what hurts and out of the monsters' touch, and so is the walk to it.
  const auto touches = [&](Vector3 from, Vector3 to) {
    return std::ranges::any_of(field.enemies, [&](const Battlefield::Enemy& enemy) {
      return !enemy.leaping &&
             DistanceToStretch(enemy.position, from, to) < enemy.radius + field.heroRadius + kTouchMargin;
    });
  };
  std::optional<int> nearest;
  float shortest = std::numeric_limits<float>::infinity();
  for (int eighth = 0; eighth < kEighths; ++eighth) {
    if (risks[eighth] == std::numeric_limits<float>::infinity()) continue;
    const Vector3 way = Eighth(eighth);
    for (float walk = kWayOutStep; walk <= kFarthestWayOut && walk <= shortest; walk += kWayOutStep) {
      const Vector3 spot = field.hero + way * walk;
      if (NavMesh::Raycast(field.hero, spot) || touches(field.hero, spot)) break;
      if (OnHurtingGround(field, spot) || UnderABlow(field, lanes, spot)) continue;
      // As near as the nearest found: the one less harmful at a stride goes first.
      if (walk < shortest || risks[eighth] < risks[*nearest]) {
        shortest = walk;
        nearest = eighth;
      }
      break;
    }
  }
  return nearest;
}

bool AutoplayBot::UnderAStandingBlow(const Battlefield& field, Vector3 spot) const {
  return std::ranges::any_of(field.telegraphs, [&](const Battlefield::Telegraph& blow) {
    return DepthIn(blow, spot) > 0 && std::ranges::any_of(_telegraphsSeen, [&](const Battlefield::Telegraph& seen) {
             return Vector3::Distance(seen.centre, blow.centre) < kStandingStill && seen.radius == blow.radius &&
                    seen.halfAngle == blow.halfAngle;
           });
  });
}

std::vector<AutoplayBot::Flight> AutoplayBot::TrackShells(const Battlefield& field, float elapsed) {
  // His own shots and his allies' pass through him, as he knows by their look, even those that a wall or a monster
  // sends back his way. One that weaves is watched as it winds along its line, its wave's width to either side: its
  // way from one look to the next swings across that line, and flown on straight from there, it would pass metres off
  // where it goes.
  std::vector<Sighting> shells;
  for (const Battlefield::Shell& shell : field.shells) {
    if (!shell.hostile) continue;
    const float reach = field.heroRadius + shell.radius + kShellClearance;
    if (shell.weave) {
      shells.push_back({shell.id, shell.weave->onTheLine, reach + shell.weave->sway, shell.weave->velocity});
    } else {
      shells.push_back({shell.id, shell.position, reach});
    }
  }
  return Track(shells, _shells, field.hero, elapsed, kSlowestShell);
}

std::vector<AutoplayBot::Flight> AutoplayBot::TrackCharges(const Battlefield& field, float elapsed) {
  // A monster in mid-leap comes down on the circle that marks its landing, which he steps out of as out of any other,
  // and its body hurts nobody on its way: taken for a charge that flies on past its mark, a king's leap would drive him
  // on along its line into a wall or a corner, where the slam catches him.
  std::vector<Sighting> bodies;
  for (const Battlefield::Enemy& enemy : field.enemies) {
    if (!enemy.leaping) bodies.push_back({enemy.id, enemy.position, kNearMiss + enemy.radius});
  }
  return Track(bodies, _bodies, field.hero, elapsed, kSlowestCharge);
}

std::vector<AutoplayBot::Flight> AutoplayBot::Track(const std::vector<Sighting>& sightings,
                                                    std::unordered_map<uint64_t, Vector3>& lastSeen, Vector3 hero,
                                                    float elapsed, float slowest) {
  // Each one's flight from where it was at the last look.
  std::vector<Flight> flights;
  std::unordered_map<uint64_t, Vector3> seen;
  for (const Sighting& sighting : sightings) {
    seen[sighting.id] = sighting.position;
    const auto before = lastSeen.find(sighting.id);
    if (before == lastSeen.end() || elapsed <= 0) continue;
    // One high over his head, as a lob is at the top of its arc, passes over him.
    if (sighting.position.y - hero.y > kHeroReach) continue;
    const Vector3 velocity =
        sighting.velocity ? sighting.velocity->WithY(0) : (sighting.position - before->second).WithY(0) / elapsed;
    if (velocity.Magnitude() < slowest || Vector3::Dot((hero - sighting.position).WithY(0), velocity) <= 0) continue;
    flights.push_back({sighting.position.WithY(0), velocity, sighting.reach});
  }
  lastSeen = std::move(seen);
  return flights;
}

std::vector<Battlefield::Lane> AutoplayBot::TrackLanes(const Battlefield& field, double now) {
  for (const Battlefield::Lane& lane : _lanesSeen) {
    const auto shown = [&](const Battlefield::Lane& other) { return other.id == lane.id; };
    if (std::ranges::none_of(field.lanes, shown)) _lanesGone.push_back({now, lane});
  }
  std::erase_if(_lanesGone, [&](const GoneLane& gone) { return now - gone.when > kLaneAfterglow; });
  // A boss's dash whose lane has turned after him since the last look follows him until the boss sets off: he weighs
  // it as a chase, and once it has gone out, as the lane that the boss rushes along. A monster's he steps across as
  // any lane: kept away from those too, he loses more runs among them.
  std::erase_if(_chasing, [&](uint64_t id) {
    return std::ranges::none_of(field.lanes, [&](const Battlefield::Lane& lane) { return lane.id == id; });
  });
  const auto chasing = [&](uint64_t id) { return Contains(_chasing, id); };
  std::vector<Battlefield::Lane> lanes;
  _chases.clear();
  _turnedAfterHim.clear();
  for (const Battlefield::Lane& lane : field.lanes) {
    const auto before = std::ranges::find(_lanesSeen, lane.id, &Battlefield::Lane::id);
    if (before != _lanesSeen.end() && TurnedAfterHim(*before, lane)) _turnedAfterHim.push_back(lane.id);
    if (!chasing(lane.id) && before != _lanesSeen.end() && IsBossDash(field, lane) && TurnedAfterHim(*before, lane))
      _chasing.push_back(lane.id);
    (chasing(lane.id) ? _chases : lanes).push_back(lane);
  }
  _lanesSeen = field.lanes;
  for (const GoneLane& gone : _lanesGone) lanes.push_back(gone.lane);
  return lanes;
}

void AutoplayBot::SetFollowingFansApart(std::vector<Battlefield::Lane>& lanes) {
  std::vector<Vector3> following;
  std::vector<bool> grouped(lanes.size()), apart(lanes.size());
  for (size_t first = 0; first < lanes.size(); ++first) {
    if (grouped[first]) continue;
    const Vector3 muzzle = lanes[first].from.WithY(0);
    const std::vector<size_t> lines = LinesFromOneMuzzle(lanes, grouped, first, muzzle);
    if (std::ssize(lines) < kFanLines) continue;
    Vector3 sum;
    size_t turned = 0;
    for (const size_t line : lines) {
      grouped[line] = true;
      sum += WayAlong(lanes[line]).Normalized();
      if (Contains(_turnedAfterHim, lanes[line].id)) ++turned;
    }
    // A ring, all round, whose lines add up to next to nothing, has gaps wherever he stands.
    if (sum.Magnitude() < static_cast<float>(lines.size()) * kLeastFanAlignment) continue;
    const bool followed = std::ranges::any_of(
        _followingMuzzles, [&](Vector3 seen) { return Vector3::Distance(seen, muzzle) < kFollowingShift; });
    if (!followed && 2 * turned < lines.size()) continue;
    // Once they stand still, as the thrower has wound up, they are where the shells will fly.
    if (followed && turned == 0) continue;
    following.push_back(muzzle);
    for (const size_t line : lines) apart[line] = true;
  }
  _followingMuzzles = std::move(following);
  for (size_t lane = lanes.size(); lane-- > 0;) {
    if (apart[lane]) lanes.erase(lanes.begin() + static_cast<std::ptrdiff_t>(lane));
  }
}

void AutoplayBot::MeasureHeroSpeed(const Battlefield& field, float elapsed) {
  if (_steeredLastTurn && elapsed > 0) {
    const float speed = Vector3::Distance(field.hero.WithY(0), _placeAtLastLook.WithY(0)) / elapsed;
    if (speed > kSlowestWalk) _heroSpeed = speed;
  }
  _placeAtLastLook = field.hero;
}

float AutoplayBot::Harm(const Battlefield& field, const std::vector<Flight>& flights,
                        const std::vector<Battlefield::Lane>& lanes, Vector3 way) const {
  // The shells weigh at every tick of the foresight; the ground about to be struck, the traps, the bodies and, in a
  // boss's room, the walls round him only where he ends, which a wall on his way brings nearer.
  const float walk = WalkShortOfTheWall(field, way);
  const float onTheWay = HarmOfTheShells(field, flights, way, walk);
  return HarmWhereHeEnds(field, lanes, HeroAt(field, way, walk, kForesightTicks * kTurnSeconds), onTheWay);
}

float AutoplayBot::WalkShortOfTheWall(const Battlefield& field, Vector3 way) const {
  float walk = kDodgeSeconds;
  if (const auto wall =
          way == Vector3{} ? std::nullopt : NavMesh::Raycast(field.hero, field.hero + way * _heroSpeed * walk))
    walk = std::max(0.f, wall->distance - kShortOfTheWall) / _heroSpeed;
  return walk;
}

Vector3 AutoplayBot::HeroAt(const Battlefield& field, Vector3 way, float walk, float time) const {
  return field.hero.WithY(0) + way * _heroSpeed * std::min(time, walk);
}

float AutoplayBot::HarmOfTheShells(const Battlefield& field, const std::vector<Flight>& flights, Vector3 way,
                                   float walk) const {
  float total = 0;
  for (int tick = 1; tick <= kForesightTicks; ++tick) {
    const float time = tick * kTurnSeconds;
    const Vector3 hero = HeroAt(field, way, walk, time);
    const float weight = 1 / (time + kForesightBlur);
    for (const Flight& flight : flights) {
      const float miss = Vector3::Distance(hero, flight.position + flight.velocity * time);
      if (miss < flight.reach) total += (flight.reach - miss) * weight;
    }
  }
  return total;
}

float AutoplayBot::HarmWhereHeEnds(const Battlefield& field, const std::vector<Battlefield::Lane>& lanes, Vector3 hero,
                                   float total) const {
  for (const Battlefield::Telegraph& blow : field.telegraphs) {
    if (const float depth = DepthIn(blow, hero.WithY(field.hero.y)); depth > 0) total += kTelegraphWeight * depth;
  }
  for (const Battlefield::Lane& lane : lanes) {
    if (const float depth = DepthIn(lane, hero); depth > 0) total += kTelegraphWeight * depth;
  }
  for (const Battlefield::Lane& chase : _chases) {
    const float length = WayAlong(chase).Magnitude();
    const float away = Vector3::Distance(hero, chase.from.WithY(0));
    if (away < length) total += kTelegraphWeight * (chase.halfWidth + kTelegraphMargin) * (1 - away / length);
  }
  for (const Vector3 muzzle : _followingMuzzles) {
    const float away = Vector3::Distance(hero, muzzle);
    if (away < kRoomFromAFan) total += kTelegraphWeight * (1 - away / kRoomFromAFan);
  }
  for (const Battlefield::Trap& trap : field.traps) {
    if (const float depth = DepthIn(trap, hero, field.heroRadius); depth > 0)
      total += kTrapWeight * (trap.steady ? 1 : kStrikingTrapShare) * depth;
  }
  for (const Battlefield::Patch& patch : field.patches) {
    if (const float depth = DepthIn(patch, hero, field.heroRadius); depth > 0) total += kTrapWeight * depth;
  }
  for (const Battlefield::Enemy& enemy : field.enemies) {
    if (enemy.leaping) continue;
    const float distance = Vector3::Distance(hero, enemy.position.WithY(0));
    if (const float closeness = kElbowRoom + enemy.radius - distance; closeness > 0) total += closeness;
    if (const float touch = enemy.radius + field.heroRadius + kTouchMargin - distance; touch > 0)
      total += kTelegraphWeight * touch;
  }
  if (HasBoss(field)) total += kCrampWeight * Cramp(hero.WithY(field.hero.y)) / kEighths;
  return total;
}

std::optional<Vector3> AutoplayBot::WayTo(Vector3 from, Vector3 goal) {
  const std::optional<NavMeshPath> path = NavMesh::CalculatePath(from, goal);
  if (!path || path->corners.size() < 2) return std::nullopt;
  for (const Vector3& corner : path->corners) {
    if (Vector3::Distance(corner.WithY(0), from.WithY(0)) > kCornerReached) return (corner - from).WithY(0);
  }
  return std::nullopt;
}

void AutoplayBot::Steer(Vector3 direction, float seconds) {
  const std::vector<KeyCode> keys = KeysFor(direction);
  _steeredLastTurn = !keys.empty();
  if (keys.empty()) return _player.Wait(seconds);
  for (const KeyCode key : keys) Input::PostKey(key, KeyPhase::Down);
  _player.Wait(seconds);
  for (const KeyCode key : keys) Input::PostKey(key, KeyPhase::Up);
}

void AutoplayBot::CheckProgress(const Battlefield& field) {
  Json state = GameState();
  state.Remove("objects");
  state["enemiesHealth"] = ToInt64(field.enemiesHealth);
  std::string progress = state.Dump();
  const double now = Time::Precise().unscaledNow;
  if (_lastProgressTime < 0 || progress != _lastProgress) {
    _lastProgress = std::move(progress);
    _lastProgressTime = now;
  } else if (now - _lastProgressTime >= kLongestStandstill) {
    throw CommandError(fmt::format("nothing has moved on for {} s", kLongestStandstill));
  }
}

}  // namespace drive
