#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/base/maths/vector.h"
#include "engine/serial/json.h"
#include "engine/ui/shown_elements.h"

namespace engine {
class SceneObject;
}

/// All that the driver knows of the game. The rest of it sees only the engine.
namespace drive {

/// Throws `std::invalid_argument` for a `--server` that the game would refuse.
void CheckServer(const std::string& server);

/// Starts the game in the current application, as the window does. `server` is what `--server` takes.
void BootGame(const std::string& server);

/// Makes the player one who is through the tutorial rooms and the prologue, so that the game opens on the menu.
/// Tells whether it could yet: only once the launch scene has loaded the save. Throws `std::logic_error` once the UI
/// scene has loaded, whose launch has opened the tutorial or the menu already, unless the player is through both.
bool SkipTutorial();

/// Puts the save at that content key (a `SaveGame`, such as `config/save/cheat`) in place of the player's, and writes
/// it to the data folder. Tells whether it could: only once the launch scene has loaded the save; throws if there is no
/// such save.
bool LoadSave(const std::string& key);

/// From the next room that a run loads on, every one is the room of that name, dressed as its stage's slot, and a run
/// taken up in a fight left unwon comes back in the slot before, as the game's own choice brings it, or, in the run's
/// first room, in that fight; an empty name gives the run back the rooms that its stages draw. Throws
/// `std::invalid_argument` if no room has that name.
void UseRoom(const std::string& name);

/// The names of the open screens, from the back to the front.
std::vector<std::string> OpenScreens();
/// The same, among what was shown when `CollectShownElements` looked.
std::vector<std::string> OpenScreens(std::span<const engine::ShownElement> shown);

/// The name of the screen that holds the object, or empty where none does.
std::string ScreenHolding(const engine::SceneObject& object);

/// What the `state` command prints.
engine::Json GameState();

/// What a player sees of the room in play, in world units on the floor's plane.
struct Battlefield {
  struct Enemy {
    /// Its entity's: the same from one look to the next.
    uint64_t id = 0;
    engine::Vector3 position;
    /// Of its body, on the floor.
    float radius = 0;
    /// Whether it is a boss, whose health bar stands at the top of the screen.
    bool boss = false;
    /// Whether it is in mid-leap: it comes down on the circle that marks its landing, and hurts nobody on its way.
    bool leaping = false;
  };
  struct Shell {
    uint64_t id = 0;
    engine::Vector3 position;
    /// Whether it can hurt the hero: a monster's, not one of his own shots or his allies', which pass through him.
    bool hostile = true;
    /// Of its body, as it shows: the dread king's big orbs touch the hero further off than an arrow does.
    float radius = 0;
    /// A shell that weaves from side to side keeps to a band about the line that it set off along, which its way
    /// from one look to the next, swinging across, does not show.
    struct Weave {
      /// Where it would be on that line, and its speed along it.
      engine::Vector3 onTheLine, velocity;
      /// How far its wave takes it to either side.
      float sway = 0;
    };
    std::optional<Weave> weave;
  };
  /// Ground where a blow is about to fall round a point: a circle, or the wedge of one that a swipe or a breath sweeps.
  struct Telegraph {
    /// The half angle of a circle, in degrees.
    static constexpr float kCircleHalfAngle = 180;

    engine::Vector3 centre;
    float radius = 0;
    /// Which way a wedge points from its centre, on the floor, and half its angle, in degrees.
    engine::Vector3 facing{0, 0, 1};
    float halfAngle = kCircleHalfAngle;
  };
  /// A straight band on the ground: a shot's or a dash's line, a thrust's square.
  struct Lane {
    /// The telegraph's: a line with corners is a lane for each stretch.
    uint64_t id = 0;
    engine::Vector3 from, to;
    float halfWidth = 0;
  };
  /// Ground that hurts whoever stands on it, as a trap shows it: a cell of spikes or of a vent, a saw on its rail.
  struct Trap {
    /// Its square on the floor: the centre, and half its width along x and along z.
    engine::Vector3 centre, halfSize;
    /// Whether it hurts all the while he stands on it, as spikes and a saw do; spears, vents and grave hands strike
    /// now and then.
    bool steady = true;
  };
  /// Ground that hurts whoever stands on it for a few seconds, as its look lies on the floor.
  struct Patch {
    engine::Vector3 centre;
    float radius = 0;
  };
  /// A neutral who waits to meet the hero, as the circle on the floor that holds the trigger of his meeting.
  struct Neutral {
    engine::Vector3 centre;
    float reach = 0;
    /// Whether he gives what he has for nothing, where it is still of use: an angel's blessing, a sharper's first
    /// game, the gunsmith's first gift, but in the run's last room. The devil's price is health, and the gunsmith's
    /// later gifts cost a video.
    bool free = false;
  };

  /// Whether the hero stands in a room and may be steered.
  bool heroMayMove = false;
  engine::Vector3 hero;
  /// Of his body, on the floor: a trap hurts him as soon as it touches it.
  float heroRadius = 0;
  /// The living enemies, in the order of their spawning.
  std::vector<Enemy> enemies;
  /// Their health, summed: it falls while a fight goes on.
  float enemiesHealth = 0;
  /// Everything that flies, the hero's own shots included, as he tells them from the monsters' by their look.
  std::vector<Shell> shells;
  /// The ground where a blow is about to fall round a point, as drawn.
  std::vector<Telegraph> telegraphs;
  /// The ground where a blow is about to fall along a line or in a square, each cut into straight stretches.
  std::vector<Lane> lanes;
  /// The traps that would hurt the hero now; those that have faded, as they do once a room is won, are left out.
  std::vector<Trap> traps;
  /// Ground that hurts the hero all the while he stands on it, for a few seconds: a patch that burns or poisons where
  /// a blow or a lob fell or a monster died, a point of the trail that some monsters leave; his own, which hurt only
  /// monsters, are left out.
  std::vector<Patch> patches;
  /// The neutrals who wait in the room and have not met the hero yet: walking into the circle on the floor that holds
  /// the reach of one starts his meeting.
  std::vector<Neutral> neutrals;
  /// The spots where a monster is about to come up, each as the red ring that marks it until it is there: an arena's
  /// wave, a summoner's call, one that went under the ground and comes back up. It touches whoever stands on the spot
  /// as it rises.
  std::vector<Patch> rings;
  /// Whether the gate ends the run: past it, nothing that a neutral gives is of use.
  bool lastRoom = false;
  /// Where the way out is, while no enemy stands in it and no ring marks one about to come: an arena waits for the
  /// hero to walk in, and its wave comes up about him once he has crossed its line.
  std::optional<engine::Vector3> gate;
};

/// What the player sees of the room in play: nothing, and a hero who may not move, out of one, while he lies fallen or
/// while a screen over the room takes the stick away.
Battlefield LookAtRoom();
/// The same, given the open screens, as `OpenScreens` tells them this frame.
Battlefield LookAtRoom(std::span<const std::string> screens);

}  // namespace drive
