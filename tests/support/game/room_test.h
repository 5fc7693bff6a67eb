#pragma once

#include "engine/serial/yaml.h"
#include "game/battle/room/environment/environment_type.h"
#include "game/core/ecs/entity_manager.h"
#include "game/data/run_enums.h"
#include "game/effects/helpers/effects_helper.h"
#include "game/run/room_model.h"
#include "support/game/game_test.h"

namespace torvane {

class LevelInfoData;
class ParametersDataCollection;
class SerializableItem;

/// The real game, in a room that the test draws. Grids are those of docs/game/rooms.md.
class RoomTest : public GameTest {
 protected:
  /// Boots if need be, starts a run of the first chapter, and plays until the hero may move and the room has taken in
  /// its fight, its boss by name among it. Every room of the run is this one. `legend` is YAML, such as
  /// "{s: moss_slime}". A grid of fewer than 13 rows gets bare ones at its far end.
  void PlayRoom(const std::string& grid, const std::string& legend = "{s: moss_slime, a: thistle_archer}");
  void PlayRoom(const std::string& grid, const YamlNode& legend,
                EnvironmentType environment = EnvironmentType::Forest_2);
  /// Every room after this one is that one.
  static void SetNextRooms(const std::string& grid, const std::string& legend = "{s: moss_slime, a: thistle_archer}");
  /// Steps until the room has come that far, and throws if it does not, so that a test stops there from its helpers
  /// too.
  void WaitForStage(GameStage stage);

  static GameStage Stage();
  static Ref<EntityManager> Entities();
  static Ref<Entity> Hero();
  /// In the order of their spawning.
  static std::vector<Ref<Entity>> Enemies();

  static float Health(const Ref<Entity>& character);
  /// How far its body reaches from its middle over the ground.
  static float BodyRadius(const Ref<Entity>& character);
  /// How far apart their middles lie over the ground.
  static float Apart(const Ref<Entity>& one, const Ref<Entity>& other);
  /// Whether their bodies overlap: their middles lie closer than their reaches together.
  static bool Touch(const Ref<Entity>& one, const Ref<Entity>& other);
  /// Counted from the near left corner.
  static Vector3 CellCenter(int x, int z);
  /// The middle of the far row of a room of 13 rows, the fewest that a drawn room gets, with the gate just beyond it.
  static Vector3 BeforeTheGate();
  /// The far row of such a room, in a corner out of the gate's doorway: an open gate takes a hero in the far row's
  /// middle.
  static Vector3 FarCorner();
  static void Place(const Ref<Entity>& character, Vector3 position);
  /// Puts the hero just before the gate, and has him walk into it for a second, as a player does.
  void WalkIntoTheGate();
  /// Waits for the room to be won and its gate to open, walks into it, and steps until the next room's entities are
  /// there. Throws if they do not come.
  void WalkOnToTheNextRoom();
  /// Places the hero in a far corner of the room for a moment, then there, so that he comes into a neutral's circle
  /// as a player walks into it.
  void WalkHeroUpTo(Vector3 position);

  /// Adds an enemy to a room that is not cleared yet.
  Ref<Entity> SpawnMonster(const std::string& id, int x, int z);
  /// Has the pools hold that many more of the monster, as a room with them more would.
  void PoolMonsters(const std::string& id, int count);
  /// As `SpawnMonster`, from what the pools hold now.
  Ref<Entity> SpawnPooledMonster(const std::string& id, int x, int z);
  /// Boots to the root scene if need be, and has the hero wear the item of that rarity: from 1 up a weapon fires its
  /// custom attack. Answers the item worn.
  Shared<SerializableItem> Wear(const std::string& id, int rarity = 1);
  /// Gives the hero an ability of the effects book, as choosing its card does.
  void GiveEffect(std::string_view name);
  /// Plays that room with an ability that the hero took in the room before, as its copy is made when he appears there
  /// and hears every monster come in; returns once the first of them is there.
  void PlayRoomHolding(std::string_view ability, const std::string& grid, const std::string& legend);
  /// Keeps the hero's main weapon from firing.
  static void HoldFire(bool hold = true);
  /// Lets the hero's first shot take aim, then has his main weapon cool down for good, so that his spell guns alone
  /// hit. Throws if he never shoots.
  void HoldTheMainWeapon();
  /// Has every spell gun of the hero ready for its next use.
  static void ReadyTheSpellGuns();
  /// Has the hero's weapons loose one shell of that look at a time, straight ahead, at 20 m/s for 12 m.
  static void ShootSingly(const char* shellType);
  /// Makes a character too tough to die in a test.
  static void Toughen(const Ref<Entity>& character);
  /// Has a monster stand still and hurt only by touch.
  static void Pacify(const Ref<Entity>& monster);
  /// The telegraphs drawn on the ground.
  static long GroundMarks();
  /// Where the red ring that marks a monster coming up still shows a ring.
  static std::optional<Vector3> ComingUpRing();
  /// Kills a character as a blow that takes the last of its health does.
  static void Kill(const Ref<Entity>& character);
  /// Fells the hero, with a revive to be had, and raises him with it as a player does: the ground must show no mark
  /// as he falls, nor under the offer to raise him.
  void FallUnmarkedAndRise();
  /// Plays on until `reached`, for at most `seconds`: empty if it never is, else whether the ground showed a mark
  /// meanwhile.
  std::optional<bool> MarkedUntil(const std::function<bool()>& reached, float seconds);
  /// Kills every enemy with a blow of the hero's, through the rules of damage, as his shots would.
  static void StrikeDownTheEnemies();
  /// Whether the player may steer the hero: the stick is up and the game is not paused.
  static bool HeroIsFree();
  /// Once the room is won, takes whatever the kills brought, a level's cards first once the loot has flown to the hero,
  /// until he is free. Throws if he is not.
  void TakeWhatTheKillsBrought();
  /// Plays a room of one slime that stands still while the hero holds his fire: a calm place for screens to open.
  void PlayQuietRoom();
  /// Plays a room of traps whose one slime ("s") keeps the fight, and so the traps, going and does nothing else, while
  /// the hero holds his fire and cannot die.
  void PlayTraps(const std::string& grid, EnvironmentType environment = EnvironmentType::Forest_2);
  /// Waits for the fight with so many monsters, then has them stand still and the hero hold his fire, all too tough
  /// to die. Throws if no such fight comes.
  void StillFight(size_t monsters);
  /// Plays the room until its fight begins, and has its first monster, which the hero faces, stand still. Throws if
  /// no monster comes.
  Ref<Entity> FaceAStillMonster(const std::string& grid);
  /// Plays the room until its first monster comes, and leaves it to act, against a hero who holds his fire and cannot
  /// die. Throws if no monster comes.
  Ref<Entity> FaceAFightingMonster(const std::string& grid, const std::string& legend);

  /// The mode of the runs that `PlayRoom` starts.
  GameModeState runMode = GameModeState::Normal;
  /// The chapter's slot where they start: by default a fight, and one that opens with no offer of abilities.
  int runSlot = 1;

  /// Starts a run in `runSlot`, on the rooms set, from a game that has booted to its UI scene.
  void StartRun();
};

}  // namespace torvane
