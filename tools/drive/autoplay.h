#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "drive/game_access.h"

namespace drive {

class Driver;
class VisibleUi;

/// How the bot plays.
struct AutoplayStyle {
  /// Whether it steps out of the way of shells, of telegraphs, of traps and burning patches and of monsters that come
  /// too close, and walks round traps and patches.
  bool dodges = true;
};

/// A bot that plays through touches and keys: it answers dialogs, dodges, fights, picks abilities, walks to the gate,
/// and from the menu starts the newest chapter. It remembers what it saw from one call to the next, in one game: the
/// driver makes it afresh for a relaunched one.
class AutoplayBot {
 public:
  static constexpr float kLongestStandstill = 180;
  /// The ways that he looks and steps in, a turn of 45 degrees apart.
  static constexpr int kEighths = 8;

  explicit AutoplayBot(Driver& player) : _player(player) {}

  /// Plays that long, or until the screen opens, and tells whether it did. Throws `CommandError` when nothing has
  /// moved on for `kLongestStandstill` seconds.
  bool Play(float seconds, std::string_view until = {});

  AutoplayStyle style;

 private:
  /// A shell on its way towards the hero, as measured between two looks.
  struct Flight {
    engine::Vector3 position, velocity;
    /// How near its middle may pass him before it hits.
    float reach = 0;
  };
  /// Where something was seen at a look, and how near its middle may pass him before it hits.
  struct Sighting {
    uint64_t id = 0;
    engine::Vector3 position;
    float reach = 0;
    /// Its way as a whole, where that is not the way that it came from the last look.
    std::optional<engine::Vector3> velocity;
  };
  /// A lane that has gone out, and when it went.
  struct GoneLane {
    double when = 0;
    Battlefield::Lane lane;
  };

  /// One decision and its action, about a tenth of a second long.
  void Turn();
  /// Out of a fight, it forgets what it tracked in one: the next starts from a first look.
  void ForgetTheFight();
  /// Taps what answers the screen on top, if anything does, and tells whether it did. It looks at the UI once: every
  /// check reads that look, for none runs a frame, and the first action ends the answer.
  bool Answer();
  /// Types its own name into a name dialog that refuses the one offered, or closes one that refuses both.
  bool AnswerRefusedName(bool nameDialog, const VisibleUi& ui);
  /// Goes back from a locked chapter on the map to the menu, or, led to locked ones often enough, switches hard mode
  /// off there.
  bool LeaveLockedChapter(const VisibleUi& ui);
  /// Closes a tooltip that covers what would answer the screen beneath it, and waits out its fade.
  bool ShutTooltip();
  /// Lets a turn pass, having done nothing.
  bool WaitATurn();
  /// Waits a turn, instead of pressing a start, while the energy is no more than when a start was last refused for the
  /// lack of it, and tells whether it did.
  bool WaitForEnergy();
  /// The player's energy, as the state tells it.
  static int Energy();
  /// Taps it, and gives the game a turn to answer.
  void Press(std::string_view target);
  /// A turn in a room where he may move: out of harm's way if he dodges, else on to the gate or a monster. The hero
  /// shoots by himself whenever he stands.
  void Fight(const Battlefield& field);
  /// Whether he closes in on the first monster this turn: for a few turns of every cycle, but on a boss, and whenever
  /// no monster has been hurt for long.
  bool ClosesIn(const Battlefield& field, double now) const;
  /// Counts each monster's shell that lies still since the last look as a mine, ground that hurts round it.
  void AddMines(Battlefield& field) const;
  /// Every few turns of a fight: whether he has moved too little since the last check to be walking freely.
  bool IsStuck(engine::Vector3 hero);
  /// Holds for that long the keys of the one of eight ways nearest to the direction; a zero one stands still.
  void Steer(engine::Vector3 direction, float seconds);
  /// Where to step to be out of harm's way, if anywhere. It tracks the shells, the charging monsters, the lanes and his
  /// speed as it looks.
  std::optional<engine::Vector3> WayOutOfHarm(const Battlefield& field);
  /// The one of the eight ways that is less harmful than standing, and the least so, if any: the way of the last
  /// dodge while none is less harmful than it, and, in standing circles that no stride leaves, the way to the nearest
  /// open ground.
  std::optional<int> LeastHarmfulEighth(const Battlefield& field, const std::vector<Flight>& flights,
                                        const std::vector<Battlefield::Lane>& lanes);
  /// When he stands where a blow is about to fall: the one of the eight ways, of those not walled off at a stride
  /// (`risks` finite), whose straight walk reaches open ground soonest, off traps and patches, if any does within
  /// reach.
  std::optional<int> WayOutOfTheBlow(const Battlefield& field, const std::vector<Battlefield::Lane>& lanes,
                                     const std::array<float, kEighths>& risks) const;
  /// Whether the spot lies in a circle or a wedge that stood where it is at the last look too, as a boss's circles
  /// stand round the hero until they strike, not as the circles of the eggs in flight follow him.
  bool UnderAStandingBlow(const Battlefield& field, engine::Vector3 spot) const;
  /// The monsters' shells that fly at him, each with how near it may pass him, by its body and his.
  std::vector<Flight> TrackShells(const Battlefield& field, float elapsed);
  /// The monsters that rush at him, each as a flight as wide as its body.
  std::vector<Flight> TrackCharges(const Battlefield& field, float elapsed);
  /// The flights of those that come at him at that speed or faster, from where each was last seen; what was seen then
  /// becomes what is seen now.
  static std::vector<Flight> Track(const std::vector<Sighting>& sightings,
                                   std::unordered_map<uint64_t, engine::Vector3>& lastSeen, engine::Vector3 hero,
                                   float elapsed, float slowest);
  /// The lanes drawn now, and those that went out a moment ago: their blow falls just after. The lanes of the bosses'
  /// dashes that follow him are kept apart, as `_chases`.
  std::vector<Battlefield::Lane> TrackLanes(const Battlefield& field, double now);
  /// Takes out of the lanes the lines of each fan, left as lines, that turns after him (most of its lines turned since
  /// the last look, or some did from a muzzle that did so before), and keeps their muzzles, as `_followingMuzzles`.
  void SetFollowingFansApart(std::vector<Battlefield::Lane>& lanes);
  /// Learns his speed from his walk since the last look, where it steered him and he walked freely.
  void MeasureHeroSpeed(const Battlefield& field, float elapsed);
  /// How much harm walking that way would bring him in the next few turns; a zero way stands still.
  float Harm(const Battlefield& field, const std::vector<Flight>& flights, const std::vector<Battlefield::Lane>& lanes,
             engine::Vector3 way) const;
  /// How long he walks that way in the foresight, stopping short of a wall on it.
  float WalkShortOfTheWall(const Battlefield& field, engine::Vector3 way) const;
  /// Where he stands after `time` of walking that way for `walk` seconds at most.
  engine::Vector3 HeroAt(const Battlefield& field, engine::Vector3 way, float walk, float time) const;
  /// What the shells in flight would hurt him at each tick of the foresight on his way, the nearer ticks the more.
  float HarmOfTheShells(const Battlefield& field, const std::vector<Flight>& flights, engine::Vector3 way,
                        float walk) const;
  /// `total` and what lies where he ends: the ground about to be struck, the lanes, the nearness of the bosses' dashes
  /// and of the fans that follow him, the traps, the bodies and a boss's walls.
  float HarmWhereHeEnds(const Battlefield& field, const std::vector<Battlefield::Lane>& lanes, engine::Vector3 hero,
                        float total) const;
  /// The way to the first corner of the path to the goal that he has not reached, if there is a path.
  std::optional<engine::Vector3> WayTo(engine::Vector3 from, engine::Vector3 goal);
  /// Throws `CommandError` once nothing that the state tells but its count of objects, nor the monsters' health, has
  /// moved on for `kLongestStandstill` seconds.
  void CheckProgress(const Battlefield& field);

