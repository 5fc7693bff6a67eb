#include <functional>
#include <set>

#include "engine/physics/collider.h"
#include "game/battle/ai/attacks/attack_state.h"
#include "game/battle/ai/attacks/before_attack_state.h"
#include "game/battle/ai/monster_ai.h"
#include "game/battle/pools/game_pool.h"
#include "game/battle/pools/vfx_pool.h"
#include "game/battle/pools/view_pools.h"
#include "game/data/i_characteristics_manager.h"
#include "game/data/parameters/unit_characteristics.h"
#include "game/data/tables/monster_characteristics_container.h"
#include "game/effects/effects_book.h"
#include "game/effects/statuses/elemental_effect.h"
#include "game/effects/system/effect_factory.h"
#include "game/run/death/death_factory.h"
#include "support/game/room_test.h"
#include "support/row_names.h"

namespace torvane {
namespace {

constexpr float kMonsterPatience = 40;
// A boss's scenario may pick its phases at random: King Gloop draws his leaps or his eggs at his third step, and may
// go some minutes without drawing his leaps.
constexpr float kBossPatience = 480;
constexpr float kKillPatience = 20;

/// What a monster did while the hero stood still before it.
struct Trace {
  Vector3 start;
  float startToHero = 0;
  float furthestFromStart = 0;
  float nearestToHero = 1e9f;
  float furthestFromHero = 0;
  bool hasBurrowed = false;
  bool hasHidden = false;
  bool hasWoundUp = false;
  bool hasMarkedTheGround = false;
  std::set<int> phases;
};

/// How each kind of movement shows itself.
const std::map<std::string, std::function<bool(const Trace&)>, std::less<>> kMovements = {
    {"", [](const Trace& t) { return t.furthestFromStart < 0.5f; }},
    {"AI_eHunter", [](const Trace& t) { return t.nearestToHero < t.startToHero - 3; }},
    {"AI_eNinjaHunter", [](const Trace& t) { return t.nearestToHero < t.startToHero - 3 && t.hasHidden; }},
    {"AI_eHaoticRun", [](const Trace& t) { return t.furthestFromStart > 2; }},
    {"AI_eHaoticRunLite", [](const Trace& t) { return t.furthestFromStart > 2; }},
    {"AI_eNinjaHaotic", [](const Trace& t) { return t.furthestFromStart > 2 && t.hasHidden; }},
    {"AI_eGuardHaotic", [](const Trace& t) { return t.furthestFromStart > 1 && t.furthestFromStart < 10; }},
    {"AI_eStayAway", [](const Trace& t) { return t.furthestFromHero > t.startToHero + 1; }},
    {"AI_eRushRunner", [](const Trace& t) { return t.furthestFromStart > 6; }},
    {"AI_eUnstoppable", [](const Trace& t) { return t.furthestFromStart > 6; }},
    {"AI_eDashRunner", [](const Trace& t) { return t.nearestToHero < 3; }},
    {"AI_eHaoticTeleport", [](const Trace& t) { return t.hasBurrowed && t.furthestFromStart > 2; }},
    {"AI_eTargetTeleport", [](const Trace& t) { return t.hasBurrowed && t.nearestToHero < t.startToHero - 2; }},
};

/// Puts the monsters of the content, one after another, in a room with a hero who stands still.
class MonstersTest : public RoomTest {
 protected:
  void EnterArena() {
    // The one in the corner only keeps the room from being cleared.
    PlayRoom(R"(
      k........
      .&.....&.
      .........
      .........
      .........
      .........
      .........
      .........
      ....@....
      .........
      .........
      .........
      .........)",
             "{k: puffcap}");
    ASSERT_TRUE(StepUntil([] { return !Enemies().empty(); }));
    _keeper = First(Enemies());
    Pacify(_keeper);
    Toughen(_keeper);
    Params(_keeper).SetInt("TargetType", 0);
    HoldFire();
  }

