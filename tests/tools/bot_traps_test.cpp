#include <limits>

#include "drive/autoplay.h"
#include "drive/game_access.h"
#include "engine/assets/assets.h"
#include "engine/scene/scene.h"
#include "game/battle/pools/effect_pool.h"
#include "game/battle/pools/game_pool.h"
#include "game/data/parameters/parameters_data_collection.h"
#include "game/effects/abilities/active_abilities.h"
#include "game/effects/base_effect_helper_links.h"
#include "game/effects/damage/damage_in_range_operations.h"
#include "game/effects/hazards/periodic_damage_area.h"
#include "game/effects/system/effect_factory.h"
#include "game/presentation/vfx/vfx_view.h"
#include "game/run/death/death_factory.h"
#include "support/game/room_test.h"
#include "support/row_names.h"

namespace torvane {
namespace {

/// The bot among traps, in a room whose one slime stands still far off and keeps the fight going.
class BotTrapsTest : public RoomTest {
 protected:
  /// The traps that the bot sees with their centre within a cell of that one.
  static std::vector<drive::Battlefield::Trap> TrapsOn(int x, int z) {
    std::vector<drive::Battlefield::Trap> found;
    for (const drive::Battlefield::Trap& trap : drive::LookAtRoom().traps) {
      if (Vector3::Distance(trap.centre, CellCenter(x, z).WithY(0)) < 1) found.push_back(trap);
    }
    return found;
  }

  /// Lays the pyre cultist's burning patch there, as the caster's blow would.
  void Scorch(const Ref<Entity>& caster, Vector3 where) {
    const Shared<BaseEffect> asset = Assets::Load<BaseEffect>("effects/monsters/ScorchPatch");
    // The pools hold enough for every patch that a test lays at once.
    constexpr int kPatches = 2;
    Get<GamePool>()->EffectPool->PrewarmEffect(asset, kPatches);
    Await(PoolMissingVfx(Get<BaseEffectHelperLinks>(), asset->GetGamePoolPrewarmData(kPatches, {})));
    const auto patch = Get<BaseEffectFactory>()->Create<PeriodicDamageArea>(asset);
    // By the patch's own numbers, whatever the caster's, and a monster's blow.
    const Shared<DamageInRangeOperations> operations = Get<DamageInRangeOperationsFactory>()->Create(caster);
    operations->SetParametersDataCollection(New<ParametersDataCollection>());
    operations->GetParametersDataCollection()->SetFloat("EnemyDMG", 40);
    patch->SetDamageInRange(operations);
    patch->SetData(where);
    Ref<BaseEffect>(patch)->InitEffect(nullptr, Entities());
    Get<EffectFactory>()->CreateTickableEntity(patch, -1);
  }

