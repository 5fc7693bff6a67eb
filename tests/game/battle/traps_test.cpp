/*
 * Lays traps in rooms drawn as text and checks what they do to whoever stands in them, how they
 * look, and when they stop. A test builds the room, moves the hero or the monster onto a trap,
 * lets game time run, and compares health, positions or what is drawn before and after. Each grid
 * holds one s, the enemy whose death brings the stage after the battle. One group of tests runs
 * once for each biome, another once for each entry of a table of trap types; saws and rails of
 * special shape are added to a room already in play.
 */
#include "engine/assets/content.h"
#include "engine/async/time.h"
#include "engine/base/strings.h"
#include "engine/particles/particle_system.h"
#include "engine/render/bitmap.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/scene/scene_object.h"
#include "game/battle/ai/monster_ai.h"
#include "game/battle/room/build/room_build_system.h"
#include "game/battle/room/levels/level_info_data.h"
#include "game/battle/traps/rail_parts.h"
#include "game/battle/traps/trap_chainsaw_controller.h"
#include "game/battle/traps/trap_component.h"
#include "game/battle/traps/trap_entity_view.h"
#include "game/core/ecs/base_game_object_controller.h"
#include "game/core/helpers/stage_helpers.h"
#include "game/data/local_data_base.h"
#include "game/data/parameters/parameters_data_collection.h"
#include "game/data/parameters/unit_characteristics.h"
#include "game/run/death/death_factory.h"
#include "support/game/room_test.h"

namespace torvane {
namespace {

class TrapsTest : public RoomTest {
 protected:
  // Some tests lean on the order of this list: traps of a grid are expected from the top row down
  // and from left to right, and one added during play is expected last.
  static std::vector<Ref<Entity>> Traps() {
    return Entities()->QueryEntities<TrapComponent>(EntityGroupNames::Trap).ToList();
  }
};

/// Each biome lays the traps in its own look; the look must still show them strike.
class TrapLooksTest : public TrapsTest, public testing::WithParamInterface<EnvironmentType> {};

TEST_P(TrapLooksTest, FloorSpearsRiseOutOfEveryCellAsTheyStrike) {
  PlayTraps(R"(
    s........
    .........
    ..|||....
    .........
    ....@....)",
            GetParam());
  const std::vector<Ref<Entity>> traps = Traps();
  ASSERT_EQ(Count(traps), 1);
  // A biome's look must give each cell a descendant named "spears"; the check in the loop below
  // stops the test before a missing one is asked for its position.
  std::vector<Ref<Transform>> spears;
  for (const Ref<Transform>& cell : First(traps)->GameObjectController.Cast<TrapEntityView>()->GetCells())
    spears.push_back(cell->FindDescendant("spears"));
  ASSERT_EQ(Count(spears), 3);
  // The heights at rest differ with the look, so the rise is measured against each cell's own
  // height before the strike.
  std::vector<float> down;
  for (const Ref<Transform>& spear : spears) {
    ASSERT_TRUE(spear) << "A cell without spears";
    down.push_back(spear->Position().y);
  }

  const float health = Health(Hero());
  // The hero stands on the middle cell alone, yet all three cells have to show the strike.
  Place(Hero(), CellCenter(3, 2));
  ASSERT_TRUE(StepUntil([&] { return Health(Hero()) < health; }, 3)) << "The spears never struck";
  // The harm may come while the spears are still on their way up, so they get a moment before
  // their heights are read.
  StepSeconds(0.2f);
  for (size_t i = 0; i < spears.size(); ++i)
    EXPECT_GT(spears[i]->Position().y, down[i] + 1) << "Cell " << i << " struck unseen";
}

TEST_P(TrapLooksTest, ABlockRidesItsRailsAndCarriesTheHero) {
  PlayTraps(R"(
    s........
    .........
    ---------
    .........
    ....@....)",
            GetParam());
  ASSERT_EQ(Count(Traps()), 1);
  // No key is pressed from here on, so whatever way he makes is the block's doing.
  Place(Hero(), CellCenter(4, 2));
  const Vector3 start = PositionOf(Hero());
  StepSeconds(1.5f);
  EXPECT_GT(Vector3::Distance(start, PositionOf(Hero())), 1) << "The block never carried him";
}

