#pragma once

#include <optional>
#include <vector>

#include "engine/base/maths.h"
#include "game/core/game_constants.h"
#include "game/core/object_caches.h"
#include "game/effects/effect_roles.h"

namespace torvane {

/// Where one shell starts, and which way it flies.
struct ShootingSpawnElement {
  static constexpr float kForwardOffset = GameConstants::StandartShellForwardOffset;

  static Vector3 GetStartShellPosition(Vector3 direction, Vector3 position) {
    return position + direction * kForwardOffset;
  }
  /// A shell that starts clear of a shooter at `position`.
  static ShootingSpawnElement Ahead(Vector3 direction, Vector3 position) {
    return {GetStartShellPosition(direction, position), direction};
  }

  Vector3 Position;
  Vector3 Direction;
};

/// The shells that are fired in one physics step.
class ShootingSpawn : public TCacheClass<ShootingSpawn> {
 public:
  std::vector<ShootingSpawnElement> ShootingSpawnElements;
  /// Seconds after the group before.
  float TimeDelay = 0;

 private:
  void OnPushToStack() override;
};

/// The layout of a volley: its groups of shells, in firing order.
class SpecialShootingParams : public TCacheClass<SpecialShootingParams> {
 public:
  using ShootingSpawn = torvane::ShootingSpawn;

  /// Appends an empty group.
  ShootingSpawn& AddSpawn(float timeDelay = 0);

  /// Grows with every change to the number of groups of a layout that a volley has fired to the end, so that the
  /// volley need not read its layout again in each step to see that it has no group left.
  static uint64_t SpentEdits() { return spentEdits; }
  /// A volley that has fired the last group of this one: a change to its groups counts in `SpentEdits`.
  void MarkSpent() { _spent = true; }
  /// For the volley that held this one alone and lets it go.
  void Unmark() { _spent = false; }

  /// Changed through `AddSpawn` and `PushToCache` alone.
  std::vector<Shared<ShootingSpawn>> ShootingSpawns;
  /// When set, the muzzle flash points this way and not along the shell.
  std::optional<Vector3> VfxShotDirection;

 private:
  static inline uint64_t spentEdits = 0;

  void OnPushToStack() override;
  void NoteEdit() {
    if (_spent) ++spentEdits;
  }

  bool _spent = false;
};

/// Lays a volley out evenly over an arc.
class ShellSpawnStandart {
 public:
  /// How a volley is laid out, as its caster's numbers give it.
  struct SpawnData {
    int ShellQuantity = 0;
    /// The width of the arc.
    float ShellDegrees = 0;
    /// Seconds between shells; at 0 they leave together.
    float ShellDelay = 0;
  };

  virtual ~ShellSpawnStandart() = default;

  /// How far from the aim an even volley turns its first shell, and each next one from the one before.
  struct Fan {
    /// How far from the aim its shell of that number turns, the first counting 0.
    float TurnOf(int shell) const { return first + between * static_cast<float>(shell); }

    float first = 0;
    float between = 0;
  };

  static SpawnData ReadShellsSpawnData(const Ref<ParametersDataCollection>& parameters);
  static Fan FanOf(SpawnData spawnData);
  /// The arc of an attack that gives the angle between its shells.
  static float TryToReadShellDegreesFromHaoticAttDegrees(int shellQuantity,
                                                         const Ref<ParametersDataCollection>& parameters);

  Shared<SpecialShootingParams> CreateShellsRequest(const std::optional<SpecialShootPosition>& specialShootPosition,
                                                    const Ref<Entity>& characterEntity, SpawnData spawnData) const;
  Shared<SpecialShootingParams> CreateShellsRequest(const Ref<Transform>& transform,
                                                    const std::optional<SpecialShootPosition>& specialShootPosition,
                                                    SpawnData spawnData) const;
  virtual Shared<SpecialShootingParams> ShellSpawnRequest(SpawnData spawnData, Vector3 position,
                                                          Vector3 direction) const;

 protected:
  virtual Shared<SpecialShootingParams> MultiShellsRequest(int bulletsCount, Vector3 position, Vector3 startDir,
                                                           float angleRange, SpawnData spawnData) const;
};

/// Gives each shell a random direction within its own sector of the arc.
class ShellSpawnScatter : public ShellSpawnStandart {
 public:
  /// Where each shell of a volley goes, in the order they are thrown: how many sectors into the arc it is turned. A
  /// monster's telegraph draws them, to mark where each shell comes down, and hands them to the volley that follows.
  static std::vector<float> DrawSectors(SpawnData spawnData);
  /// The turn from the aim, in degrees, of a shell so many sectors into the arc.
  static float TurnOf(float sectors, SpawnData spawnData);

  ShellSpawnScatter() = default;
  /// Lays the volley out on sectors drawn before; with none for as many shells, it draws its own.
  explicit ShellSpawnScatter(std::vector<float> sectors) : _sectors(std::move(sectors)) {}

  Shared<SpecialShootingParams> ShellSpawnRequest(SpawnData spawnData, Vector3 position,
                                                  Vector3 direction) const override;

 protected:
  Shared<SpecialShootingParams> MultiShellsRequest(int bulletsCount, Vector3 position, Vector3 startDir,
                                                   float angleRange, SpawnData spawnData) const override;

 private:
  /// The width of each shell's sector.
  static float SectorOf(SpawnData spawnData);

  std::vector<float> _sectors;
};

}  // namespace torvane
