#pragma once

#include "engine/scene/layers.h"
#include "game/prelude.h"

namespace torvane {

enum class DamageType;

/// The numbers, names and colours that many features share.
struct GameConstants {
  // Bounds of progress and items.
  static constexpr int MaxChapterIndex = 15;
  static constexpr int MinRarityCount = 0;
  static constexpr int MaxRarityCount = 4;
  static constexpr int MaxSameItems = 100;
  static constexpr int MinLevel = 1;
  static constexpr int MaxLevel = 70;
  static constexpr int ItemTypesCount = 9;

  // Limits of characteristics.
  static constexpr float DefaultCritMod = 1.0f;
  static constexpr float MinPlayerForceRank = 10.0f;
  static constexpr float MaxDefaultForceCoef = 0.99f;
  static constexpr float MaxEquipForce = 3000.0f;
  static constexpr float MaxPArmor = 850.0f;
  static constexpr float MaxDexterity = 0.85f;
  static constexpr float MinMovementMultiplier = 0.1f;

  // Loot.
  static constexpr float GoldValueInOnePart = 10.0f;
  static constexpr float AidValueInOnePart = 1.0f;
  static constexpr float WeaponRuneValueInOnePart = 10.0f;
  static constexpr float ArmorRuneValueInOnePart = 10.0f;
  static constexpr float PetRuneValueInOnePart = 10.0f;
  static constexpr float GemValueInOnePart = 5.0f;
  static constexpr float AbyssCrystalValueInOnePart = 5.0f;
  static constexpr int MaxPartsOfItemFromOneBody = 9;
  static constexpr float LootRaycastHeight = 4.5f;

  // Timings, in seconds.
  static constexpr float DelayTimeBeforeDisappear = 1.0f;
  static constexpr float DelayTimeAfterBoss = 0.0f;
  static constexpr float DelayTimeAfterBossSharpie = 0.65f;
  static constexpr float BeforeBattleTime = 0.2f;
  static constexpr float ImmortalTime = 0.5f;
  /// How long a monster takes to dig in or to come up, where its parameters don't say.
  static constexpr float WarpTimeDefault = 0.95f;
  /// How long before a monster comes up its marker shows where.
  static constexpr float OutWarpVfxTime = 0.5f;
  static constexpr float DelayTimeBeforeRotationalModeChestOpen = 0.7f;
  static constexpr float GetChooseAbilityDelay = 1.0f;
  static constexpr float DelayBeforeDeleteGameObject = 2.0f;
  static constexpr float SpawnSystemTickDelta = 0.05f;
  static constexpr float PlayerAfterHitIgnoreDamageTime = 1.0f;
  static constexpr float ChooseAbilityDelay = 0.7f;
  static constexpr float LookAtNpcTimer = 2.0f;
  static constexpr float AfterSpellUsingShootLock = 0.1f;
  static constexpr float AfterDeathExplosionDelay = 3.0f;

  // Aiming and shells.
  static constexpr float StandartRayCastOffsetYAxis = 3.0f;
  static constexpr float StandartShellForwardOffset = 1.5f;
  static constexpr float MinAimStartPointYAxis = 1.5f;
  static constexpr float MaxAimStartPointYAxis = 3.0f;
  static constexpr int RicochetCountStandart = 2;
  static constexpr float RicochetRangeStandart = 7.0f;
  static constexpr float RicochetFadeStandart = 0.3f;
  static constexpr int BouncingCountStandard = 2;
  static constexpr int BouncingAndRicochetCountStandard = 4;
  /// A shell with it passes through every character on its way: a count of one or more pierces, and none is spent.
  static constexpr int PiercingCountEndless = 99;
  static constexpr float MinSideShellRange = 3.0f;
  static constexpr float MinBallisticShellRange = 0.5f;
  static constexpr float MaxZoneIndicatorDrawRange = 35.0f;
  static constexpr float StandartShellSpawnOffsetYAxis = 3.0f;
  static constexpr float AfterDeathExplosionRange = 6.0f;
  static constexpr float MinShellSpawnOffsetYAxis = 2.0f;
  static constexpr float MinShellSize = 0.1f;
  static constexpr float MaxShellSpawnOffsetYAxis = 4.0f;

  // Units.
  static constexpr int UnitIsNotTargetable = 0;
  static constexpr int UnitIsTargetable = 1;
  static constexpr int DefaultTargetPriority = 50;
  static constexpr int UnitIsGrounded = 1;
  static constexpr int UnitIsFlyable = 2;
  static constexpr float FlyableUnitFlightHeight = 4.0f;
  static constexpr int CharacterIgnoreRepulsionNavmeshAgentPriority = 49;
  static constexpr int DefaultMaxSpawnQuantity = 3;

  // Rooms and prefabs.
  /// How far an obstacle strays from its cell, so that the faces of neighbours never lie in one plane and flicker.
  static constexpr float ObstacleRandomPositionThreshold = 0.01f;
  static constexpr int CellSizeMultiplier = 2;
  static constexpr const char* PlayerPrefabName = "Player";
  static constexpr const char* MenuPlayerPrefabName = "MenuBoyPlayer";
  static constexpr const char* LevelsContainer = "LevelsContainer";
  static constexpr const char* TrapsPrefabsConfig = "TrapsPrefabsConfig";

  // Colours of prices and comparisons.
  static constexpr Color EnoughResourcesOnButtonColor{1, 1, 1, 1};
  static constexpr Color NotEnoughResourcesOnButtonColor{1, 0.35f, 0.35f, 1};
  static constexpr Color EnoughResourcesColor{0.3f, 0.99f, 0.18f, 1};
  static constexpr Color NotEnoughResourcesColor{1, 1, 1, 1};
  static constexpr const char* DeltaColorHex = "#4CFD2F";
  static constexpr const char* UpgradeColorHex = "#4CFD2F";
  static constexpr const char* DowngradeColorHex = "#FF5959";
  /// The rich-text tag that opens a price on a button: red while the player cannot pay it, as a tap then offers him
  /// what he lacks rather than the thing.
  static std::string PriceOnButtonColorTag(bool canPay);

  static std::string LevelsFilesPath();

  static bool IsDamageHaveElementalType(DamageType damageType);

  static LayerMask GetObstacleLayerMask() { return LayerMask::GetMask({"Wall", "NavMesh"}); }
  static LayerMask GetCharacterLayerMask() { return LayerMask::GetMask({"Character", "CharacterNonTrap"}); }
  static LayerMask GetBallisticBouncingLayerMask() { return LayerMask::GetMask({"Wall"}); }
  static LayerMask GetLootItemLayerMask() { return LayerMask::GetMask({"Floor", "NavMesh"}); }
};

}  // namespace torvane