  static std::vector<Ref<UnitCharacteristics>> Rows() {
    std::vector<Ref<UnitCharacteristics>> rows;
    for (const auto& row : Get<MonsterCharacteristicsContainer>()->Items) {
      const std::string type = row->Characteristics->MainParams->StringOr("Type");
      if (type == "EnemyMob" || type == "EnemyBoss") rows.push_back(row->Characteristics);
    }
    return rows;
  }

  static void Follow(Trace& trace, const Ref<Entity>& monster) {
    const Vector3 at = PositionOf(monster);
    const float toHero = Vector3::Distance(at, PositionOf(Hero()));
    const MonsterAI& ai = *monster->GetComponent<AIComponent>()->AI;
    trace.hasBurrowed |= !ai.NavAgent->IsActiveAndEnabled();
    if (!trace.hasBurrowed || ai.NavAgent->IsActiveAndEnabled()) {
      trace.furthestFromStart = std::max(trace.furthestFromStart, Vector3::Distance(trace.start, at));
      trace.nearestToHero = std::min(trace.nearestToHero, toHero);
      trace.furthestFromHero = std::max(trace.furthestFromHero, toHero);
    }
    trace.hasHidden |= Params(monster).IntOr("TargetType") != 1;
    const bool isWindingUp = ai.CurrentState().Is<BeforeAttackState>();
    trace.hasWoundUp |= isWindingUp;
    trace.hasMarkedTheGround |= isWindingUp && GroundMarks() > 0;
    if (const int phase = Params(monster).IntOr("Index")) trace.phases.insert(phase);
  }

  Ref<Entity> Challenge(const std::string& id) {
    Place(Hero(), CellCenter(4, 4));
    Toughen(Hero());
    return SpawnMonster(id, 4, 8);
  }

  static bool IsAlive(const Ref<Entity>& monster) { return Contains(Enemies(), monster); }

  /// Kills whatever a monster leaves behind, and lets its shells fly out.
  void ClearArena() {
    for (int generation = 0; generation < 3; ++generation) {
      for (const Ref<Entity>& enemy : Enemies()) {
        if (enemy != _keeper) Get<DeathFactory>()->KillEntity(enemy->Id);
      }
      StepSeconds(1.5f);
    }
    EXPECT_EQ(Count(Enemies()), 1);
  }

  Ref<Entity> _keeper;
};

TEST_F(MonstersTest, EachMovesAsItsKindTelegraphsHurtsAndFallsToTheHero) {
  EnterArena();
  const std::vector<Ref<UnitCharacteristics>> rows = Rows();
  EXPECT_GE(rows.size(), 30u);
  for (const Ref<UnitCharacteristics>& row : rows) {
    SCOPED_TRACE(row->Id);
    const ParametersDataCollection& main = *row->MainParams;
    const bool isBoss = !row->PhasesParamsCollection.empty();
    EXPECT_EQ(isBoss, main.StringOr("Type") == "EnemyBoss") << "only bosses have phases";
    const std::string movement = main.StringOr("TypeAI");
    const std::string attack = main.StringOr("AttackType");
    const auto kind = kMovements.find(movement);
    ASSERT_TRUE(isBoss || kind != kMovements.end()) << "no expectation for " << movement;
    // A rush runner pays the hero no heed, and hurts only what it runs into.
    const bool seeksHero = movement != "AI_eRushRunner";
    const bool attacks = isBoss || !(attack.empty() || attack == "NonAtt");
    const bool marks = isBoss || !main.StringOr("AttackFeedback").empty();

    const Ref<Entity> monster = Challenge(row->Id);
    Trace trace{.start = PositionOf(monster),
                .startToHero = Vector3::Distance(PositionOf(monster), PositionOf(Hero()))};
    const float health = Health(Hero());
    bool hasHurt = false;
    const auto hasShownAll = [&] {
      Follow(trace, monster);
      if (!seeksHero && trace.furthestFromStart > 2) Place(Hero(), PositionOf(monster));
      hasHurt |= Health(Hero()) < health;
      const bool hasMoved = isBoss ? trace.furthestFromStart > 1 : kind->second(trace);
      return hasHurt && hasMoved && trace.hasWoundUp == attacks && trace.hasMarkedTheGround == marks &&
             trace.phases.size() == row->PhasesParamsCollection.size();
    };
    EXPECT_TRUE(StepUntil(hasShownAll, isBoss ? kBossPatience : kMonsterPatience))
        << "hurt " << hasHurt << ", went " << trace.furthestFromStart << " from its start, " << trace.nearestToHero
        << " to " << trace.furthestFromHero << " from the hero, burrowed " << trace.hasBurrowed << ", hid "
        << trace.hasHidden << ", wound up " << trace.hasWoundUp << ", marked " << trace.hasMarkedTheGround << ", "
        << trace.phases.size() << " of " << row->PhasesParamsCollection.size() << " phases";

    Place(Hero(), CellCenter(4, 4));
    Params(monster).SetFloat("health", 1);
    HoldFire(false);
    EXPECT_TRUE(StepUntil([&] { return !IsAlive(monster); }, kKillPatience)) << "the hero's shots never killed it";
    HoldFire();
    ClearArena();
  }
}

/// While it lives, counts the objects of one key that a pool hands out, and the attacks that monsters begin.
template <class Pool, class View>
class Tally {
 public:
  Tally(Ref<Pool> pool, std::string key, const std::vector<Ref<Entity>>& monsters)
      : _pool(std::move(pool)), _key(std::move(key)) {
    for (const Ref<Entity>& monster : monsters) _monsters.push_back(monster->GetComponent<AIComponent>()->AI);
    for (const Ref<MonsterAI>& monster : _monsters) monster->OnSwitchState.Subscribe(_onState);
    _pool->OnObjectSpawned.Subscribe(_onSpawn);
  }
  ~Tally() {
    for (const Ref<MonsterAI>& monster : _monsters) monster->OnSwitchState.Unsubscribe(_onState);
    _pool->OnObjectSpawned.Unsubscribe(_onSpawn);
  }
  Tally(const Tally&) = delete;
  Tally& operator=(const Tally&) = delete;