// Ground that slides the hero is still ground to walk on: the volcano's obsidian, a dark sheet inside a raised curb,
// read as a trench that no player would step into. In every land the sheet is about as light as the floor beside it.
TEST_P(TrapLooksTest, SlidingGroundReadsAsFloorNotAsAPit) {
  PlayTraps(R"(
    s........
    .........
    ..___....
    ..___....
    ..___....
    .........
    ....@....)",
            GetParam());
  // In the corner the hero is clear of both spots whose brightness is compared.
  Place(Hero(), CellCenter(8, 0));
  StepSeconds(0.5f);
  const Bitmap picture = Graphics::Screenshot();
  // Averages a square of 13 by 13 pixels around the point, 169 in all, so that a single crack or
  // highlight does not decide the result.
  const auto grey = [&](Vector3 at) {
    const Vector3 point = Camera::Main()->WorldToScreenPoint(at);
    float sum = 0;
    int count = 0;
    for (int dx = -6; dx <= 6; ++dx) {
      for (int dy = -6; dy <= 6; ++dy) {
        sum += ScreenPixel(picture, ToInt(point.x) + dx, ToInt(point.y) + dy).Grayscale();
        ++count;
      }
    }
    return sum / static_cast<float>(count);
  };
  // Both spots lie in row z = 3, the middle of the sheet and the second cell beyond its edge. A
  // floor of 0.5 asks for a sheet brighter than 0.3.
  const float sheet = grey(CellCenter(3, 3)), floor = grey(CellCenter(6, 3));
  EXPECT_GT(sheet, 0.6f * floor) << "sheet " << sheet << ", floor " << floor;
}

INSTANTIATE_TEST_SUITE_P(Biomes, TrapLooksTest,
                         testing::Values(EnvironmentType::Forest_2, EnvironmentType::Desert_1, EnvironmentType::Snow,
                                         EnvironmentType::Burning_Village),
                         [](const testing::TestParamInfo<EnvironmentType>& info) { return EnumName(info.param); });

// The empty cells between the symbols keep neighbouring traps apart, so each cell is a trap of its
// own and the hero touches one at a time.
TEST_F(TrapsTest, EveryTypeIsBuiltAndNoticesTheHero) {
  PlayTraps(R"(
    s........
    .........
    ^.!.|.=.-
    .........
    _.~.%.:.>
    .........
    1.2.3.4.5
    .........
    ....@....)");
  ASSERT_EQ(Count(Traps()), 15);
  for (int index = 0; const Ref<Entity>& trap : Traps()) {
    const Ref<TrapComponent> component = trap->GetComponent<TrapComponent>();
    // Turns the running number into a cell, five to a row and every second cell: trap 7 is at x =
    // 7 % 5 * 2 = 4 and z = 6 - 7 / 5 * 2 = 4, where the % is drawn.
    Place(Hero(), CellCenter(index % 5 * 2, 6 - index / 5 * 2));
    Step(3);
    EXPECT_GT(component->TrappedEntityData.Get(Hero()->Id), 0) << component->TrapTypeName;
    // His starting cell has no trap on it, so the count must fall back to 0; a trap that kept him
    // would go on acting on him from afar.
    Place(Hero(), CellCenter(4, 0));
    Step(3);
    EXPECT_EQ(component->TrappedEntityData.Get(Hero()->Id), 0) << component->TrapTypeName;
    ++index;
  }
}

/// What a trap does to a hero who stands in it, or walks through it; the hero's own thorns hurt only his enemies.
enum class Job { Hurts, HurtsEnemies, Slows, Carries, Glides };

// One row of the table that drives the tests below; the type is the name the room legend knows the
// trap by.
struct TrapCase {
  std::string_view type;
  Job job;
  /// Rails run along the middle row; every other trap covers the three middle cells of it, and those of the rows
  /// beside.
  bool rail = false;
};

// GoogleTest finds this by its name and argument type, and shows the trap's type in messages
// instead of raw bytes.
void PrintTo(const TrapCase& trap, std::ostream* out) { *out << trap.type; }

// Builds a room around the one trap type under test and measures how the hero moves on a given
// cell, so the same walk can be compared on the trap and on bare ground.
class EveryTrapTest : public TrapsTest, public testing::WithParamInterface<TrapCase> {
 protected:
  // The middle of 13 rows. The trap reaches from row 5 to row 7 at most, which leaves row 2 as
  // bare ground to compare with.
  static constexpr int kRow = 6;

