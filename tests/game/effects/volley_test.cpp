/*
 * Checks how volleys of shells are laid out: the bearing of each shell, the groups they leave in
 * and the delay of each group. The tests ask a spawner or the main weapon for a volley fired from
 * the origin along forward, then flatten it through two helpers and compare the lists. No scene is
 * played, so directions and delays are read from the volley itself.
 */
#include "game/data/parameters/parameters_data_collection.h"
#include "game/effects/behaviours/shell_creation_decorators.h"
#include "game/effects/hero/main_weapon_shell_data_manager.h"
#include "game/effects/shells/shooting_params.h"
#include "support/engine_test.h"

namespace torvane {

namespace {

using testing::ElementsAre;
using testing::FloatNear;
using testing::Pointwise;

using VolleyTest = EngineTest;

float Bearing(Vector3 direction) { return Vector3::SignedAngle(Vector3::Forward, direction, Vector3::Up); }

// Runs through the groups in firing order and drops their borders; Delays shows how many groups
// there were.
std::vector<float> Bearings(const SpecialShootingParams& volley) {
  std::vector<float> bearings;
  for (const auto& group : volley.ShootingSpawns) {
    for (const auto& shell : group->ShootingSpawnElements) bearings.push_back(Bearing(shell.Direction));
  }
  return bearings;
}

// Holds one entry a group, not a shell: five shells fired together give a single 0.
std::vector<float> Delays(const SpecialShootingParams& volley) {
  std::vector<float> delays;
  for (const auto& group : volley.ShootingSpawns) delays.push_back(group->TimeDelay);
  return delays;
}

TEST_F(VolleyTest, AnEvenVolleyCoversItsArc) {
  // Each row gives quantity, arc in degrees and delay. An open arc has shells on both ends, so 5
  // over 40 stand 40 / 4 = 10 apart; on a full circle the ends would coincide, so 4 stand 360 / 4
  // = 90 apart. A quantity of 0 still fires one shell.
  const struct {
    ShellSpawnStandart::SpawnData data;
    std::vector<float> bearings, delays;
  } cases[] = {
      {{5, 40, 0}, {-20, -10, 0, 10, 20}, {0}},
      {{4, 360, 0}, {-135, -45, 45, 135}, {0}},
      {{3, 0, 0.2f}, {0, 0, 0}, {0, 0.2f, 0.2f}},
      {{0, 90, 1}, {0}, {0}},
  };
  for (const auto& [data, bearings, delays] : cases) {
    const auto volley = ShellSpawnStandart().ShellSpawnRequest(data, Vector3::Zero, Vector3::Forward);
    // Pointwise also fails on lists of unequal length, so this checks the quantity too.
    EXPECT_THAT(Bearings(*volley), Pointwise(FloatNear(0.1f), bearings));
    EXPECT_EQ(Delays(*volley), delays);
    EXPECT_NEAR(volley->ShootingSpawns[0]->ShootingSpawnElements[0].Position.Magnitude(), 1.5f, 0.001f);
    volley->PushToCache();
  }
}

TEST_F(VolleyTest, AScatteredVolleyHasOneShellInEachSector) {
  const auto volley = ShellSpawnScatter().ShellSpawnRequest({4, 80, 0.1f}, Vector3::Zero, Vector3::Forward);
  std::vector<float> bearings = Bearings(*volley);
  std::ranges::sort(bearings);
  // Four sectors of 80 / 4 = 20 degrees have these centres, and a shell may lie up to 10 either
  // side.
  EXPECT_THAT(bearings, Pointwise(FloatNear(10.1f), {-20.f, 0.f, 20.f, 40.f}));
  EXPECT_THAT(Delays(*volley), ElementsAre(0, 0.1f, 0.1f, 0.1f));
}

TEST_F(VolleyTest, TheAngleBetweenShellsGivesTheArcAndTheFixedFan) {
  const auto parameters = New<ParametersDataCollection>();
  parameters->SetInt("ShellQuantity", 3);
  parameters->SetFloat("HaoticAttDegrees", 20);
  parameters->SetFloat("TargetDegrees", 270);
  // Three shells have two gaps: 20 * 2 = 40.
  EXPECT_EQ(ShellSpawnStandart::ReadShellsSpawnData(parameters).ShellDegrees, 40);
  EXPECT_NEAR(Bearing(FixedHaoticShellConfigDecorator::CalculateDirection(*parameters, Vector3::Forward, 0)), 70, 0.1f);
  EXPECT_NEAR(Bearing(FixedHaoticShellConfigDecorator::CalculateDirection(*parameters, Vector3::Forward, 2)), 110,
              0.1f);
}

TEST_F(VolleyTest, TheMainWeaponFiresForwardThenSidewaysThenAgain) {
  const auto weapon = New<MainWeaponShellDataManager>();
  for (const float angle : {30.f, -30.f, 30.f}) weapon->SetAngle(angle);
  weapon->Multishots = 3;
  const auto volley = weapon->RecalculateShootingSpawns(Vector3::Forward, Vector3::Zero);
  // The repeated angle of 30 makes a parallel pair in one group, and three multishots add two
  // later forward shots.
  EXPECT_THAT(Bearings(*volley), Pointwise(FloatNear(0.1f), {0.f, 30.f, 30.f, -30.f, 0.f, 0.f}));
  EXPECT_THAT(Delays(*volley), ElementsAre(0, 0, 0, 0.15f, 0.15f));
  const auto& pair = volley->ShootingSpawns[1]->ShootingSpawnElements;
  EXPECT_NEAR(Vector3::Distance(pair[0].Position, pair[1].Position), 0.5f, 0.001f);

  weapon->Reset();
  EXPECT_EQ(Bearings(*weapon->RecalculateShootingSpawns(Vector3::Forward, Vector3::Zero)).size(), 1);
}

}  // namespace

}  // namespace torvane
