#include <functional>
#include <map>

#include "engine/assets/assets.h"
#include "engine/assets/content.h"
#include "engine/audio/audio.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "game/battle/components/shooting_components.h"
#include "game/battle/pools/effect_pool.h"
#include "game/battle/pools/game_pool.h"
#include "game/core/ecs/base_game_object_controller.h"
#include "game/core/ecs/entity.h"
#include "game/data/local_data_base.h"
#include "game/data/parameters/characteristics_names.h"
#include "game/data/parameters/parameters_data_collection.h"
#include "game/effects/base_effect_helper_links.h"
#include "game/effects/damage/damage_in_range_operations.h"
#include "game/effects/helpers/effect_launcher.h"
#include "game/effects/helpers/effects_helper.h"
#include "game/effects/shells/shell_view.h"
#include "game/effects/statuses/freeze.h"
#include "game/run/player_progress.h"
#include "support/game/arena_test.h"
#include "support/game/room_test.h"

namespace torvane {
namespace {

/// Lobbed bombs, mines and shards, fired by the attacks that the game gives them.
class LobsAndShardsTest : public ArenaTest {
 protected:
  static void Arm(const Ref<Entity>& caster, const char* shell, float range) {
    ArmWithShell(Params(caster), shell,
                 {{"EnemyDMG", 50},
                  {"WeaponDMG", 50},
                  {"ShellSpeed", 20},
                  {"ShellRange", range},
                  {"DmgAreaMeters", 3},
                  {"DmgAreaDegrees", 360}});
    Params(caster).SetInt("ShellQuantity", 1);
  }

  /// The most views of each kind that were out at once, over so many seconds.
  std::map<std::string, int> PeakViews(float seconds) {
    std::map<std::string, int> peaks;
    for (float time = 0; time < seconds; time += 0.02f) {
      std::map<std::string, int> now;
      for (const Ref<ShellView>& view : SceneManager::FindObjectsOfType<ShellView>()) {
        std::string name = view->GetSceneObject()->name;
        name.erase(name.find_last_not_of("0123456789") + 1);
        ++now[name];
      }
      for (const auto& [name, count] : now) peaks[name] = std::max(peaks[name], count);
      StepSeconds(0.02f);
    }
    return peaks;
  }

  /// How often a blast is heard in the two seconds after `fire`.
  int BlastsHeardAfter(const std::function<void()>& fire) {
    int blasts = 0;
    Audio::Started().Subscribe(kNoOwner, [&](const std::string& path) { blasts += path == "event:/Game/Blast"; });
    fire();
    StepSeconds(2);
    Audio::Started().UnsubscribeAll(kNoOwner);
    return blasts;
  }