  std::string Grid() const {
    // Looks the symbol up backwards, from the trap's type to the key of the legend. Entries that
    // carry cellData are passed over, so the trap is laid in its plain form.
    const auto symbol = [] {
      const YamlNode legend = Content::Definition("rooms/legend");
      for (const auto& [key, meaning] : legend.Entries()) {
        if (meaning.IsMap() && meaning.Get<std::string>("trap", "") == GetParam().type && !meaning.Find("cellData"))
          return key;
      }
      throw std::runtime_error("No symbol stands for the trap");
    }();
    std::vector<std::string> rows(13, ".........");
    rows[0] = "s........";
    // Text rows count from the top and z from the bottom, hence 12 - z: z = 7 is rows[5], and the
    // hero's row z = 1 is rows[11].
    for (int z = kRow - 1; z <= kRow + 1; ++z) {
      std::string& row = rows[12 - z];
      if (GetParam().rail) {
        if (z == kRow) row = std::string(9, symbol[0]);
      } else {
        // Columns 3 to 5 of three rows, a patch of nine cells that is still expected to make one
        // trap.
        row.replace(3, 3, std::string(3, symbol[0]));
      }
    }
    rows[12 - 1][4] = '@';
    return Join("\n", rows);
  }

  /// How far the hero gets from a cell in half a second, walking to the right, once he has stood there a while: sand
  /// holds him the more, the longer he stays.
  float Stride(int x, int z) {
    Place(Hero(), CellCenter(x, z));
    StepSeconds(4);
    const Vector3 start = PositionOf(Hero());
    player.Key("d", 0.5f);
    return Vector3::Distance(start, PositionOf(Hero()));
  }

  /// How far he slides after a short run to the right ends there.
  float Drift(int x, int z) {
    Place(Hero(), CellCenter(x, z));
    StepSeconds(0.5f);
    player.Key("d", 0.3f);
    // Measured from where the key is let go, so the run itself does not count, just the slide
    // after it.
    const Vector3 released = PositionOf(Hero());
    StepSeconds(1);
    return Vector3::Distance(released, PositionOf(Hero()));
  }
};

TEST_P(EveryTrapTest, DoesItsJobToTheHero) {
  PlayTraps(Grid());
  ASSERT_EQ(Count(Traps()), 1);
  switch (GetParam().job) {
    case Job::Hurts: {
      // Read before he is put on the trap, so that a strike at the very first step counts too. The
      // 8 seconds are an upper bound; the wait ends with the first loss.
      const float health = Health(Hero());
      Place(Hero(), CellCenter(4, kRow));
      EXPECT_TRUE(StepUntil([&] { return Health(Hero()) < health; }, 8)) << "He stood in it unhurt";
      break;
    }
    case Job::HurtsEnemies: {
      const float health = Health(Hero());
      Place(Hero(), CellCenter(4, kRow));
      // He stands in the thorns alone first, so that a loss could not be put down to the monster,
      // which joins him on the next cell afterwards.
      EXPECT_FALSE(StepUntil([&] { return Health(Hero()) < health; }, 4)) << "His own thorns hurt him";
      const Ref<Entity> monster = First(Enemies());
      const float its = Health(monster);
      Place(monster, CellCenter(3, kRow));
      EXPECT_TRUE(StepUntil([&] { return Health(monster) < its; }, 4)) << "A monster stood in them unhurt";
      break;
    }
    case Job::Slows: {
      // Bare ground is measured before and after the trap, in the same column. If he gets 2 units
      // far on it, he must get less than 1.6 in the trap and between 1.9 and 2.1 once out again.
      const float bare = Stride(3, 2);
      EXPECT_LT(Stride(3, kRow), bare * 0.8f);
      EXPECT_NEAR(Stride(3, 2), bare, bare * 0.05f) << "He stayed slowed once out of it";
      break;
    }
    case Job::Carries: {
      Place(Hero(), CellCenter(4, kRow));
      const Vector3 start = PositionOf(Hero());
      StepSeconds(1.5f);
      EXPECT_GT(Vector3::Distance(start, PositionOf(Hero())), 1) << "He stood still in it";
      break;
    }
    case Job::Glides: {
      const float bare = Drift(3, 2);
      // The margin is a fixed length rather than a share, since on bare ground he may hardly slide
      // at all.
      EXPECT_GT(Drift(3, kRow), bare + 0.3f);
      break;
    }
  }
}