  int spawned = 0;
  int attacks = 0;
  /// Attacks begun after this are left out.
  bool countingAttacks = true;

 private:
  Ref<Pool> _pool;
  std::string _key;
  std::vector<Ref<MonsterAI>> _monsters;
  Action<Ref<BaseAiState>> _onState{kNoOwner, [this](const Ref<BaseAiState>& state) {
                                      if (countingAttacks && state.Is<AttackState>()) ++attacks;
                                    }};
  Action<std::string, Ref<View>> _onSpawn{kNoOwner, [this](const std::string& key, const Ref<View>&) {
                                            if (key == _key) ++spawned;
                                          }};
};
using ShellTally = Tally<ShellViewPool, ShellView>;
using VfxTally = Tally<VFXPool, VFXView>;

/// A room of one kind of monster that attacks a hero who neither fights back nor falls, to see that the pools hold
/// what it throws.
class MonsterSupplyTest : public RoomTest {
 protected:
  void Face(const std::string& grid, const std::string& legend, size_t monsters) {
    PlayRoom(grid, legend);
    WaitForStage(GameStage::Battle);
    HoldFire();
    Toughen(Hero());
    ASSERT_TRUE(StepUntil([monsters] { return Count(Enemies()) == monsters; }));
  }

  /// Plays on for `seconds`, counting only the attacks begun `lastAttack` or more before the end, which have struck by
  /// then.
  template <class T>
  void Watch(T& tally, float seconds, float lastAttack) {
    StepSeconds(seconds - lastAttack);
    tally.countingAttacks = false;
    StepSeconds(lastAttack);
  }