  /// The attack that fires a shell asset, as a weapon or a monster names it.
  static std::string Launcher(const std::string& shell) {
    const std::string name = "Fire" + shell;
    Content::AddFile(fmt::format("effects/test/{}.yaml", name),
                     fmt::format("{{type: DistanceAttEffect, shellEffect: {}}}", shell));
    return name;
  }
};

TEST_F(LobsAndShardsTest, ALobComesDownOnThePointItWasAimedAt) {
  // The shell leaves a little ahead of the thrower, and must still land on the hero, not past him.
  const Ref<Entity> monster = AddMonster({0, 0, 6});
  Arm(monster, "EnemyFuseBomb", 30);
  Params(monster).SetFloat("ShellDestroyTimer", 0);
  Params(monster).SetFloat("DmgAreaMeters", 0.8f);
  Cast("MonsterFuseBomb", monster);
  StepSeconds(1);
  EXPECT_GT(Lost(hero), 0);
}

// A sprayed bomb bursts once, and is heard to burst as often where it comes down on the hero as where it comes down on
// the floor, not three times over in the ear where it strikes him on its way down.
TEST_F(LobsAndShardsTest, ASprayedBombIsHeardAsOftenWhereItStrikesTheHeroAsOnTheFloor) {
  // The hero stands at the centre, and a spray comes down a little short of the point that it is aimed at: aimed just
  // before him, it falls through his body; aimed further, it falls on the floor before him.
  const auto blastsOfASpray = [this](Vector3 aim) {
    return BlastsHeardAfter([&] {
      const Ref<Entity> monster = AddMonster({0, 0, 6});
      Arm(monster, "EnemyFuseBomb", 30);
      monster->GetComponent<AimComponent>()->data.SpellAimPos = aim;
      Cast("MonsterBombSpray", monster);
    });
  };
  const int onTheFloor = blastsOfASpray(Vector3::Forward * 4);
  const int onTheHero = blastsOfASpray(Vector3::Forward * 2);
  EXPECT_GT(onTheFloor, 0);
  EXPECT_EQ(onTheHero, onTheFloor);
}

// A bursting shell is heard to burst as often at the end of its range as on the hero, not three times over in the ear
// where it runs out of range.
TEST_F(LobsAndShardsTest, ABurstingShellIsHeardAsOftenAtTheEndOfItsRangeAsOnTheHero) {
  const auto blastsOfAShot = [this](float range) {
    return BlastsHeardAfter([&] {
      const Ref<Entity> monster = AddMonster({0, 0, 8});
      Arm(monster, "EnemyBomb", range);
      Params(monster).SetFloat("DmgAreaMeters", 1);
      Cast(Launcher("BurstingShell"), monster);
    });
  };
  const float unhurt = Lost(hero);
  const int short_ = blastsOfAShot(3);
  ASSERT_EQ(Lost(hero), unhurt) << "the shell that was to fall short reached the hero";
  const int onTheHero = blastsOfAShot(30);
  ASSERT_GT(Lost(hero), unhurt) << "the shell that was to reach the hero fell short";
  EXPECT_GT(short_, 0);
  EXPECT_EQ(short_, onTheHero);
}

TEST_F(LobsAndShardsTest, ATimerBombLiesItsFuseOutAndThenBurstsWhereItLanded) {
  const Ref<Entity> monster = AddMonster({0, 0, 4});
  Arm(monster, "EnemyFuseBomb", 30);
  Params(monster).SetFloat("ShellDestroyTimer", 2);
  Cast("MonsterFuseBomb", monster);
  // 4 m at 20 m/s lands in a fifth of a second; enemies and shields never set it off.
  StepSeconds(2);
  EXPECT_EQ(Lost(hero), 0);
  EXPECT_EQ(TickingEffects(), 1);
  StepSeconds(0.3f);
  EXPECT_GT(Lost(hero), 0);
  StepSeconds(0.5f);
  EXPECT_EQ(TickingEffects(), 0);

  // Out of the blast, nothing; and a fuse of 0 bursts as it lands.
  const float lost = Lost(hero);
  Params(monster).SetFloat("ShellDestroyTimer", 0);
  Params(monster).SetFloat("DmgAreaMeters", 1);
  TransformOf(hero)->SetPosition({3, 0, 0});
  Cast("MonsterFuseBomb", monster);
  StepSeconds(0.5f);
  EXPECT_EQ(Lost(hero), lost);
  EXPECT_EQ(TickingEffects(), 0);
}

TEST_F(LobsAndShardsTest, ShardsBurstInTheirCountLevelByLevel) {
  // A shell bursts into four shards, each of those into three, and the third level has none.
  Content::AddFile("effects/test/ChainShards.yaml",
                   R"({type: ShardAttSubShellEffect,
    multiSubShell: [{}, {ShellSpeedParamName: DoubleShardsSpeed, ShellRangeParamName: DoubleShardsRange,
                         ShellQuantityParamName: DoubleShardsQuantity, ShardsChaoticDegreesParamName: DoubleShardsChaoticDegrees,
                         ShardsTypeParamName: DoubleShardsType},
                    {ShellQuantityParamName: TripleShardsQuantity, ShardsTypeParamName: TripleShardsType}]})");
  Content::AddFile("effects/test/ChainShell.yaml", "{type: ShardAttShellEffect, shardAttSubShellEffect: ChainShards}");
  const Ref<Entity> monster = AddMonster({0, 0, 30});
  Arm(monster, "EnemyShard", 6);
  ParametersDataCollection& numbers = Params(monster);
  numbers.SetString("ShardsType", "EnemySplinter");
  numbers.SetString("DoubleShardsType", "EnemyArrow");
  numbers.SetString("TripleShardsType", "EnemyOrb");
  numbers.SetInt("ShardsQuantity", 4);
  numbers.SetInt("DoubleShardsQuantity", 3);
  numbers.SetInt("TripleShardsQuantity", 0);
  for (const char* key : {"ShardsSpeed", "DoubleShardsSpeed"}) numbers.SetFloat(key, 10);
  for (const char* key : {"ShardsRange", "DoubleShardsRange"}) numbers.SetFloat(key, 2);
  for (const char* key : {"ShardsChaoticDegrees", "DoubleShardsChaoticDegrees"}) numbers.SetFloat(key, 90);
  Cast(Launcher("ChainShell"), monster);
  const std::map<std::string, int> peaks = PeakViews(2.5f);
  EXPECT_EQ(peaks.at("EnemyShard"), 1);
  EXPECT_EQ(peaks.at("EnemySplinter"), 4);
  EXPECT_EQ(peaks.at("EnemyArrow"), 12);
  EXPECT_FALSE(peaks.contains("EnemyOrb"));
  EXPECT_EQ(TickingEffects(), 0);
}

TEST_F(LobsAndShardsTest, AMineLiesWhereItStoppedAndBurstsIntoItsShardsAfterItsCountdown) {
  const Ref<Entity> monster = AddMonster({0, 0, 30});
  Arm(monster, "EnemyCrystalMine", 26);
  ParametersDataCollection& numbers = Params(monster);
  numbers.SetFloat("ShellDestroyTimer", 1.5f);
  numbers.SetString("AttackFeedback", "feedTimer");
  numbers.SetString("ShardsType", "EnemySplinter");
  numbers.SetInt("ShardsQuantity", 5);
  numbers.SetFloat("ShardsSpeed", 10);
  numbers.SetFloat("ShardsRange", 3);
  numbers.SetFloat("ShardsChaoticDegrees", 72);
  Cast("MonsterCrystalMine", monster);
  // It flies 26 m in 1.3 s, passing through the hero, then lies 1.5 s before it bursts.
  const std::map<std::string, int> early = PeakViews(2.6f);
  EXPECT_FALSE(early.contains("EnemySplinter"));
  EXPECT_EQ(PeakViews(1).at("EnemySplinter"), 5);
}

TEST_F(LobsAndShardsTest, TheBlackRoseShellBurstsIntoSixSplinters) {
  const Ref<Entity> monster = AddMonster({0, 0, 6});
  Arm(hero, "HeroMortar", 16);
  Cast(Launcher("RoseMortarShell"), hero);
  const std::map<std::string, int> peaks = PeakViews(1.5f);
  EXPECT_EQ(peaks.at("HeroRoseShard"), 6);
  EXPECT_EQ(TickingEffects(), 0);
}

TEST_F(LobsAndShardsTest, AHeroShotThatBurstsIntoSplintersIsHeardToShatter) {
  std::vector<std::string> heard;
  Audio::Started().Subscribe(kNoOwner, [&](const std::string& path) { heard.push_back(path); });
  const Ref<Entity> monster = AddMonster({0, 0, 6});
  Arm(hero, "HeroBolt", 16);
  Cast(Launcher("Splinters"), hero);
  EXPECT_GT(PeakViews(1.5f)["HeroSplinter"], 0);
  EXPECT_NE(std::ranges::find(heard, "event:/Game/Shatter"), heard.end());
}

TEST_F(LobsAndShardsTest, TheRimeShellFreezesAroundItsFirstHitOncePerVolley) {
  const auto frozen = [](const Ref<Entity>& monster) {
    return Freeze::GetFreezeState(Params(monster)) == Freeze::FreezeState::Freezed;
  };
  Arm(hero, "HeroIceBolt", 30);
  Params(hero).SetInt("ShellQuantity", 3);
  Params(hero).SetFloat("ShellDegrees", 10);
  // The second volley is the first one's copy from the pool, at monsters that have never been frozen.
  for (const float side : {-20.f, 20.f}) {
    SCOPED_TRACE(side);
    const Ref<Entity> struck = AddMonster({side, 0, 6});
    const Ref<Entity> beside = AddMonster({side + 2.5f, 0, 7});
    const Ref<Entity> behind = AddMonster({side, 0, 16});
    TransformOf(hero)->Parent()->SetPosition({side, 0, 0});
    hero->GetComponent<AimComponent>()->data.aimEnemyId = struck->Id;
    Cast(Launcher("RimeFreezeShell"), hero);
    StepSeconds(0.5f);
    EXPECT_TRUE(frozen(struck));
    EXPECT_TRUE(frozen(beside));
    EXPECT_FALSE(frozen(behind));
    StepSeconds(3);
  }
}

/// The black rose's shards in the rooms of a run, each of which numbers its monsters anew.
class RoseShardsInARunTest : public RoomTest {
 protected:
  static constexpr char kRoom[] = "....s....\n.........\n.........\n....@....";