/// The traps that hurt.
using HurtingTrapTest = EveryTrapTest;

TEST_P(HurtingTrapTest, HurtsNobodyOnceTheRoomIsWon) {
  PlayTraps(Grid());
  // The room is won while the hero is still off the trap, so no harm from the fight itself can
  // reach the check below.
  Get<DeathFactory>()->KillEntity(First(Enemies())->Id);
  WaitForStage(GameStage::AfterBattle);
  Step(1);  // a trap sees that the fight is over in its next step
  const float health = Health(Hero());
  Place(Hero(), CellCenter(4, kRow));
  // The same 8 seconds within which DoesItsJobToTheHero demands harm, so a trap still at work
  // would be caught.
  EXPECT_FALSE(StepUntil([&] { return Health(Hero()) < health; }, 8)) << "It hurt him on the way to the gate";
}

/// The traps on rails, laid with their room.
using RailTrapTest = EveryTrapTest;

TEST_P(RailTrapTest, LeavesWithItsRailsOnceTheRoomIsWon) {
  PlayTraps(Grid());
  // Gathered while the fight is on, and held on to, so that the very same parts can be asked again
  // after the room is won.
  const auto drawn = First(Traps())->GameObjectController->GetComponentsInChildren<Renderer>(true);
  const auto shows = [](const Ref<Renderer>& part) { return part->GetSceneObject()->ActiveInHierarchy(); };
  // If nothing showed to begin with, the check at the end would hold without anything having left.
  ASSERT_TRUE(std::ranges::any_of(drawn, shows));
  Get<DeathFactory>()->KillEntity(First(Enemies())->Id);
  WaitForStage(GameStage::AfterBattle);
  StepSeconds(1);
  EXPECT_TRUE(std::ranges::none_of(drawn, shows)) << "a rail, or what rode on it, stayed";
}

// A type added here needs a legend symbol without cellData, or Grid() throws. Its name becomes
// part of a test name, so it must be unique and made of letters, digits and underscores. Its job
// and rail flag decide which of the narrower suites it joins.
constexpr TrapCase kTraps[] = {
    {"forest_spikes", Job::Hurts},     {"steel_spikes", Job::Hurts},      {"floor_spears", Job::Hurts},
    {"chainsaw", Job::Hurts, true},    {"moveblock", Job::Carries, true}, {"gliding", Job::Glides},
    {"slowness", Job::Slows},          {"bushes_slowness", Job::Slows},   {"quicksand", Job::Slows},
    {"direct_movement", Job::Carries}, {"geyser_fire", Job::Hurts},       {"geyser_ice", Job::Hurts},
    {"geyser_swamp", Job::Hurts},      {"ghostly_hands", Job::Hurts},     {"enemy_damage_zone", Job::HurtsEnemies}};

// Keeps 8 of the 15 types; the hero's own thorns stay out, as their job is HurtsEnemies.
std::vector<TrapCase> HurtingTraps() {
  std::vector<TrapCase> hurting;
  std::ranges::copy_if(kTraps, std::back_inserter(hurting),
                       [](const TrapCase& trap) { return trap.job == Job::Hurts; });
  return hurting;
}

std::vector<TrapCase> RailTraps() {
  std::vector<TrapCase> rails;
  // The member itself serves as the condition, which leaves the chainsaw and the moving block.
  std::ranges::copy_if(kTraps, std::back_inserter(rails), &TrapCase::rail);
  return rails;
}

std::string TrapName(const testing::TestParamInfo<TrapCase>& info) { return std::string(info.param.type); }

INSTANTIATE_TEST_SUITE_P(Traps, EveryTrapTest, testing::ValuesIn(kTraps), TrapName);
INSTANTIATE_TEST_SUITE_P(Traps, HurtingTrapTest, testing::ValuesIn(HurtingTraps()), TrapName);
INSTANTIATE_TEST_SUITE_P(Traps, RailTrapTest, testing::ValuesIn(RailTraps()), TrapName);

