#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/core/ecs/entity_manager.h"
#include "game/effects/base_effect.h"
#include "game/effects/base_effect_helper_links.h"
#include "game/effects/damage/damage_in_range_operations.h"
#include "game/effects/system/effect_components.h"
#include "game/effects/system/effect_factory.h"
#include "game/effects/system/equip_set_manager_game.h"
#include "support/game/room_test.h"

namespace torvane {
namespace {

/// Writes its letter into the log at each tick, and runs `onTick` first.
class Marker : public TickableEffect {
 public:
  Marker(std::string& log, char letter) : _log(log), _letter(letter) {}

  void DoAction(const Ref<Entity>& tickEntity, const Ref<EntityManager>& entityManager) override {
    if (onTick) onTick(tickEntity);
    _log += _letter;
  }

  std::function<void(const Ref<Entity>&)> onTick;

 private:
  std::string& _log;
  char _letter;
};

/// An on-hit ability of the hero's: it counts the characters that it was run on.
class OnHit : public BaseEffect {
 public:
  OnHit() { EventTypes = {EventType::ApplyOnPlayerBulletCollision}; }

  void DoAction(const Ref<Entity>& target, const Ref<EntityManager>& entityManager) override {
    targets.push_back(target);
  }

  std::vector<Ref<Entity>> targets;
};

class EffectSystemTest : public RoomTest {};

TEST_F(EffectSystemTest, TicksInTheOrderOfJoiningAndFollowsChangesMadeDuringATick) {
  PlayRoom("....s....\n.........\n.........\n....@....");
  WaitForStage(GameStage::Battle);
  HoldFire();
  std::string log;
  const Ref<EffectFactory> factory = Get<EffectFactory>();
  std::vector<Ref<Entity>> ticks;
  std::vector<Shared<Marker>> markers;
  for (const char letter : std::string("ABCD")) {
    markers.push_back(New<Marker>(log, letter));
    ticks.push_back(factory->CreateTickableEntity(markers.back(), TickableEffectComponent::kNoOwner));
  }
  // In its first tick A takes C's entity away and adds E, which waits for the next step; in its second, B's entity
  // leaves and comes back, so that B ticks after E from then on.
  int aTicks = 0;
  markers[0]->onTick = [&](const Ref<Entity>&) {
    if (++aTicks == 1) {
      Entities()->RemoveEntity(ticks[2]->Id);
      markers.push_back(New<Marker>(log, 'E'));
      factory->CreateTickableEntity(markers.back(), TickableEffectComponent::kNoOwner);
    } else if (aTicks == 2) {
      Entities()->RemoveEntity(ticks[1]->Id);
      Entities()->AddEntity(ticks[1]->Id, ticks[1]);
    }
  };
  // D is released before its third tick, and its entity goes instead.
  int dTicks = 0;
  markers[3]->onTick = [&](const Ref<Entity>&) {
    if (++dTicks == 2) markers[3]->Destroy();
  };
  ASSERT_TRUE(StepUntil([&] { return aTicks >= 4; }, 5));
  EXPECT_EQ(log.substr(0, 12), "ABDADEAEBAEB");
  EXPECT_FALSE(Entities()->GetEntityById(ticks[3]->Id));
  EXPECT_FALSE(Entities()->GetEntityById(ticks[2]->Id));
}

// A stacked effect gives way only to one at least as strong: then it ends and its tick entity goes. One whose entity
// has gone already, or that names none, is no obstacle.
TEST_F(EffectSystemTest, AStackedEffectGivesWayOnlyToOneAtLeastAsStrong) {
  PlayRoom("....s....\n.........\n.........\n....@....");
  WaitForStage(GameStage::Battle);
  std::string log;
  const auto stacked = New<Marker>(log, 'S');
  stacked->OnCreateInFactory(Get<BaseEffectHelperLinks>());  // linked as a factory's copy is
  const int tickId = Get<EffectFactory>()->CreateTickableEntity(stacked, TickableEffectComponent::kNoOwner)->Id;
  const EffectStackElement element{tickId, 10};

  EXPECT_FALSE(DamageInRangeOperations::RemoveEffectStack(element, Entities(), 9.5f));
  EXPECT_FALSE(stacked->IsReleased());
  EXPECT_TRUE(Entities()->GetEntityById(tickId));

  EXPECT_TRUE(DamageInRangeOperations::RemoveEffectStack(element, Entities(), 10));
  EXPECT_TRUE(stacked->IsReleased());
  EXPECT_FALSE(Entities()->GetEntityById(tickId));

  EXPECT_TRUE(DamageInRangeOperations::RemoveEffectStack(element, Entities(), 0));
  EXPECT_TRUE(DamageInRangeOperations::RemoveEffectStack({std::nullopt, 10}, Entities(), 0));
}

// A hit reported to the effect system runs the hero's on-hit abilities on what his shot hit, once; a hit by anyone
// else, even one with such an ability, or on what is no longer there, runs nothing. Each report is gone after the step
// that reads it.
TEST_F(EffectSystemTest, AReportedHitRunsTheHerosOnHitAbilitiesOnceOnWhatItHit) {
  PlayRoom("....s....\n.........\n.........\n....@....");
  WaitForStage(GameStage::Battle);
  HoldFire();
  const Ref<Entity> monster = Enemies().front();
  const Ref<EffectFactory> factory = Get<EffectFactory>();
  const auto ability = New<OnHit>();
  factory->CreateEffect(ability, Hero()->Id);
  const auto monsters = New<OnHit>();
  factory->CreateEffect(monsters, monster->Id);
  Step();

  constexpr int kGone = -12345;
  const std::pair<int, std::optional<int>> reports[] = {
      {Hero()->Id, monster->Id}, {monster->Id, Hero()->Id}, {Hero()->Id, kGone}, {Hero()->Id, std::nullopt}};
  std::vector<int> reportIds;
  for (const auto& [shooter, hit] : reports) {
    reportIds.push_back(Entities()->RequestEntityId());
    factory->CreateBulletCollisionEntity(reportIds.back(), shooter, 0, hit);
  }
  Step();
  Step();
  ASSERT_EQ(ability->targets.size(), 1);
  EXPECT_EQ(ability->targets.front(), monster);
  EXPECT_TRUE(monsters->targets.empty());
  for (const int id : reportIds) EXPECT_FALSE(Entities()->GetEntityById(id));
}

// A blow that strikes its targets one frame after another, or a status that outlasts its target, may come to a monster
// that has fallen meanwhile while others fight on: it lands on nothing, so the kill and all that the hero gains by it
// come once.
TEST_F(EffectSystemTest, ABlowThatReachesAFallenMonsterKillsItNoMore) {
  PlayRoom("..s...s..\n.........\n.........\n....@....");
  WaitForStage(GameStage::Battle);
  HoldFire();
  const Ref<Entity> monster = Enemies().front();
  int kills = 0;
  int lastBlows = 0;
  const Ref<EquipSetManagerGame> hub = Get<EquipSetManagerGame>();
  hub->ActionOnKill.Subscribe(Hero(), [&](Ref<Entity>, Ref<Entity>, Ref<EntityManager>, bool) { ++kills; });
  hub->ActionOnPlayerKillEnemyBeforeDeath.Subscribe(
      Hero(), [&](Ref<Entity>, Ref<EntityManager>, std::string_view) { ++lastBlows; });
  const Shared<DamageInRangeOperations> operations =
      Get<BaseEffectHelperLinks>()->DamageInRangeOperationsFactory->Create(Hero());
  for (int blow = 0; blow < 3; ++blow) {
    operations->SubWeaponSetDamage({1e7f}, monster, "WeaponFast", Entities(), PositionOf(Hero()));
    Step();
  }
  ASSERT_EQ(Stage(), GameStage::Battle);  // the other monster fights on
  EXPECT_EQ(kills, 1);
  EXPECT_EQ(lastBlows, 1);
}
}  // namespace
}  // namespace torvane
