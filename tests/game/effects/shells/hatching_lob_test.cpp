#include "engine/scene/transform.h"
#include "game/battle/components/characteristics_component.h"
#include "game/battle/components/shooting_components.h"
#include "game/battle/pools/prewarm/character_prewarm_parser.h"
#include "game/battle/pools/prewarm/game_pool_prewarm_parser.h"
#include "game/battle/pools/prewarm/shared_prewarm_parsers.h"
#include "game/battle/pools/prewarm_data.h"
#include "game/core/ecs/base_game_object_controller.h"
#include "game/core/ecs/entity.h"
#include "game/data/parameters/mech_params_collection.h"
#include "game/data/parameters/parameters_data_collection.h"
#include "game/data/parameters/unit_characteristics.h"
#include "game/effects/base_effect.h"
#include "game/effects/helpers/effects_helper.h"
#include "game/effects/shells/shell_effect.h"
#include "support/game/room_test.h"

namespace torvane {
namespace {

/// A monster that lobs eggs at the hero, in a room whose slime buds have their views pooled.
class HatchingLobTest : public RoomTest {
 protected:
  void Begin() {
    PlayRoom("b.......b\n.........\n.........\n....k....\n.........\n.........\n....@....",
             "{k: moss_slime, b: slime_bud}");
    StillFight(3);
    _lobber = Enemies().at(1);
    ArmWithShell(Params(_lobber), "EnemyEgg", {{"EnemyDMG", 10}, {"ShellSpeed", 12}, {"ShellRange", 20}});
    Params(_lobber).SetInt("ShellQuantity", 1);
    Params(_lobber).SetInt("MaxSpawnQuantity", 3);
    // A room pools the eggs and the minions of the monsters that lob them, and these do not lob.
    const auto parser = Get<GamePoolPrewarmParser>();
    GamePoolPrewarmData pooled;
    PrewarmData eggs;
    eggs.ShellPrewarm = {{"EnemyEgg", 4}};
    parser->GetEffectPrewarmParser().IncreasePrewarm(pooled, eggs);
    parser->GetCharacterPrewarmParser().ParseCharacter(pooled,
                                                       CharacterPrewarmParser::CharacterData::Enemy("slime_bud", 8));
    Await(parser->PrewarmFromData(60, pooled));
    StepSeconds(1);
  }

  /// One egg, aimed where the hero stands, and the time it takes to land.
  void Lob() {
    Throw();
    StepSeconds(2);
  }

  /// At the hero, unless at a spot of its own.
  void Throw(std::optional<Vector3> spot = std::nullopt) {
    if (!_lobber->HasComponent<AimComponent>()) _lobber->AddComponent<AimComponent>();
    _lobber->GetComponent<AimComponent>()->data = {
        .shooterId = _lobber->Id, .aimEnemyId = Hero()->Id, .SpellAimPos = spot.value_or(PositionOf(Hero()))};
    if (spot) TransformOf(_lobber)->LookAt(*spot);
    const Shared<BaseEffect> attack = CopyOfEffect("MonsterHatchingLob");
    attack->InitEffect(_lobber, Entities());
    attack->DoAction(_lobber, Entities());
  }

  int Minions() const {
    return static_cast<int>(std::ranges::count_if(Enemies(), [this](const Ref<Entity>& monster) {
      const auto& owner = monster->GetComponent<CharacteristicsComponent>()->data.SummonedOwnerData;
      return owner && owner->OwnerEntityId == _lobber->Id;
    }));
  }

  Ref<Entity> _lobber;
};

TEST_F(HatchingLobTest, EggsHatchTheShootersMinionsUpToItsLimit) {
  ASSERT_NO_FATAL_FAILURE(Begin());
  Lob();
  EXPECT_EQ(Minions(), 0) << "without the mechanic, nothing hatches";

  CharacteristicsComponent::Of(_lobber)->MechParams->Add("addShotHitSpawn(slime_bud;slime_bud)");
  const std::pair<int, int> expected[] = {{1, 2}, {2, 3}, {3, 3}};
  for (const auto& [lob, minions] : expected) {
    Lob();
    EXPECT_EQ(Minions(), minions) << "after lob " << lob;
  }
}

TEST_F(HatchingLobTest, AnEggInTheAirWhenItsShooterDiesHatchesNothing) {
  ASSERT_NO_FATAL_FAILURE(Begin());
  CharacteristicsComponent::Of(_lobber)->MechParams->Add("addShotHitSpawn(slime_bud)");
  Throw();
  StepSeconds(0.1f);
  const size_t others = Enemies().size() - 1;
  Kill(_lobber);
  StepSeconds(2);
  // The spawning system would refuse a minion of a shooter who is gone, with an error.
  EXPECT_EQ(Enemies().size(), others);
}

TEST_F(HatchingLobTest, TheEggsOfAVolleyThatComeDownTogetherHatchNoMoreThanTheLimit) {
  ASSERT_NO_FATAL_FAILURE(Begin());
  CharacteristicsComponent::Of(_lobber)->MechParams->Add("addShotHitSpawn(slime_bud)");
  Params(_lobber).SetInt("ShellQuantity", 3);
  Params(_lobber).SetFloat("ShellDegrees", 20);
  Params(_lobber).SetFloat("ShellDelay", 0);
  Params(_lobber).SetInt("MaxSpawnQuantity", 2);
  // Clear of the hero, so that all three come down on the floor in one step.
  Throw(PositionOf(_lobber) + Vector3{-6, 0, 0});
  int most = 0;
  for (int step = 0; step < 100; ++step) {
    StepSeconds(0.02f);
    most = std::max(most, Minions());
  }
  EXPECT_EQ(most, 2) << "each egg counts those that the others are hatching";
}

}  // namespace
}  // namespace torvane