  /// Plays on for `seconds`, and gives the fewest looks of the key that the pool held free meanwhile: one that has
  /// never run dry has never failed to show one.
  int FewestFree(const std::string& key, float seconds) {
    const Ref<VFXPool> pool = Get<GamePool>()->VFXPool;
    int fewest = pool->FreeCount(key);
    (void)StepUntil(
        [&] {
          fewest = std::min(fewest, pool->FreeCount(key));
          return false;
        },
        seconds);
    return fewest;
  }
};

// A fireball bounces about the room for longer than its skull takes to throw the next, and a room sets up to three
// skulls: the pool must hold a second fireball for each, or a throw comes to nothing after its telegraph.
TEST_F(MonsterSupplyTest, EverySkullsThrowFliesWithThreeInTheRoom) {
  constexpr float kWatch = 120;
  // A throw fires 0.1 s into its attack: one begun this long before the end has fired by then.
  constexpr float kLastThrow = 1;
  Face("s...s...s\n.........\n.........\n.........\n.........\n.........\n.........\n.........\n....@....",
       "{s: flame_skull}", 3);
  // As a hero who dodges them: every fireball bounces on until its range is spent.
  for (const Ref<Collider>& body : Hero()->GameObjectController->GetComponentsInChildren<Collider>()) {
    body->SetEnabled(false);
  }

  ShellTally fireballs(Get<GamePool>()->ShellViewPool, "EnemyFireball", Enemies());
  Watch(fireballs, kWatch, kLastThrow);
  EXPECT_GT(fireballs.attacks, 60);
  EXPECT_GE(fireballs.spawned, fireballs.attacks);
}

// An elite lobber's slush lies 4 s and he may throw again after 3.7 s, so his patches of two throws lie at once: the
// pool must hold them all, or slush that slows the hero is not drawn.
TEST_F(MonsterSupplyTest, EveryPatchOfAnEliteLobbersSlushIsDrawn) {
  constexpr float kWatch = 40;
  constexpr int kPatchesPerThrow = 5;
  // A throw lands 0.1 s into its attack: one begun this long before the end has landed by then.
  constexpr float kLastThrow = 1;
  Face("....S....\n.........\n.........\n.........\n.........\n....@....", "{S: snow_lobber_elite}", 1);

  VfxTally patches(Get<GamePool>()->VFXPool, "vfx_slush_field", Enemies());
  Watch(patches, kWatch, kLastThrow);
  EXPECT_GT(patches.attacks, 6);
  EXPECT_GE(patches.spawned, kPatchesPerThrow * patches.attacks);
}

/// A room of so many prism sentries.
struct Sentries {
  const char* grid;
  size_t count;
};

class SentrySupplyTest : public MonsterSupplyTest, public testing::WithParamInterface<Sentries> {};

// A sentry's beam that strikes the hero flashes where it strikes him and again where it ends, on the same spot: the
// pool must hold both pairs of every beam that hurts him at once, or now and then one lands without a flash. A room
// sets up to four sentries, whose beams often strike him together.
TEST_P(SentrySupplyTest, EverySentrysBeamFlashesWhereItHurts) {
  constexpr float kWatch = 60;
  Face(GetParam().grid, "{e: prism_sentry}", GetParam().count);
  // The sentries stand still and only their beams hurt. Counted apart from this frame, which the room outlives.
  const auto hits = std::make_shared<int>(0);
  Get<ICharacteristicsManager>()->OnDealDamage().Subscribe(kNoOwner, [hits](const DamageSendData& damage) {
    if (damage.Receiver == Hero() && damage.DamageValue > 0) ++*hits;
  });
  EXPECT_GT(FewestFree("vfx_hit_warm", kWatch), 0);
  EXPECT_GT(*hits, 6);
}

INSTANTIATE_TEST_SUITE_P(
    Rooms, SentrySupplyTest,
    testing::Values(Sentries{"....e....\n.........\n.........\n.........\n.........\n....@....", 1},
                    Sentries{"..e...e..\n.........\n.........\n..e...e..\n.........\n.........\n....@....", 4}),
    [](const testing::TestParamInfo<Sentries>& info) { return std::to_string(info.param.count); });

class BarrageSupplyTest : public MonsterSupplyTest, public testing::WithParamInterface<const char*> {};

// A boss's barrage falls on a score of marks at once, each in a blast held two seconds, and he calls it twice in a row:
// the second finds the pool as the first left it, so each blast must have gone back by then, or it hurts unseen.
TEST_P(BarrageSupplyTest, EveryBlastOfTwoBarragesInARowShows) {
  constexpr float kWatch = 60;
  const Ref<Entity> boss =
      FaceAFightingMonster(".........\n....b....\n.........\n.........\n.........\n.........\n....@....",
                           fmt::format("{{b: {}}}", GetParam()));
  Toughen(boss);
  VfxTally blasts(Get<GamePool>()->VFXPool, "vfx_blast", {});
  // The room pools one blast more than a barrage's marks.
  const int marks = Get<GamePool>()->VFXPool->FreeCount("vfx_blast") - 1;
  EXPECT_GT(FewestFree("vfx_blast", kWatch), 0);
  EXPECT_GE(blasts.spawned, 2 * marks);
}

INSTANTIATE_TEST_SUITE_P(Bosses, BarrageSupplyTest,
                         testing::Values("sun_pharaoh", "dread_sun_pharaoh_elite", "elder_yeti",
                                         "dread_elder_yeti_elite", "ember_dragon", "dread_ember_dragon_elite"),
                         RowNamedByItsId());

// The room fills its pools for the abilities that the hero has as it begins, and a level-up in the fight gives him one
// more: one that widens his volleys, taken there, must find as many shells and flashes as a room begun with it, or his
// next shots are not fired or land unseen.
TEST_F(MonsterSupplyTest, AnAbilityTakenInTheFightIsPooledAsInARoomBegunWithIt) {
  PlayRoom("....s....\n.........\n.........\n....@....");
  StillFight(1);
  const auto pooled = [] {
    return std::pair(Get<GamePool>()->ShellViewPool->FreeCount("HeroBolt"),
                     Get<GamePool>()->VFXPool->FreeCount("vfx_hit_cool"));
  };
  const auto before = pooled();
  // As choosing its card does.
  Get<ICharacteristicsManager>()->ApplyAbilityToPlayerAfterChooseEffect(
      Get<EffectsBook>()->GetConfigByName("DiagonalShots"));
  StepSeconds(0.5f);
  const auto during = pooled();
  EXPECT_GT(during.first, before.first);
  EXPECT_GT(during.second, before.second);

  StrikeDownTheEnemies();
  WalkOnToTheNextRoom();
  StillFight(1);
  const auto next = pooled();
  EXPECT_GE(during.first, next.first);
  EXPECT_GE(during.second, next.second);
}

// A monster shot often takes over his burn or his poison again and again, and the newcomer keeps the look of the status
// that it replaces: one left to live out its time beside it would take the pool's look of the next monster hit, who
// would then suffer unseen.
TEST_F(MonsterSupplyTest, AMonsterShotOftenKeepsOneLookOfHisStatusAndTheNextMonsterHitShowsHis) {
  constexpr float kShotsApart = 0.25f;
  PlayRoom("..s...s..\n.........\n.........\n.........\n.........\n....@....");
  StillFight(2);
  const Ref<Entity> shotOften = Enemies()[0];
  const Ref<Entity> next = Enemies()[1];
  const auto inflict = [](const char* name, const Ref<Entity>& enemy) {
    const auto status = Get<BaseEffectFactory>()->Create<ElementalEffect>(Get<EffectsBook>()->GetConfigByName(name));
    status->SetTag(Tag::Player);
    status->InitEffect(enemy);
    status.As<IElementalDamageEffect>()->SetDamage(10);
    Get<EffectFactory>()->TickOrRun(status, enemy);
  };
  const Ref<VFXPool> pool = Get<GamePool>()->VFXPool;
  for (const auto& [status, look] : {std::pair("Burn", "vfx_status_fire"), std::pair("Poison", "vfx_status_poison")}) {
    SCOPED_TRACE(status);
    for (int shot = 0; shot < 8; ++shot) {
      inflict(status, shotOften);
      StepSeconds(kShotsApart);
      EXPECT_TRUE(pool->IsCharacterHaveVFX(shotOften->GameObjectController, look));
    }
    inflict(status, next);
    StepSeconds(kShotsApart);
    EXPECT_TRUE(pool->IsCharacterHaveVFX(next->GameObjectController, look));
    StepSeconds(8);  // both have worn off
  }
}

}  // namespace
}  // namespace torvane