TEST_F(TrapsTest, SpikesHurtAndACurrentCarriesTheHeroItsWay) {
  PlayTraps(R"(
    s........
    .........
    ^..>>>>..
    .........
    ....@....)");
  const float health = Health(Hero());
  Place(Hero(), CellCenter(0, 2));
  StepSeconds(1.5f);
  EXPECT_LT(Health(Hero()), health);

  // The first of the current's four cells. Cells are 2 wide, so more than 1 along x takes him past
  // the edge of it, while z must hardly change.
  Place(Hero(), CellCenter(3, 2));
  StepSeconds(1);
  EXPECT_GT(PositionOf(Hero()).x, CellCenter(3, 2).x + 1);
  EXPECT_NEAR(PositionOf(Hero()).z, CellCenter(3, 2).z, 0.1f);
}

// Spikes take a share of the hero's health that his armour does not soften.
TEST_F(TrapsTest, SpikesBiteAlikeThroughAnyArmour) {
  PlayTraps(R"(
    s........
    .........
    ^........
    .........
    ....@....)");
  // A bite is the difference between two readings of health, so harm from anywhere else would be
  // counted into it.
  Pacify(First(Enemies()));
  ParametersDataCollection& run = *Get<LocalDataBase>()->PlayerCharacteristics()->MainParams;
  // With this at 0, PArmor is the one armour value that differs between the two bites.
  run.SetFloat("EquipArmor", 0);
  const auto bite = [&](float armour) {
    run.SetFloat("PArmor", armour);
    // He waits off the spikes first, so that both bites start from the same state and none is left
    // over from the last.
    Place(Hero(), CellCenter(4, 2));
    StepSeconds(1.5f);
    const float health = Health(Hero());
    Place(Hero(), CellCenter(0, 2));
    // An ASSERT cannot stand in a lambda that returns a value; a missing bite comes back as 0 and
    // is stopped by the check that follows the first call.
    EXPECT_TRUE(StepUntil([&] { return Health(Hero()) < health; }, 3)) << "He stood in them unhurt";
    return health - Health(Hero());
  };
  const float bare = bite(0);
  ASSERT_GT(bare, 0);
  EXPECT_FLOAT_EQ(bite(500), bare);
}

TEST_F(TrapsTest, ACurrentsChevronsDriftTheWayItCarries) {
  PlayTraps(R"(
    s........
    ..<<<<...
    .........
    ..>>>>...
    ....@....)");
  const std::vector<Ref<Entity>> currents = Traps();
  ASSERT_EQ(Count(currents), 2);
  for (const Ref<Entity>& current : currents) {
    const auto chevrons = current->GameObjectController->GetComponentsInChildren<ParticleSystem>();
    ASSERT_EQ(Count(chevrons), 4) << "one on each cell";
    // The second chevron marks a cell inside the current, with room ahead to be carried whichever
    // way it runs.
    const Vector3 start = chevrons[1]->GetTransform()->Position().WithY(0);
    Place(Hero(), start);
    StepSeconds(0.5f);
    // The way is taken from the hero's real movement, not from the symbol drawn, so look and
    // effect are held against each other.
    const Vector3 carried = (PositionOf(Hero()) - start).WithY(0).Normalized();
    ASSERT_GT(Vector3::Distance(start, PositionOf(Hero()).WithY(0)), 0.5f) << "The current never carried him";
    // A dot product above 0.95 allows about 18 degrees between the chevron and the way he was
    // carried.
    for (const Ref<ParticleSystem>& chevron : chevrons)
      EXPECT_GT(Vector3::Dot(chevron->GetTransform()->Forward(), carried), 0.95f);
  }
}

TEST_F(TrapsTest, FloorSpearsArmAgainOnlyWhenTheLastOneOnThemMayArmThem) {
  PlayTraps(R"(
    s........
    .........
    ..|||||..
    .........
    ....@....)");
  const Ref<Entity> monster = First(Enemies());
  const float health = Health(Hero());
  // Hero and monster stand at opposite ends of one trap, cells 2 and 6 of its row, so both are on
  // it at once without standing in each other's way.
  Place(Hero(), CellCenter(2, 2));
  StepSeconds(0.3f);
  // The monster counts for the spears, but cannot arm them, and came on last.
  Place(monster, CellCenter(6, 2));
  StepSeconds(1.5f);
  const float once = Health(Hero());
  EXPECT_LT(once, health) << "The spears never struck";
  // The hero has not left the trap all this while; that he does not set it off again shows that
  // the one who came last decides.
  StepSeconds(6);
  EXPECT_EQ(Health(Hero()), once) << "They armed again under the monster";

  // The hero steps off and on again, and arms them.
  Place(Hero(), CellCenter(2, 0));
  // The trap needs time to notice that he has gone. Put straight back, he would not count as the
  // newest arrival.
  StepSeconds(0.3f);
  Place(Hero(), CellCenter(2, 2));
  StepSeconds(1.5f);
  EXPECT_LT(Health(Hero()), once);
}

