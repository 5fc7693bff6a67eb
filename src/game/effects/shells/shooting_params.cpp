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

constexpr float kFullCircle = 360;

/// One group for them all, or with a delay one for each.
Shared<SpecialShootingParams> VolleyOf(std::span<const ShootingSpawnElement> shells, float delay) {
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
  ShootingSpawnElements.clear();
  TimeDelay = 0;
}

ShootingSpawn& SpecialShootingParams::AddSpawn(float timeDelay) {
  NoteEdit();
  ShootingSpawn& group = *ShootingSpawns.emplace_back(ShootingSpawn::GetInstance());
  group.TimeDelay = timeDelay;
  return group;
}

void SpecialShootingParams::OnPushToStack() {
  NoteEdit();
  VfxShotDirection.reset();
  for (const Shared<ShootingSpawn>& group : ShootingSpawns) group->PushToCache();
  ShootingSpawns.clear();
}

ShellSpawnStandart::SpawnData ShellSpawnStandart::ReadShellsSpawnData(const Ref<ParametersDataCollection>& parameters) {
  SpawnData data{Helpers::GetIntOrDefault(parameters, Names::ShellQuantity),
                 Helpers::GetFloatOrDefault(parameters, Names::ShellDegrees),
                 Helpers::GetFloatOrDefault(parameters, Names::ShellDelay)};
  if (data.ShellDegrees == 0)
    data.ShellDegrees = TryToReadShellDegreesFromHaoticAttDegrees(data.ShellQuantity, parameters);
  return data;
}

float ShellSpawnStandart::TryToReadShellDegreesFromHaoticAttDegrees(int shellQuantity,
                                                                    const Ref<ParametersDataCollection>& parameters) {
  const float between = Helpers::GetFloatOrDefault(parameters, Names::HaoticAttDegrees);
  return std::clamp(between * static_cast<float>(shellQuantity - 1), 0.f, kFullCircle);
}

Shared<SpecialShootingParams> ShellSpawnStandart::CreateShellsRequest(
    const std::optional<SpecialShootPosition>& specialShootPosition, const Ref<Entity>& characterEntity,
    SpawnData spawnData) const {
  const Ref<BaseGameObjectController> view = characterEntity->GameObjectController;
  Vector3 position = PositionOf(characterEntity);
  Vector3 direction = TransformOf(characterEntity)->Forward();
  float height = GameConstants::StandartShellSpawnOffsetYAxis;
  if (const auto muzzle = view.As<IHaveShellSpawnData>(); muzzle && muzzle->ShellSpawnPoint()) {
    position = muzzle->ShellSpawnPoint()->Position();
    if (const auto aim = characterEntity->GetComponent<AimComponent>())
      direction = FlatDirection(position, aim->data.SpellAimPos);
    if (const auto offsets = view.As<IHaveShootingOffsets>()) height += offsets->GetShootingOffsets().SpawnYOffset;
  }
  if (specialShootPosition) {
    position = specialShootPosition->MainPosition;
    direction = specialShootPosition->MainDirection;
  }
  position.y = std::clamp(height, GameConstants::MinShellSpawnOffsetYAxis, GameConstants::MaxShellSpawnOffsetYAxis);
  return ShellSpawnRequest(spawnData, position, direction);
}

Shared<SpecialShootingParams> ShellSpawnStandart::CreateShellsRequest(
    const Ref<Transform>& transform, const std::optional<SpecialShootPosition>& specialShootPosition,
    SpawnData spawnData) const {
  if (specialShootPosition)
    return ShellSpawnRequest(spawnData, specialShootPosition->MainPosition, specialShootPosition->MainDirection);
  return ShellSpawnRequest(spawnData, transform->Position().WithY(GameConstants::StandartShellSpawnOffsetYAxis),
                           transform->Forward());
}

Shared<SpecialShootingParams> ShellSpawnStandart::ShellSpawnRequest(SpawnData spawnData, Vector3 position,
                                                                    Vector3 direction) const {
  if (spawnData.ShellQuantity < 2) return SingleShell(position, direction);
  const auto count = static_cast<float>(spawnData.ShellQuantity);
  // In a ring, the last shell must not fall on the first.
  if (spawnData.ShellDegrees >= kFullCircle) spawnData.ShellDegrees = (1 - 1 / count) * kFullCircle;
  return MultiShellsRequest(spawnData.ShellQuantity, position, Turned(direction, -spawnData.ShellDegrees / 2),
                            spawnData.ShellDegrees / (count - 1), spawnData);
}

Shared<SpecialShootingParams> ShellSpawnStandart::MultiShellsRequest(int bulletsCount, Vector3 position,
                                                                     Vector3 startDir, float angleRange,
                                                                     SpawnData spawnData) const {
  std::vector<ShootingSpawnElement> shells;
  for (int i = 0; i < bulletsCount; ++i)
    shells.push_back(ShootingSpawnElement::Ahead(Turned(startDir, static_cast<float>(i) * angleRange), position));
  return VolleyOf(shells, spawnData.ShellDelay);
}

std::vector<float> ShellSpawnScatter::DrawTurns(SpawnData spawnData) {
  const int count = spawnData.ShellQuantity;
  if (count < 2) return std::vector<float>(std::max(count, 0), 0.f);
  // Each shell keeps to its own sector of the arc, the first starting half a sector short of half the arc.
  const float sector = std::min(spawnData.ShellDegrees, kFullCircle) / static_cast<float>(count);
  const float first = -sector * static_cast<float>(count - 1) / 2;
  std::vector<float> turns;
  for (int i = 0; i < count; ++i)
    turns.push_back(first + (static_cast<float>(i) + CashedRandomGenerator::RangeFloat(0, 1)) * sector);
  if (spawnData.ShellDelay > 0) {
    Helpers::Shuffle(turns);
    std::ranges::reverse(turns);
  }
  return turns;
}

Shared<SpecialShootingParams> ShellSpawnScatter::ShellSpawnRequest(SpawnData spawnData, Vector3 position,
                                                                   Vector3 direction) const {
  if (spawnData.ShellQuantity < 2) return SingleShell(position, direction);
  const std::vector<float> turns = std::ssize(_turns) == spawnData.ShellQuantity ? _turns : DrawTurns(spawnData);
  std::vector<ShootingSpawnElement> shells;
  for (const float turn : turns) shells.push_back(ShootingSpawnElement::Ahead(Turned(direction, turn), position));
  return VolleyOf(shells, spawnData.ShellDelay);
}

}  // namespace torvane