  /// Whether every patch that the bot sees lies where a visual effect shows on the floor.
  static bool PatchesAreShown() {
    const std::vector<Ref<VFXView>> shown = SceneManager::FindObjectsOfType<VFXView>();
    return std::ranges::all_of(drive::LookAtRoom().patches, [&](const auto& patch) {
      return std::ranges::any_of(shown, [&](const Ref<VFXView>& view) {
        return view->GetSceneObject()->ActiveInHierarchy() &&
               Vector3::Distance(view->GetTransform()->Position().WithY(0), patch.centre) < 0.1f;
      });
    });
  }
};

// What is stepped on of each trap that hurts, and nothing of those that push or slow; after the fight, only the saw.
TEST_F(BotTrapsTest, SeesTheGroundOfEachTrapThatHurtsWhileItIsArmed) {
  PlayTraps(R"(
    ....s....
    .........
    .!.|.*.~.
    .........
    ._.^.1.>.
    .........
    ....@....)");
  struct Case {
    int x, z;
    bool steady;
  };
  for (const Case& cell : {Case{1, 4, true}, Case{3, 4, false}, Case{5, 4, true}, Case{3, 2, true}, {5, 2, false}}) {
    SCOPED_TRACE(fmt::format("the cell {} {}", cell.x, cell.z));
    const std::vector<drive::Battlefield::Trap> traps = TrapsOn(cell.x, cell.z);
    ASSERT_EQ(Count(traps), 1);
    EXPECT_EQ(traps.front().steady, cell.steady);
    // Smaller than the cell, so that brushing past is safe.
    EXPECT_GT(traps.front().halfSize.x, 0.5f);
    EXPECT_LT(traps.front().halfSize.x, 1);
    EXPECT_NEAR(traps.front().halfSize.x, traps.front().halfSize.z, 0.01f);
  }
  for (const auto& [x, z] : {std::pair{7, 4}, {1, 2}, {7, 2}}) EXPECT_TRUE(TrapsOn(x, z).empty()) << x << " " << z;
  // The hero and the slime are measured alike, each by his own body.
  const drive::Battlefield field = drive::LookAtRoom();
  EXPECT_GT(field.heroRadius, 0);
  ASSERT_EQ(Count(field.enemies), 1);
  EXPECT_GT(field.enemies.front().radius, 0);
  EXPECT_NE(field.enemies.front().radius, field.heroRadius);

  Get<DeathFactory>()->KillEntity(First(Enemies())->Id);
  WaitForStage(GameStage::AfterBattle);
  // The saw runs on; the rest fade.
  EXPECT_TRUE(StepUntil([] { return Count(drive::LookAtRoom().traps) == 1; }, 3)) << "The faded traps still count";
  EXPECT_EQ(Count(TrapsOn(5, 4)), 1);
}

// The ground that monsters leave hurting, each as it shows on the floor: where an elite pyre cultist's blast fell,
// where a puffcap's venom lob burst and where it died in a cloud, and the trail behind an elite boar.
class BotHurtingGroundTest : public BotTrapsTest, public testing::WithParamInterface<const char*> {};

TEST_P(BotHurtingGroundTest, SeesTheGroundThatAMonsterLeavesHurting) {
  const std::string_view monster = GetParam();
  PlayRoom("....m....\n.........\n.........\n.........\n....@....", fmt::format("{{m: {}}}", monster));
  HoldFire();
  Toughen(Hero());
  Toughen(First(Enemies()));
  ASSERT_TRUE(StepUntil([] { return !drive::LookAtRoom().patches.empty(); }, 30)) << "it left no hurting ground";
  EXPECT_TRUE(PatchesAreShown());
  // Each as wide as it hurts.
  const float radius = monster == "tusk_boar_elite" ? 1.85f : Params(First(Enemies())).FloatOr("DmgAreaMeters");
  for (const auto& patch : drive::LookAtRoom().patches) EXPECT_FLOAT_EQ(patch.radius, radius);
  if (monster != "puffcap_elite") return;
  ASSERT_TRUE(StepUntil([] { return drive::LookAtRoom().patches.empty(); }, 10)) << "the puddle never dried";
  const float cloud = Params(First(Enemies())).FloatOr("DeathExplosionArea");
  Kill(First(Enemies()));
  ASSERT_TRUE(StepUntil([] { return !drive::LookAtRoom().patches.empty(); }, 1)) << "it died in no cloud";
  EXPECT_TRUE(PatchesAreShown());
  EXPECT_FLOAT_EQ(drive::LookAtRoom().patches.front().radius, cloud);
}

INSTANTIATE_TEST_SUITE_P(Monsters, BotHurtingGroundTest,
                         testing::Values("pyre_cultist_elite", "puffcap_elite", "tusk_boar_elite"), RowNamedByItsId());

// The same patch that the hero lays, for his enemies, is no harm to him.
TEST_F(BotTrapsTest, SeesNoHarmInTheGroundThatTheHeroSetsBurning) {
  PlayTraps("....s....\n.........\n.........\n.........\n....@....");
  Scorch(Hero(), CellCenter(4, 2));
  Scorch(First(Enemies()), CellCenter(2, 2));
  const std::vector<drive::Battlefield::Patch> patches = drive::LookAtRoom().patches;
  ASSERT_EQ(Count(patches), 1);
  EXPECT_LT(Vector3::Distance(patches.front().centre, CellCenter(2, 2).WithY(0)), 0.01f);
}

// Set down in a burning patch, with another round the slime that he closes in on, the bot steps out of the first
// before it burns him a second time and keeps out of the other; a hero who does not dodge burns on.
TEST_F(BotTrapsTest, StepsOutOfBurningGroundAsAPlayerDoes) {
  PlayTraps("....s....\n.........\n.........\n.........\n.........\n.........\n....@....");
  for (const bool dodges : {true, false}) {
    SCOPED_TRACE(dodges ? "dodging" : "standing");
    player.Bot().style.dodges = dodges;
    Toughen(Hero());
    const float unhurt = Health(Hero());
    Place(Hero(), CellCenter(4, 2));
    Scorch(First(Enemies()), CellCenter(4, 2));
    Scorch(First(Enemies()), CellCenter(4, 5));
    ASSERT_TRUE(StepUntil([&] { return Health(Hero()) < unhurt; }, 1)) << "The patch did not burn";
    const float burntOnce = Health(Hero());
    const float burn = unhurt - burntOnce;
    for (int turn = 0; turn < 30; ++turn) player.Autoplay(0.1f);
    if (dodges) {
      EXPECT_GE(Health(Hero()), burntOnce - burn / 2);
    } else {
      EXPECT_LT(Health(Hero()), burntOnce - 1.5f * burn) << "He burnt less than three times";
    }
    // The next starts on cool ground.
    StepSeconds(4);
  }
}

// A burning patch that the slime left between the bot and the gate: he walks round it on his way, his body never on
// it, rather than walk up to it and step out once it would burn him.
TEST_F(BotTrapsTest, WalksRoundBurningGroundOnHisWay) {
  PlayTraps("....s....\n.........\n.........\n.........\n.........\n.........\n....@....");
  const Ref<Entity> slime = First(Enemies());
  Kill(slime);
  WaitForStage(GameStage::AfterBattle);
  const Vector3 patch = CellCenter(4, 3).WithY(0);
  Scorch(slime, patch);
  const float unhurt = Health(Hero());
  const drive::Battlefield field = drive::LookAtRoom();
  ASSERT_EQ(Count(field.patches), 1);
  const float touching = field.patches.front().radius + field.heroRadius;
  float nearest = std::numeric_limits<float>::infinity();
  for (int turn = 0; turn < 35 && PositionOf(Hero()).z <= patch.z; ++turn) {
    player.Autoplay(0.1f);
    nearest = std::min(nearest, Vector3::Distance(PositionOf(Hero()).WithY(0), patch));
  }
  EXPECT_GT(PositionOf(Hero()).z, patch.z) << "he never went by the patch";
  EXPECT_GT(nearest, touching) << "he set foot in the fire";
  EXPECT_EQ(Health(Hero()), unhurt);
}

// Set down in a field of steel spikes, the bot steps off them before they strike a second time, and keeps off them as
// it closes in on the slime beyond; a hero who does not dodge stands in them and is struck again and again.
TEST_F(BotTrapsTest, StepsOffSpikesAsAPlayerDoes) {
  constexpr int kTurns = 50;
  PlayTraps(R"(
    ....s....
    .........
    .........
    .........
    .........
    .........
    .........
    ...!!!...
    ...!!!...
    ...!!!...
    .........
    ....@....)");
  for (const bool dodges : {true, false}) {
    SCOPED_TRACE(dodges ? "dodging" : "standing");
    player.Bot().style.dodges = dodges;
    Toughen(Hero());
    // On the near row, so that closing in on the slime leads him across the field.
    const float unhurt = Health(Hero());
    Place(Hero(), CellCenter(4, 2));
    ASSERT_TRUE(StepUntil([&] { return Health(Hero()) < unhurt; }, 1)) << "The spikes did not strike";
    const float struckOnce = Health(Hero());
    const float blow = unhurt - struckOnce;
    for (int turn = 0; turn < kTurns; ++turn) player.Autoplay(0.1f);
    if (dodges) {
      EXPECT_EQ(Health(Hero()), struckOnce);
    } else {
      EXPECT_LT(Health(Hero()), struckOnce - 1.5f * blow) << "He was struck less than three times";
    }
  }
}

}  // namespace
}  // namespace torvane
