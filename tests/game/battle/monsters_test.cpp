#include <set>

#include "engine/assets/assets.h"
#include "game/data/parameters/unit_characteristics.h"
#include "game/data/tables/monster_characteristics_container.h"
#include "game/run/death/death_factory.h"
#include "support/game/room_test.h"

namespace torvane {
namespace {

constexpr float kMonsterPatience = 40;
constexpr float kBossPatience = 90;
constexpr float kShortestWalk = 2;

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
    HoldFire();
  }

  static std::vector<Ref<UnitCharacteristics>> Rows(std::string_view type) {
    std::vector<Ref<UnitCharacteristics>> rows;
    for (const auto& row : Get<MonsterCharacteristicsContainer>()->Items) {
      if (row->Characteristics->MainParams->StringOr("Type") == type) rows.push_back(row->Characteristics);
    }
    EXPECT_FALSE(rows.empty());
    return rows;
  }

  Ref<Entity> Challenge(const std::string& id) {
    Place(Hero(), CellCenter(4, 4));
    Toughen(Hero());
    return SpawnMonster(id, 4, 8);
  }

  /// Kills it and whatever it leaves behind, and lets its shells fly out.
  void ClearArena() {
    for (int generation = 0; generation < 3; ++generation) {
      for (const Ref<Entity>& enemy : Enemies()) {
        if (enemy != _keeper) Get<DeathFactory>()->KillEntity(enemy->Id);
      }
      StepSeconds(1.5f);
    }
    EXPECT_EQ(Count(Enemies()), 1);
  }

 private:
  Ref<Entity> _keeper;
};

TEST_F(MonstersTest, EachMovesHurtsAndDies) {
  EnterArena();
  for (const Ref<UnitCharacteristics>& row : Rows("EnemyMob")) {
    SCOPED_TRACE(row->Id);
    const Ref<Entity> monster = Challenge(row->Id);
    const Vector3 start = PositionOf(monster);
    const float health = Health(Hero());
    const std::string movement = row->MainParams->StringOr("TypeAI");
    // A rush runner pays the hero no heed, and hurts only what it runs into.
    const bool seeksHero = movement != "AI_eRushRunner";

    bool hasMoved = false;
    const auto hasShownAll = [&] {
      hasMoved |= Vector3::Distance(start, PositionOf(monster)) > kShortestWalk;
      if (hasMoved && !seeksHero) Place(Hero(), PositionOf(monster));
      return Health(Hero()) < health && hasMoved == !movement.empty();
    };
    EXPECT_TRUE(StepUntil(hasShownAll, kMonsterPatience))
        << "moved: " << hasMoved << ", dealt " << health - Health(Hero());
    ClearArena();
  }
}

TEST_F(MonstersTest, EachBossGoesThroughAllItsPhases) {
  EnterArena();
  for (const Ref<UnitCharacteristics>& row : Rows("EnemyBoss")) {
    SCOPED_TRACE(row->Id);
    const Ref<Entity> boss = Challenge(row->Id);
    const float health = Health(Hero());
    std::set<int> phases;
    const auto hasShownAll = [&] {
      phases.insert(Params(boss).IntOr("Index"));
      return phases.size() == row->PhasesParamsCollection.size() && Health(Hero()) < health;
    };
    EXPECT_TRUE(StepUntil(hasShownAll, kBossPatience)) << phases.size() << " phases, dealt " << health - Health(Hero());
    ClearArena();
  }
}

}  // namespace
}  // namespace torvane
