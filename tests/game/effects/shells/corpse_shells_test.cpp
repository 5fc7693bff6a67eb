#include "engine/assets/assets.h"
#include "engine/assets/content.h"
#include "engine/scene/transform.h"
#include "game/battle/components/shooting_components.h"
#include "game/data/parameters/parameters_data_collection.h"
#include "game/effects/base_effect.h"
#include "game/effects/effect_factory.h"
#include "game/effects/effects_helper.h"
#include "support/game/room_test.h"

namespace torvane {
namespace {

/// Shells that burst from the monsters that the cursed shells kill, in a real room where monsters die.
class CorpseShellsTest : public RoomTest {
 protected:
  static constexpr float kApart = 3;

  void Volley() {
    const auto copy = Get<BaseEffectFactory>()->Create(Assets::FindByName<BaseEffect>("effects", "CursedVolley"));
    copy->InitEffect(Hero(), Entities());
    copy->DoAction(Hero(), Entities());
  }

  /// It faces the hero and aims at him, as monsters do between their attacks.
  void Stand(const Ref<Entity>& monster, Vector3 position) {
    Place(monster, position);
    TransformOf(monster)->LookAt(PositionOf(Hero()));
    if (const auto aim = monster->GetComponent<AimComponent>()) aim->data.SpellAimPos = PositionOf(Hero());
  }

  /// Where a shell bursting from this monster lands after `kApart`, turned from the way that it faces.
  static Vector3 Burst(const Ref<Entity>& monster, float degrees) {
    const Vector3 facing = FlatDirection(PositionOf(monster), PositionOf(Hero()));
    return PositionOf(monster) + Quaternion::Euler(0, degrees, 0) * facing * kApart;
  }
};

TEST_F(CorpseShellsTest, ShellsFromACorpseHitForTheCoefficientOfAPlainHitInEveryGeneration) {
  Content::AddFile("effects/test/CursedVolley.yaml", "{type: DistanceAttEffect, shellEffect: CursedShell}");
  PlayRoom("..sssss..\n.........\n....@....");
  WaitForStage(GameStage::Battle);
  ASSERT_TRUE(StepUntil([] { return Enemies().size() == 5; }, 5));
  HoldFire();
  Toughen(Hero());
  const std::vector<Ref<Entity>> monsters = Enemies();
  for (const Ref<Entity>& monster : monsters) {
    Pacify(monster);
    Toughen(monster);
    Place(monster, CellCenter(8, 12));
  }
  Place(Hero(), CellCenter(4, 0));
  ParametersDataCollection& numbers = Params(Hero());
  numbers.SetString("ShellType", "HeroBolt");
  numbers.SetFloat("ShellSpeed", 20);
  numbers.SetFloat("ShellRange", 30);
  numbers.SetInt("ShellQuantity", 1);
  const auto aimAt = [](const Ref<Entity>& monster) {
    Hero()->GetComponent<AimComponent>()->data.aimEnemyId = monster->Id;
    TransformOf(Hero())->LookAt(PositionOf(monster));
  };

  // A plain hit, on a monster that does not die.
  const Ref<Entity> witness = monsters[0];
  const Vector3 first = CellCenter(4, 3);
  Stand(witness, first);
  aimAt(witness);
  float health = Health(witness);
  Volley();
  StepSeconds(1);
  const float blow = health - Health(witness);
  ASSERT_GT(blow, 0);

  // The first to die bursts into three; one of them kills the second, whose own three reach the last.
  const Ref<Entity> corpse = monsters[1];
  const Ref<Entity> second = monsters[2];
  const Ref<Entity> heir = monsters[3];
  Stand(corpse, first);
  Stand(witness, Burst(corpse, 120));
  Stand(second, Burst(corpse, -120));
  Stand(heir, Burst(second, -120));
  for (const Ref<Entity>& doomed : {corpse, second}) Params(doomed).SetFloat("health", 1);
  aimAt(corpse);
  health = Health(witness);
  const float heirHealth = Health(heir);
  Volley();
  StepSeconds(2);

  EXPECT_LE(Health(corpse), 0);
  EXPECT_LE(Health(second), 0);
  EXPECT_NEAR(health - Health(witness), blow * 0.5f, blow * 0.01f);
  EXPECT_NEAR(heirHealth - Health(heir), blow * 0.5f, blow * 0.01f) << "the coefficient once, not twice";
}

}  // namespace
}  // namespace torvane
