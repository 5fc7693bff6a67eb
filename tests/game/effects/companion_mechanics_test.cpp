#include "engine/async/time.h"
#include "engine/audio/audio.h"
#include "game/battle/characters/views/ally_view.h"
#include "game/battle/components/characteristics_component.h"
#include "game/battle/components/spawning_request.h"
#include "game/battle/pools/game_pool.h"
#include "game/battle/pools/view_pools.h"
#include "game/data/parameters/parameters_data_collection.h"
#include "game/data/parameters/unit_characteristics.h"
#include "game/effects/helpers/effects_helper.h"
#include "game/effects/passives/ability_interfaces.h"
#include "game/effects/system/equip_set_manager_game.h"
#include "support/game/loadout_test.h"

namespace torvane {
namespace {

/// The items whose mechanics fight beside the hero: they rally his allies, call wolves, or bind a felled enemy to him.
using CompanionMechanicsTest = LoadoutTest;

TEST_F(CompanionMechanicsTest, AKillingBlowSoonAfterAQuickHitBindsTheEnemyOnce) {
  Wear({"duelist_lance"});
  const Ref<Entity> enemy = StartFight(kTwoSlimes, 2);
  const Ref<Entity> late = Enemies().at(1);
  const auto hub = Get<EquipSetManagerGame>();
  const auto charmed = [](const Ref<Entity>& character) {
    return EffectsHelper::TryGetTickable("CharmTickable", character->Id, Entities()).has_value();
  };
  Params(enemy).SetFloat("health", 1);
  hub->OnPlayerKillEnemyBeforeDeath(enemy, Entities(), "WeaponFast");
  EXPECT_FALSE(charmed(enemy));
  Hit(enemy, "WeaponFast", DamageType::fire);
  hub->OnPlayerKillEnemyBeforeDeath(enemy, Entities(), "WeaponFast");
  EXPECT_FALSE(charmed(enemy));

  Hit(enemy, "WeaponFast");
  Hit(late, "WeaponFast");
  StepSeconds(1);
  Hit(late, "WeaponFast");
  hub->OnPlayerKillEnemyBeforeDeath(enemy, Entities(), "WeaponFast");
  EXPECT_TRUE(charmed(enemy));
  EXPECT_FLOAT_EQ(Health(enemy), Params(enemy).FloatOr("healthMax"));
  // The mark lasts three seconds from the first hit, whatever hits follow.
  StepSeconds(2.2f);
  hub->OnPlayerKillEnemyBeforeDeath(late, Entities(), "WeaponFast");
  EXPECT_FALSE(charmed(late));
  // Left alone with the room, the bound enemy has a second more of its ten, and the room can end.
  Kill(late);
  EXPECT_TRUE(StepUntil([&] { return Health(enemy) <= 0; }, 1.5f));
}

// The mark of a quick hit keeps its three seconds through a pause: counted in real time, it would run out while nobody
// can strike.
TEST_F(CompanionMechanicsTest, AQuickHitsMarkOutlastsThePause) {
  Wear({"duelist_lance"});
  const Ref<Entity> enemy = StartFight();
  Hit(enemy, "WeaponFast");
  StepSeconds(0.5f);
  player.Key("escape");
  ASSERT_TRUE(player.WaitUntil([] { return Time::TimeScale() == 0; }, 2));
  StepSeconds(5);
  player.Key("escape");
  ASSERT_TRUE(player.WaitUntil([] { return Time::TimeScale() > 0; }, 3));
  Params(enemy).SetFloat("health", 1);
  Get<EquipSetManagerGame>()->OnPlayerKillEnemyBeforeDeath(enemy, Entities(), "WeaponFast");
  EXPECT_TRUE(EffectsHelper::TryGetTickable("CharmTickable", enemy->Id, Entities()).has_value())
      << "the mark ran out under the pause";
}

TEST_F(CompanionMechanicsTest, TheRallyGivesEachAllyBackItsOwnSpeed) {
  Wear({"comet_scroll"});
  StartFight();
  Await(Get<GamePool>()->AllyViewPool->Prewarm("druid_wolf", AssetReference("prefabs/allies/fox"), 2, false));
  for (int i = 0; i < 2; ++i) {
    const auto request = New<AllySpawningRequestData>();
    request->Position = PositionOf(Hero()) + Vector3::Right * float(2 + 2 * i);
    request->AllyTypeName = "druid_wolf";
    Entities()->AddEntity(
        Get<EntitySpawningRequestFactory>()->Create(Entities()->RequestEntityId(), FactoryTypeEnum::Ally, request));
  }
  const auto allies = [] {
    std::vector<Ref<Entity>> found;
    for (const auto& [id, entity] : Entities()->GetAllEntities()) {
      if (entity && entity->GameObjectController.Is<AllyView>()) found.push_back(entity);
    }
    return found;
  };
  ASSERT_TRUE(StepUntil([&] { return allies().size() == 2; }, 3));
  const Ref<Entity> slow = allies()[0];
  const Ref<Entity> fast = allies()[1];
  Params(slow).SetFloat("MovementSpeed", 5);
  Params(fast).SetFloat("MovementSpeed", 10);
  const float petMod = Params(Hero()).FloatOr("abilityPetDMGMod");

  Get<EquipSetManagerGame>()->OnCastSpell(SpellAction::Magic);
  EXPECT_FLOAT_EQ(Params(slow).FloatOr("MovementSpeed"), 6.5f);
  EXPECT_FLOAT_EQ(Params(fast).FloatOr("MovementSpeed"), 13);
  EXPECT_NEAR(Params(Hero()).FloatOr("abilityPetDMGMod"), petMod + 0.5f, 1e-5f);
  StepSeconds(4.2f);
  EXPECT_FLOAT_EQ(Params(slow).FloatOr("MovementSpeed"), 5);
  EXPECT_FLOAT_EQ(Params(fast).FloatOr("MovementSpeed"), 10);
  EXPECT_NEAR(Params(Hero()).FloatOr("abilityPetDMGMod"), petMod, 1e-5f);
}

// A rally with no ally to rally still lights the scroll's icon, which must go out when its time is up.
TEST_F(CompanionMechanicsTest, TheCometScrollsIconGoesOutWhenARallyWithoutAlliesEnds) {
  Wear({"comet_scroll"});
  StartFight();
  const auto rally = EffectsHelper::TryGetTickable("addHeavyPetBoost", Hero()->Id, Entities());
  ASSERT_TRUE(rally);
  const auto icon = rally->effect.As<IBuffAbility>();
  const auto started = std::make_shared<int>(0), ended = std::make_shared<int>(0);
  icon->OnStartBuff.Subscribe(kNoOwner, [started] { ++*started; });
  icon->OnEndBuff.Subscribe(kNoOwner, [ended] { ++*ended; });
  Get<EquipSetManagerGame>()->OnCastSpell(SpellAction::Magic);
  StepSeconds(4.2f);
  EXPECT_EQ(*started, 1);
  EXPECT_EQ(*ended, 1);
  // The room's end finds nothing left to end.
  Get<EquipSetManagerGame>()->OnRoomFinish();
  EXPECT_EQ(*ended, 1);
}

TEST_F(CompanionMechanicsTest, MagicCastsCallOneWolfAtATimeForItsTime) {
  Wear({"wisp_lantern"});
  StartFight();
  const auto wolves = [] {
    int count = 0;
    for (const auto& [id, entity] : Entities()->GetAllEntities()) {
      const Ref<UnitCharacteristics> unit = CharacteristicsComponent::Of(entity);
      count += unit && unit->Id == "druid_wolf" && Health(entity) > 0;
    }
    return count;
  };
  for (int cast = 0; cast < 12; ++cast) {
    Get<EquipSetManagerGame>()->OnCastSpell(SpellAction::Magic);
    StepSeconds(0.1f);
  }
  EXPECT_EQ(wolves(), 1);
  // Its time up, the wolf leaves as a summon does: no headshot is called over it, nor is it a kill of the hero's.
  int headshots = 0, kills = 0;
  Audio::Started().Subscribe(kNoOwner,
                             [&](const std::string& path) { headshots += path.ends_with("HeadshotAbility"); });
  Get<EquipSetManagerGame>()->ActionOnKill.Subscribe(
      kNoOwner, [&](Ref<Entity>, Ref<Entity>, Ref<EntityManager>, bool) { ++kills; });
  StepSeconds(7);
  EXPECT_EQ(wolves(), 0);
  EXPECT_EQ(headshots, 0);
  EXPECT_EQ(kills, 0);
}

}  // namespace
}  // namespace torvane
