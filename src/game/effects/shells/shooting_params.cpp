/*
 * Turns shell parameters into a volley: groups of shells, each shell with a position and a
 * direction. CreateShellsRequest chooses where and which way to shoot, ShellSpawnRequest turns the
 * count and width into a first direction and a step, and MultiShellsRequest lays out the shells,
 * which VolleyOf sorts into groups. ShellSpawnStandart spaces them evenly, while ShellSpawnScatter
 * places them by random draws, one to a sector. Volleys and groups come from a cache and are
 * emptied as they go back.
 */
#include "game/effects/shells/shooting_params.h"

#include "engine/scene/scene_object.h"
#include "game/battle/characters/views/character_interfaces.h"
#include "game/battle/components/shooting_components.h"
#include "game/core/cashed_random_generator.h"
#include "game/core/ecs/base_game_object_controller.h"
#include "game/core/game_constants.h"
#include "game/core/helpers/parameter_helpers.h"
#include "game/core/helpers/random_helpers.h"
#include "game/data/parameters/characteristics_names.h"
#include "game/effects/helpers/effects_helper.h"

namespace torvane {

namespace {

namespace Names = CharacteristicsNames;

/// One group for them all, or with a delay one for each.
Shared<SpecialShootingParams> VolleyOf(std::span<const ShootingSpawnElement> shells, float delay) {
  // Three shells with a delay of 0.2 make three groups, the second and third carrying 0.2. With a
  // delay of 0 they all join the first group. No shells make a volley without groups.
  const auto volley = SpecialShootingParams::GetInstance();
  for (const ShootingSpawnElement& shell : shells) {
    if (volley->ShootingSpawns.empty()) {
      volley->AddSpawn();
    } else if (delay > 0) {
      volley->AddSpawn(delay);
    }
    volley->ShootingSpawns.back()->ShootingSpawnElements.push_back(shell);
  }
  return volley;
}

Shared<SpecialShootingParams> SingleShell(Vector3 position, Vector3 direction) {
  return VolleyOf(std::array{ShootingSpawnElement::Ahead(direction, position)}, 0);
}

}  // namespace

TORVANE_PREWARM_CACHE(ShootingSpawn);
TORVANE_PREWARM_CACHE(SpecialShootingParams);

void ShootingSpawn::OnPushToStack() {
  // A cached group is handed out again, so shells or a delay left here would turn up in a later
  // volley.
  ShootingSpawnElements.clear();
  TimeDelay = 0;
}

ShootingSpawn& SpecialShootingParams::AddSpawn(float timeDelay) {
  NoteEdit();
  // The reference is to the group itself, not to its place in the list, so it outlasts the list's
  // growth.
  ShootingSpawn& group = *ShootingSpawns.emplace_back(ShootingSpawn::GetInstance());
  group.TimeDelay = timeDelay;
  return group;
}

void SpecialShootingParams::OnPushToStack() {
  NoteEdit();
  VfxShotDirection.reset();
  // The groups go back to their cache before the list is cleared, which would drop the handles to
  // them.
  for (const Shared<ShootingSpawn>& group : ShootingSpawns) group->PushToCache();
  ShootingSpawns.clear();
}

ShellSpawnStandart::SpawnData ShellSpawnStandart::ReadShellsSpawnData(const Ref<ParametersDataCollection>& parameters) {
  SpawnData data{Helpers::GetIntOrDefault(parameters, Names::ShellQuantity),
                 Helpers::GetFloatOrDefault(parameters, Names::ShellDegrees),
                 Helpers::GetFloatOrDefault(parameters, Names::ShellDelay)};
  // A width of 0 falls back to the angle between neighbouring shells, from which the whole width
  // is worked out.
  if (data.ShellDegrees == 0)
    data.ShellDegrees = TryToReadShellDegreesFromHaoticAttDegrees(data.ShellQuantity, parameters);
  return data;
}

float ShellSpawnStandart::TryToReadShellDegreesFromHaoticAttDegrees(int shellQuantity,
                                                                    const Ref<ParametersDataCollection>& parameters) {
  const float between = Helpers::GetFloatOrDefault(parameters, Names::HaoticAttDegrees);
  // Five shells 10 degrees apart span 4 gaps, so 40 degrees. A quantity of 0 would give a negative
  // width, which the clamp raises to 0.
  return std::clamp(between * static_cast<float>(shellQuantity - 1), 0.f, kFullCircle);
}

Shared<SpecialShootingParams> ShellSpawnStandart::CreateShellsRequest(
    const std::optional<SpecialShootPosition>& specialShootPosition, const Ref<Entity>& characterEntity,
    SpawnData spawnData) const {
  const Ref<BaseGameObjectController> view = characterEntity->GameObjectController;
  Vector3 position = PositionOf(characterEntity);
  Vector3 direction = TransformOf(characterEntity)->Forward();
  float height = GameConstants::StandartShellSpawnOffsetYAxis;
  // The muzzle replaces the character's own position. Aim and height offset are read only when
  // there is a muzzle; without one the shell flies along the character's forward direction.
  if (const auto muzzle = view.As<IHaveShellSpawnData>(); muzzle && muzzle->ShellSpawnPoint()) {
    position = muzzle->ShellSpawnPoint()->Position();
    if (const auto aim = characterEntity->GetComponent<AimComponent>())
      direction = FlatDirection(position, aim->data.SpellAimPos);
    if (const auto offsets = view.As<IHaveShootingOffsets>()) height += offsets->GetShootingOffsets().SpawnYOffset;
  }
  // Comes after the muzzle and the aim, so a special position overrides both.
  if (specialShootPosition) {
    position = specialShootPosition->MainPosition;
    direction = specialShootPosition->MainDirection;
  }
  // The height is set last, whichever position was chosen, so the y of the muzzle or of the
  // special position is dropped.
  position.y = std::clamp(height, GameConstants::MinShellSpawnOffsetYAxis, GameConstants::MaxShellSpawnOffsetYAxis);
  return ShellSpawnRequest(spawnData, position, direction);
}

Shared<SpecialShootingParams> ShellSpawnStandart::CreateShellsRequest(
    const Ref<Transform>& transform, const std::optional<SpecialShootPosition>& specialShootPosition,
    SpawnData spawnData) const {
  // Here a special position keeps its own height; only the transform's position is moved to the
  // standard one.
  if (specialShootPosition)
    return ShellSpawnRequest(spawnData, specialShootPosition->MainPosition, specialShootPosition->MainDirection);
  return ShellSpawnRequest(spawnData, transform->Position().WithY(GameConstants::StandartShellSpawnOffsetYAxis),
                           transform->Forward());
}

Shared<SpecialShootingParams> ShellSpawnStandart::ShellSpawnRequest(SpawnData spawnData, Vector3 position,
                                                                    Vector3 direction) const {
  // A quantity of 0 or less still fires one shell, straight ahead.
  if (spawnData.ShellQuantity < 2) return SingleShell(position, direction);
  const Fan fan = FanOf(spawnData);
  return MultiShellsRequest(spawnData.ShellQuantity, position, Turned(direction, fan.first), fan.between, spawnData);
}

ShellSpawnStandart::Fan ShellSpawnStandart::FanOf(SpawnData spawnData) {
  // One shell has no gap, and the division by count - 1 below would be by zero.
  if (spawnData.ShellQuantity < 2) return {};
  const auto count = static_cast<float>(spawnData.ShellQuantity);
  // In a ring, the last shell must not fall on the first.
  if (spawnData.ShellDegrees >= kFullCircle) spawnData.ShellDegrees = (1 - 1 / count) * kFullCircle;
  // Three shells over 60 degrees start at -30 with 30 between them: -30, 0, 30. Four in a ring of
  // 360 are first narrowed to 270, and so stand at -135, -45, 45 and 135, with 90 also between the
  // last and the first.
  return {-spawnData.ShellDegrees / 2, spawnData.ShellDegrees / (count - 1)};
}

Shared<SpecialShootingParams> ShellSpawnStandart::MultiShellsRequest(int bulletsCount, Vector3 position,
                                                                     Vector3 startDir, float angleRange,
                                                                     SpawnData spawnData) const {
  std::vector<ShootingSpawnElement> shells;
  for (int i = 0; i < bulletsCount; ++i)
    shells.push_back(ShootingSpawnElement::Ahead(Turned(startDir, static_cast<float>(i) * angleRange), position));
  return VolleyOf(shells, spawnData.ShellDelay);
}

std::vector<float> ShellSpawnScatter::DrawSectors(SpawnData spawnData) {
  std::vector<float> sectors;
  for (int i = 0; i < spawnData.ShellQuantity; ++i)
    sectors.push_back(static_cast<float>(i) + CashedRandomGenerator::RangeFloat(0, 1));
  // One at a time, they are thrown in a random order.
  if (spawnData.ShellDelay > 0) {
    // The order matters only with a delay, when VolleyOf gives each shell a group of its own in
    // the order of this list.
    Helpers::Shuffle(sectors);
    std::ranges::reverse(sectors);
  }
  return sectors;
}

float ShellSpawnScatter::SectorOf(SpawnData spawnData) {
  // Divided by the count, not by the gaps as in FanOf, because each shell has a sector to itself:
  // 90 degrees for 3 shells make 30 each. The lower bound of 1 keeps a quantity of 0 from dividing
  // by zero.
  return std::min(spawnData.ShellDegrees, kFullCircle) / static_cast<float>(std::max(spawnData.ShellQuantity, 1));
}

float ShellSpawnScatter::TurnOf(float sectors, SpawnData spawnData) {
  if (spawnData.ShellQuantity < 2) return 0;
  // Must agree with the start and step in ShellSpawnRequest. For 3 shells over 90 degrees, a draw
  // of 0.4 gives (0.4 - 1) * 30 = -18, the same as a start of -30 plus 0.4 * 30.
  return (sectors - static_cast<float>(spawnData.ShellQuantity - 1) / 2) * SectorOf(spawnData);
}

Shared<SpecialShootingParams> ShellSpawnScatter::ShellSpawnRequest(SpawnData spawnData, Vector3 position,
                                                                   Vector3 direction) const {
  if (spawnData.ShellQuantity < 2) return SingleShell(position, direction);
  const auto count = static_cast<float>(spawnData.ShellQuantity);
  spawnData.ShellDegrees = std::min(spawnData.ShellDegrees, kFullCircle);
  const float sector = SectorOf(spawnData);
  // The sector is passed as the step, and MultiShellsRequest multiplies it by fractional draws
  // where the even fan uses whole numbers.
  return MultiShellsRequest(spawnData.ShellQuantity, position, Turned(direction, -sector * (count - 1) / 2), sector,
                            spawnData);
}

Shared<SpecialShootingParams> ShellSpawnScatter::MultiShellsRequest(int bulletsCount, Vector3 position,
                                                                    Vector3 startDir, float angleRange,
                                                                    SpawnData spawnData) const {
  // DrawSectors counts by this quantity, so it has to match the number of shells asked for.
  spawnData.ShellQuantity = bulletsCount;
  // Sectors already held are used, in their own order, if there is one for each shell, so repeated
  // requests give the same spread. Otherwise each request draws afresh.
  const std::vector<float> sectors = std::ssize(_sectors) == bulletsCount ? _sectors : DrawSectors(spawnData);
  std::vector<ShootingSpawnElement> shells;
  for (const float sector : sectors)
    shells.push_back(ShootingSpawnElement::Ahead(Turned(startDir, sector * angleRange), position));
  return VolleyOf(shells, spawnData.ShellDelay);
}

}  // namespace torvane