  /// Bursts the shards 3 m to the monster's side, as the mortar's shell does where it lands.
  void BurstShardsBefore(const Ref<Entity>& monster) {
    const Ref<BaseEffectHelperLinks> links = Get<BaseEffectHelperLinks>();
    const Vector3 landing = PositionOf(monster) + Vector3::Left * 3 + Vector3::Up;
    EffectLauncher(links, Entities())
        .Burst(links->BaseEffectFactory->Create(Assets::FindByName<BaseEffect>("effects", "RoseShards")), Hero(),
               links->DamageInRangeOperationsFactory->Create(Hero()), {landing, Vector3::Forward},
               CharacteristicsNames::WeaponBasic);
    StepSeconds(1);
  }

  /// As the mortar's shell records the monster that it strikes.
  static void StrikeWithTheMortar(const Ref<Entity>& monster) {
    Get<LocalDataBase>()->PlayerProgress->TempOneRoomPlayerCharacteristics.SetOrCreate(
        CharacteristicsNames::BlackroseHandMortarFirstDamageEnemyId, static_cast<float>(monster->Id));
  }
};

// The shards pass through the monster whom the mortar struck in the room, and hurt the one who has his number in the
// next: kept by his number, they would pass through him too, and through every later room's monster of that number, in
// this run and the next.
TEST_F(RoseShardsInARunTest, TheShardsPassThroughTheMonsterStruckInThisRoomAlone) {
  Wear("rose_mortar");
  const Ref<Entity> struck = FaceAStillMonster(kRoom);
  HoldFire();
  Toughen(struck);
  StrikeWithTheMortar(struck);
  const float whole = Health(struck);
  BurstShardsBefore(struck);
  EXPECT_EQ(Health(struck), whole) << "the shards pass through him";

  const int number = struck->Id;
  SetNextRooms(kRoom);
  StrikeDownTheEnemies();
  WalkOnToTheNextRoom();
  WaitForStage(GameStage::Battle);
  ASSERT_TRUE(StepUntil([] { return !Enemies().empty(); }, 5));
  const Ref<Entity> newcomer = Enemies().front();
  Pacify(newcomer);
  HoldFire();
  Toughen(newcomer);
  ASSERT_EQ(newcomer->Id, number) << "the room numbers its monsters as the one before did";
  const float before = Health(newcomer);
  BurstShardsBefore(newcomer);
  EXPECT_LT(Health(newcomer), before) << "the shards hurt him";
}

/// Mines planted by the hero's mortar where he aims, 30 m ahead being out of the way.
class PlantedMinesTest : public LobsAndShardsTest {
 protected:
  void SetUp() override {
    LobsAndShardsTest::SetUp();
    AddMonster({0, 0, 30});
    // As a room's loading does, so that a mine that went off waits in the pool for its next use.
    links->GamePool->EffectPool->PrewarmEffect(Asset("PlantedMine"), 4);
    _planter = Launcher("MinePlanter");
    Arm(hero, "HeroMortar", 30);
  }