  Driver& _player;
  std::unordered_map<uint64_t, engine::Vector3> _shells, _bodies;
  /// The lanes of the last look, and those gone since, with when they went.
  std::vector<Battlefield::Lane> _lanesSeen;
  std::vector<GoneLane> _lanesGone;
  /// The lanes of the bosses' dashes that have followed him, by id, as long as they are drawn, and those drawn at this
  /// look.
  std::vector<uint64_t> _chasing;
  std::vector<Battlefield::Lane> _chases;
  /// The lanes that have turned after him since the last look, by id, and the muzzles of the fans whose lines have
  /// followed him, as long as they are drawn.
  std::vector<uint64_t> _turnedAfterHim;
  std::vector<engine::Vector3> _followingMuzzles;
  /// The circles and wedges of the last look.
  std::vector<Battlefield::Telegraph> _telegraphsSeen;
  /// When it last looked out for harm, and where the hero stood then.
  double _lastLookTime = 0;
  engine::Vector3 _placeAtLastLook;
  std::string _lastProgress;
  double _lastProgressTime = -1;
  engine::Vector3 _placeAtStuckCheck;
  /// As measured, in metres a second.
  float _heroSpeed = 5;
  bool _steeredLastTurn = false;
  /// The one of the eight ways that he stepped out of harm along at the last look, if he did.
  std::optional<int> _lastDodge;
  /// It has typed its own name into a name dialog that has not taken one since.
  bool _typedOwnName = false;
  /// How often it has tapped the save of the name dialog that is open.
  int _savesTapped = 0;
  /// How often it has gone back from a locked chapter on the map to the menu since it last played or left hard mode.
  int _lockedChaptersLeft = 0;
  /// The energy that a start was last refused for, until more has come back.
  std::optional<int> _energyWhenRefused;
  int _turns = 0;
  int _sidesteps = 0;
  /// The monsters' health when it last changed, and when that was.
  float _enemiesHealthSeen = 0;
  double _lastHurt = 0;
};

}  // namespace drive