TEST_F(TrapsTest, ASawStartsOnItsCellAndLeavesAfterTheBattleWithItsRail) {
  PlayTraps("s...@....");
  Helpers::SetMainOffset(Helpers::EnvironmentSceneOffset() + Vector3(0, 0, 2));
  TrapConfig rail{"chainsaw"};
  // Six cells in a row along x at z = 5, with the saw on the third; speed is given on every cell.
  for (int x = 0; x < 6; ++x) rail.Cells.push_back({{x, 0, 5}, "speed=2", x == 2 ? "there_is_saw=true" : ""});
  // Taken before the trap is built, as game time may pass while the building is awaited and the
  // saw would already be running.
  const float start = Time::FixedNow();
  Await(Get<RoomBuildSystem>()->AddTrapsInRuntime({rail}));

  const auto& rails = First(Traps())->GameObjectController->GetComponent<TrapChainsawController>()->Rails();
  ASSERT_EQ(Count(rails), 1);
  // The centres of the end cells lie 5 * 2 = 10 apart, and each open end takes off half a unit: 10
  // - 1 = 9.
  EXPECT_EQ(rails[0].Distance(), 9);
  const Ref<ChainsawContainer> saw = At(rails[0].Saws, 0);
  // The saw leaves the centre of its cell to the right at 2 units a second, so half a second after
  // the start it should be 1 unit on, give or take 0.1.
  EXPECT_LT(Vector3::Distance(saw->GetTransform()->Position(),
                              CellCenter(2, 5) + Vector3::Right * 2 * (Time::FixedNow() - start)),
            0.1f);

  Get<DeathFactory>()->KillEntity(First(Enemies())->Id);
  WaitForStage(GameStage::AfterBattle);
  StepSeconds(1);
  EXPECT_FALSE(saw->GetSceneObject()->ActiveSelf());
  // Bare, the rail would lead nowhere: its tiles dissolve with the saw.
  const auto drawn = First(Traps())->GameObjectController->GetComponentsInChildren<Renderer>(true);
  // A check that none of the parts shows would also hold for an empty list.
  ASSERT_FALSE(drawn.empty());
  EXPECT_TRUE(std::ranges::none_of(drawn, [](const Ref<Renderer>& part) {
    return part->GetSceneObject()->ActiveInHierarchy();
  })) << "a rail tile stayed";
}

// While the hero lies fallen the fight stands still, and its traps with it: a current carries his body no further,
// nor does a saw run on along its rail, until he rises or the result comes.
TEST_F(TrapsTest, TheTrapsStandStillWhileTheHeroLiesFallen) {
  PlayTraps(R"(
    s........
    .........
    >>>>>>>>>
    .........
    ....@....)");
  Place(Hero(), CellCenter(0, 2));
  StepSeconds(0.5f);
  // Proves that the current runs while he is up; without that, his lying still later on would show
  // nothing.
  ASSERT_GT(PositionOf(Hero()).x, CellCenter(0, 2).x + 0.2f) << "the current never carried the hero";
  Helpers::SetMainOffset(Helpers::EnvironmentSceneOffset() + Vector3(0, 0, 2));
  TrapConfig rail{"chainsaw"};
  for (int x = 0; x < 6; ++x) rail.Cells.push_back({{x, 0, 5}, "speed=2", x == 2 ? "there_is_saw=true" : ""});
  Await(Get<RoomBuildSystem>()->AddTrapsInRuntime({rail}));
  // The grid's current is in the list as well, so the rail is taken from the end.
  const auto& rails = Traps().back()->GameObjectController->GetComponent<TrapChainsawController>()->Rails();
  const Ref<ChainsawContainer> saw = At(At(rails, 0).Saws, 0);

  Kill(Hero());
  // The step lets the fall take hold before the positions are noted, so a last movement in that
  // step is not held against the traps.
  Step();
  const Vector3 heroAt = PositionOf(Hero()), sawAt = saw->GetTransform()->Position();
  StepSeconds(3);
  EXPECT_LT(Vector3::Distance(PositionOf(Hero()), heroAt), 1e-4f);
  // At 2 units a second a running saw would cover 6 units in these 3 seconds, far more than the
  // tolerance.
  EXPECT_LT(Vector3::Distance(saw->GetTransform()->Position(), sawAt), 1e-4f);
}

