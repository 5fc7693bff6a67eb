/*
 * These tests play small rooms drawn as text maps and fire shells at characters placed by hand.
 * The first and last let the scene run for simulated seconds and read the outcome from health lost
 * and from a gun's cooldown. The two between drive one volley directly: they give it damage
 * operations and a layout, call InitEffect, then call DoAction once for each group of shells to be
 * fired. What they check is when a volley reads its layout and its numbers.
 */
#include "engine/assets/content.h"
#include "engine/scene/transform.h"
#include "game/battle/components/shooting_components.h"
#include "game/data/parameters/parameters_data_collection.h"
#include "game/effects/base_effect.h"
#include "game/effects/damage/damage_in_range_operations.h"
#include "game/effects/helpers/effects_helper.h"
#include "game/effects/shells/shell_effect.h"
#include "game/effects/shells/shooting_params.h"
#include "game/effects/spells/spell_gun_component.h"
#include "game/effects/system/effect_factory.h"
#include "support/game/room_test.h"

namespace torvane {
namespace {

/// Shells in a real room: where monsters die, and the hero catches what comes back.
class RoomShellsTest : public RoomTest {
 protected:
  static constexpr float kApart = 3;

  // Each call fires a fresh copy, so no state carries over from the volley before. It only starts
  // the shot: the caller sets the aim first and steps time afterwards for the shell to land.
  void Volley() {
    const auto copy = CopyOfEffect("CursedVolley");
    copy->InitEffect(Hero(), Entities());
    copy->DoAction(Hero(), Entities());
  }

  /// It faces the hero and aims at him, as monsters do between their attacks.
  void Stand(const Ref<Entity>& monster, Vector3 position) {
    Place(monster, position);
    TransformOf(monster)->LookAt(PositionOf(Hero()));
    // The aim is the hero's position at this moment, so the hero has to be in place before any
    // monster is stood.
    if (const auto aim = monster->GetComponent<AimComponent>()) aim->data.SpellAimPos = PositionOf(Hero());
  }

