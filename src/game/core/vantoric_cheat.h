/*
 * Declares the one interface through which the game reads its developer switches, and the static
 * access to it. The switches are plain getters, some of them paired with an event that passes the
 * new state as a bool or passes nothing. A reader asks for the value at the moment it needs it, as
 * the damage code does, and listens to an event where one is offered.
 */
#pragma once

#include "game/prelude.h"

namespace torvane {

class AbilitiesActivationConfig;

/// The developer switches that are read all over the game.
class IVantoricCheat {
 public:
  virtual ~IVantoricCheat() = default;

  virtual bool HideEnemyIndicators() const = 0;
  virtual bool HidePlayerIndicators() const = 0;
  virtual float JoystickLerpSpeed() const = 0;
  virtual bool NotRemoveDirectionChangeLerp() const = 0;
  // While this is on, a hit by an ally takes 0 from an enemy, whatever its damage type;
  // GetAllyDamageToEnemy asks before it runs a formula.
  virtual bool Pet0Damage() const = 0;
  virtual bool UseStageReachedMax() const = 0;
  virtual int StageReachedMax() const = 0;
  virtual bool UseSumRoomComplete() const = 0;
  virtual int SumRoomComplete() const = 0;
  virtual bool UseDeathArea() const = 0;
  virtual bool LoadLevelsWithLetter() const = 0;
  virtual bool UseCustomEnemyForce() const = 0;
  virtual float CustomEnemyForce() const = 0;
  virtual std::string LevelLetter() const = 0;
  virtual bool WeirdControl() const = 0;
  virtual bool DragUIItems() const = 0;
  virtual float UIScale() const = 0;
  virtual bool ShowOnlyTargetHP() const = 0;
  virtual bool ShowDamage() const = 0;
  virtual bool ShowBossHP() const = 0;
  virtual bool ShowMobsHP() const = 0;
  virtual bool ShowEnemiesParams() const = 0;
  virtual bool ShowMovementSpeed() const = 0;
  virtual bool ShowLevelForce() const = 0;
  virtual bool RecordScenarios() const = 0;
  virtual bool SkipDissolve() const = 0;
  virtual bool SkipDropLoot() const = 0;
  virtual bool SkipMergePlayerAssets() const = 0;
  virtual std::string AddMobToLevel() const = 0;
  virtual bool CardsFliped() const = 0;
  virtual bool SkipAddressablesLoading() const = 0;
  virtual bool LogScreensActivity() const = 0;
  virtual bool ShowChestLootParameters() const = 0;
  virtual bool IgnoreBaseWeapon() const = 0;
  virtual bool IgnoreFastWeapon() const = 0;
  virtual bool IgnoreHeavyWeapon() const = 0;
  virtual bool IgnoreMagicWeapon() const = 0;
  virtual bool ShowEquipForce() const = 0;
  virtual bool DisableTutorial() const = 0;
  virtual bool IsDisabledEnemyPresentation() const = 0;
  virtual bool IgnoreBossLayerDayTimer() const = 0;
  // The only switch that can be set through this interface; the others can only be read here.
  virtual void SetCardsFliped(bool flipped) = 0;

  virtual Event<>& ServerTimeChanged() = 0;
  virtual Event<>& ShowEquipForceChanged() = 0;
  virtual Event<bool>& OnShowBossHpStateChanged() = 0;
  virtual Event<bool>& OnShowMobsHpStateChanged() = 0;
  virtual Event<bool>& OnShowEnemiesParamsStateChanged() = 0;
  virtual Event<bool>& OnShowMovementSpeedChanged() = 0;
  virtual Event<bool>& OnShowLevelForce() = 0;

  /// Empty until the root scene's installer has set it.
  virtual Ref<AbilitiesActivationConfig> GetAbilitesActivationConfiguration() const = 0;
  // The config comes in as a Shared and goes out as a Ref, so a reader has to allow for an empty
  // answer.
  virtual void SetAbilitesActivationConfiguration(Shared<AbilitiesActivationConfig> config) = 0;
};

/// The way to the switches: `VantoricCheat::Get()->ShowDamage()`.
class VantoricCheat {
 public:
  // Answers a reference to the shared pointer, so a call through it copies no pointer.
  static const Shared<IVantoricCheat>& Get();
  static Shared<IVantoricCheat> Create();
};

}  // namespace torvane