// Nor do the thorns of his side hurt a monster that stands in them with him, which could win the room under his body.
TEST_F(TrapsTest, TheHerosThornsSpareAMonsterWhileHeLiesFallen) {
  PlayTraps(R"(
    s........
    .........
    ...555...
    .........
    ....@....)");
  const Ref<Entity> slime = First(Enemies());
  Toughen(slime);
  Place(Hero(), CellCenter(4, 2));
  Place(slime, CellCenter(3, 2));
  // Shows that the thorns do reach the slime where it stands. The 1e6f counts on Toughen having
  // given it just that much health, so the two must change together.
  ASSERT_TRUE(StepUntil([&] { return Health(slime) < 1e6f; }, 4)) << "the thorns never hurt the slime";

  Kill(Hero());
  Step();
  // Read after the step in which the hero falls; harm done up to then is not counted.
  const float health = Health(slime);
  StepSeconds(3);
  EXPECT_EQ(Health(slime), health);
}

TEST_F(TrapsTest, RailsRunBetweenTheCentresOfTheirEndCellsAndStopShortOfAnOpenEnd) {
  using Axis = TrapChainsawController::Rail::Axis;
  PlayTraps("s...@....");
  struct Expected {
    Axis axis;
    Vector3 start;
    float length;
  };
  // Cells are 2 wide and a rail stops half a unit short of an open end. For three cells in a row
  // the outer centres are 4 apart, so the rail starts half a unit past the first centre and is 4 -
  // 1 = 3 long.
  const Vector3 half = Vector3::Right * 0.5f;
  const Vector3 halfAlongZ = Vector3::Forward * 0.5f;
  // All the shapes are laid in the same room one after another, so each has cells of its own. In
  // the cross the centre cell belongs to both rails, which is why five cells give two rails of
  // three.
  const struct {
    const char* shape;
    std::vector<TrapConfigCell> cells;
    std::vector<Expected> rails;
  } cases[] = {
      {"a cell alone", {{{8, 0, 2}}}, {{Axis::XAxis, CellCenter(8, 2), 0}}},
      {"a row", {{{0, 0, 4}}, {{1, 0, 4}}, {{2, 0, 4}}}, {{Axis::XAxis, CellCenter(0, 4) + half, 3}}},
      {"a cross with a saw at its centre",
       {{{6, 0, 5}}, {{5, 0, 6}}, {{6, 0, 6}, "", "there_is_saw=true"}, {{7, 0, 6}}, {{6, 0, 7}}},
       {{Axis::ZAxis, CellCenter(6, 5) + halfAlongZ, 3}, {Axis::XAxis, CellCenter(5, 6) + half, 3}}},
      {"a row whose middle runs along z",
       {{{0, 0, 9}}, {{1, 0, 9}, "", "orientation=2"}, {{2, 0, 9}}},
       {{Axis::XAxis, CellCenter(0, 9) + half, 3}, {Axis::ZAxis, CellCenter(1, 9), 0}}},
  };
  for (const auto& [shape, cells, expected] : cases) {
    TrapConfig trap{"chainsaw"};
    trap.Cells = cells;
    Await(Get<RoomBuildSystem>()->AddTrapsInRuntime({trap}));
    // Traps of the earlier cases are still in the room; the newest is the last.
    const auto& rails = Last(Traps())->GameObjectController->GetComponent<TrapChainsawController>()->Rails();
    ASSERT_EQ(Count(rails), Count(expected)) << shape;
    for (size_t i = 0; i < rails.size(); ++i) {
      EXPECT_EQ(rails[i].Orientation, expected[i].axis) << shape << " " << i;
      EXPECT_EQ(rails[i].StartPosition, expected[i].start) << shape << " " << i;
      EXPECT_FLOAT_EQ(rails[i].Distance(), expected[i].length) << shape << " " << i;
      // Each rail gets exactly one saw, also where no cell asks for one, and the single mark at
      // the centre of the cross serves both of its rails.
      EXPECT_EQ(Count(rails[i].Saws), 1) << shape << " " << i;
    }
  }
}

}  // namespace
}  // namespace torvane