  /// Where a shell bursting from this monster lands after `kApart`, turned from the way that it faces.
  static Vector3 Burst(const Ref<Entity>& monster, float degrees) {
    // Both positions are read at the call, so the monster must already stand where it will die. At
    // 120 degrees the point lies 1.5 behind the monster, as seen from the hero, and about 2.6 to
    // its side.
    const Vector3 facing = FlatDirection(PositionOf(monster), PositionOf(Hero()));
    return PositionOf(monster) + Quaternion::Euler(0, degrees, 0) * facing * kApart;
  }
};

TEST_F(RoomShellsTest, ShellsFromACorpseHitForTheCoefficientOfAPlainHitInEveryGeneration) {
  Content::AddFile("effects/test/CursedVolley.yaml", "{type: DistanceAttEffect, shellEffect: CursedShell}");
  PlayRoom("..sssss..\n.........\n....@....");
  StillFight(5);
  const std::vector<Ref<Entity>> monsters = Enemies();
  // All five wait in a far corner, out of the line of fire, until the test stands the ones it
  // needs.
  for (const Ref<Entity>& monster : monsters) Place(monster, CellCenter(8, 12));
  Place(Hero(), CellCenter(4, 0));
  ArmWithShell(Params(Hero()), "HeroBolt", {{"ShellSpeed", 20}, {"ShellRange", 30}});
  Params(Hero()).SetInt("ShellQuantity", 1);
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
  // With a blow of 0 the comparisons at the end would hold even if no shell hit.
  ASSERT_GT(blow, 0);

  // The first to die bursts into three; one of them kills the second, whose own three reach the last.
  const Ref<Entity> corpse = monsters[1];
  const Ref<Entity> second = monsters[2];
  const Ref<Entity> heir = monsters[3];
  Stand(corpse, first);
  Stand(witness, Burst(corpse, 120));
  Stand(second, Burst(corpse, -120));
  // This comes after the second is stood, because the burst is worked out from where that one is
  // now.
  Stand(heir, Burst(second, -120));
  for (const Ref<Entity>& doomed : {corpse, second}) Params(doomed).SetFloat("health", 1);
  aimAt(corpse);
  // Read again, since the plain hit has already lowered it.
  health = Health(witness);
  const float heirHealth = Health(heir);
  Volley();
  StepSeconds(2);

  EXPECT_LE(Health(corpse), 0);
  EXPECT_LE(Health(second), 0);
  EXPECT_NEAR(health - Health(witness), blow * 0.5f, blow * 0.01f);
  // If a plain hit takes 40, both lose 20; a coefficient applied again in the second generation
  // would leave the heir losing 10.
  EXPECT_NEAR(heirHealth - Health(heir), blow * 0.5f, blow * 0.01f) << "the coefficient once, not twice";
}

TEST_F(RoomShellsTest, AVolleyFiredToTheEndSeesItsLayoutGrowOrChange) {
  Content::AddFile("effects/test/PlainVolley.yaml", "{type: ShellEffect}");
  PlayRoom("....s....\n.........\n....@....");
  StillFight(1);
  Params(Hero()).SetString("ShellType", "HeroBolt");
  Params(Hero()).SetFloat("ShellSpeed", 1);
  // At speed 1 this is thirty seconds of flight, so no shell runs out of range while they are
  // counted.
  Params(Hero()).SetFloat("ShellRange", 30);
  const auto volley = CopyOfEffect("PlainVolley").Cast<ShellEffect>();
  volley->SetDamageInRange(Get<DamageInRangeOperationsFactory>()->Create(Hero()));
  const Vector3 start = PositionOf(Hero()).WithY(3) + Vector3::Right;
  const auto layout = SpecialShootingParams::GetInstance();
  layout->AddSpawn().ShootingSpawnElements.push_back({start, Vector3::Right});
  volley->SetSpecialShootingParam(layout);
  volley->InitEffect(Hero(), Entities());
  const auto step = [&] { volley->DoAction(Hero(), Entities()); };
  step();
  ASSERT_EQ(volley->Shells().size(), 1u);
  step();
  step();
  EXPECT_EQ(volley->Shells().size(), 1u) << "nothing left to fire";

  // A group added to a layout fired to the end goes at the next step.
  layout->AddSpawn().ShootingSpawnElements.push_back({start, Vector3::Left});
  // The group was added through the test's own reference, with no new call to
  // SetSpecialShootingParam or InitEffect.
  step();
  EXPECT_EQ(volley->Shells().size(), 2u);
  step();
  EXPECT_EQ(volley->Shells().size(), 2u);

  // Another layout, handed over, fires from the group that the volley has come to.
  const auto next = SpecialShootingParams::GetInstance();
  for (int group = 0; group < 3; ++group) next->AddSpawn().ShootingSpawnElements.push_back({start, Vector3::Back});
  volley->SetSpecialShootingParam(next);
  step();
  EXPECT_EQ(volley->Shells().size(), 3u);
  // Two groups had gone, so only the third of the new layout was left. A volley that began again
  // at the first would also have shown 3 a step ago, but would show 4 now.
  step();
  EXPECT_EQ(volley->Shells().size(), 3u);
}

TEST_F(RoomShellsTest, AVolleyTakesTheNumbersThatItsOperationsAreGivenInTheMiddleOfIt) {
  Content::AddFile("effects/test/PlainVolley.yaml", "{type: ShellEffect}");
  PlayRoom("....s....\n.........\n....@....");
  StillFight(1);
  const Ref<Entity> monster = Enemies().at(0);
  // Each call builds a new collection that differs only in its repulsion, which marks the shells
  // that took their numbers from it.
  const auto numbers = [](float repulsion) {
    const auto parameters = New<ParametersDataCollection>();
    parameters->SetString("ShellType", "HeroBolt");
    parameters->SetFloat("ShellSpeed", 1);
    parameters->SetFloat("ShellRange", 30);
    parameters->SetFloat("Repulsion", repulsion);
    return parameters;
  };
  const auto operations = Get<DamageInRangeOperationsFactory>()->Create(monster);
  operations->SetParametersDataCollection(numbers(1));
  const auto volley = CopyOfEffect("PlainVolley").Cast<ShellEffect>();
  volley->SetDamageInRange(operations);
  const auto layout = SpecialShootingParams::GetInstance();
  for (int group = 0; group < 4; ++group)
    layout->AddSpawn().ShootingSpawnElements.push_back({PositionOf(monster).WithY(3), Vector3::Back});
  volley->SetSpecialShootingParam(layout);
  volley->InitEffect(monster, Entities());
  const auto repulsions = [&] {
    std::vector<float> found;
    const auto& shells = volley->Shells();
    for (auto shell = shells.begin(); shell != shells.end(); ++shell)
      found.push_back(shell.Current().BulletData.Repulsion);
    // Sorting frees the check from the order in which shells are held; the marks rise in firing
    // order anyway.
    std::ranges::sort(found);
    return found;
  };

  // A group a step: the numbers that the operations hold as each one goes.
  volley->DoAction(monster, Entities());
  volley->DoAction(monster, Entities());
  operations->SetParametersDataCollection(numbers(2));
  volley->DoAction(monster, Entities());
  operations->SetParametersDataCollection(numbers(3));
  // The operations holding 3 are replaced before another step, so no shell may carry a 3.
  volley->SetDamageInRange(Get<DamageInRangeOperationsFactory>()->Create(monster));
  volley->DamageInRange->SetParametersDataCollection(numbers(4));
  volley->DoAction(monster, Entities());
  // The first two keep their 1 after the later changes: a shell's numbers are settled when it is
  // fired.
  EXPECT_THAT(repulsions(), testing::ElementsAre(1, 1, 2, 4));
}

TEST_F(RoomShellsTest, AChakramCaughtOnItsWayBackReadiesItsGunAtOnce) {
  Wear("steel_chakram", 0);
  const Ref<Entity> monster = FaceAStillMonster("....s....\n.........\n....@....\n");
  Toughen(monster);
  Toughen(Hero());
  Place(Hero(), CellCenter(4, 1));
  Place(monster, CellCenter(4, 1) + Vector3::Forward * 6);
  HoldTheMainWeapon();
  const auto guns = Hero()->GetComponent<SpellGunComponent>();
  const Ref<SpellGunUsing> heavy = guns->SpellGunUsings.at(static_cast<int>(SpellAction::Heavy));
  const auto cooldown = [&] { return heavy->Parameters.GetOr(SpellGunComponent::CurrentTimeAfterAttackMax); };
  const float health = Health(monster);
  // As its button does.
  ASSERT_TRUE(StepUntil(
      [&] {
        // Set again at every check, so the request stands until the throw shows in the cooldown.
        heavy->NeedToUse = true;
        return cooldown() > 5;
      },
      3))
      << "it was thrown, and its gun cools down";
  // The wait starts with more than 5 seconds left, so counting down alone would still leave over
  // 2.5 at its end; only the catch can bring it to 0 in time.
  EXPECT_TRUE(StepUntil([&] { return cooldown() <= 0; }, 2.5f)) << "caught well before the seven seconds are up";
  EXPECT_LT(Health(monster), health);
}

}  // namespace
}  // namespace torvane