  void Plant(float distance) {
    hero->GetComponent<AimComponent>()->data.SpellAimPos = {0, 0, distance};
    Cast(_planter, hero);
    StepSeconds(1.5f);
  }

  static std::vector<float> Mines() {
    std::vector<float> lying;
    for (const Ref<ShellView>& view : SceneManager::FindObjectsOfType<ShellView>()) {
      if (view->GetSceneObject()->name.starts_with("HeroMine")) lying.push_back(std::round(view->Position().z));
    }
    std::ranges::sort(lying);
    return lying;
  }

  std::string _planter;
};

TEST_F(PlantedMinesTest, PlantingBeyondTheCapTakesTheNewestMineAwayWithoutABlast) {
  for (const float distance : {4.f, 10.f, 16.f}) Plant(distance);
  const std::vector<float> lying = Mines();
  ASSERT_EQ(lying.size(), 3);
  EXPECT_EQ(lying[1] - lying[0], 6);
  const Ref<Entity> bystander = AddMonster({2, 0, lying[2]});
  Plant(22);
  EXPECT_EQ(Mines(), (std::vector<float>{lying[0], lying[1], lying[2] + 6}));
  EXPECT_EQ(Lost(bystander), 0);
}

TEST_F(PlantedMinesTest, AMineThatWentOffNoLongerCountsAgainstTheCap) {
  for (const float distance : {4.f, 10.f, 16.f}) Plant(distance);
  const std::vector<float> lying = Mines();
  ASSERT_EQ(lying.size(), 3);
  // A monster walks onto the first: it and whoever stands within 2 m are hurt, and farther ones are not.
  const Ref<Entity> near = AddMonster({1.5f, 0, lying[0] + 1});
  const Ref<Entity> far = AddMonster({3, 0, lying[0] + 2});
  const Ref<Entity> walker = AddMonster({-3, 0, lying[0]});
  for (float x = -3; x < 0; x += 0.1f) {
    TransformOf(walker)->Parent()->SetPosition({x, 0, lying[0]});
    StepSeconds(0.02f);
  }
  StepSeconds(0.5f);
  EXPECT_GT(Lost(walker), 0);
  EXPECT_GT(Lost(near), 0);
  EXPECT_EQ(Lost(far), 0);
  EXPECT_EQ(Mines(), (std::vector<float>{lying[1], lying[2]}));
  // Its pooled copy is not a live mine: the next one joins the two that lie.
  TransformOf(walker)->Parent()->SetPosition({-3, 0, lying[0]});
  Plant(22);
  EXPECT_EQ(Mines(), (std::vector<float>{lying[1], lying[2], lying[2] + 6}));
}

}  // namespace
}  // namespace torvane
