/*
 * Provides the IVantoricCheat object that the application shares, whose switches and numbers are
 * fixed. Get makes it through Create on the first call and hands out the same one afterwards. The
 * abilities configuration is the only setting that a caller can replace, and whoever uses the
 * shared object then sees the new one.
 */
#include "game/core/vantoric_cheat.h"

namespace torvane {
namespace {

/// The switches as players have them. It never raises its events.
class VantoricCheatEmptyProxy final : public Object, public virtual IVantoricCheat {
 public:
  // The values are constants in the getters, not fields, so nothing can switch them during a run.
  bool HideEnemyIndicators() const override { return false; }
  bool HidePlayerIndicators() const override { return false; }
  // Not a neutral zero: whoever reads the speed from this object gets 20.
  float JoystickLerpSpeed() const override { return 20; }
  bool NotRemoveDirectionChangeLerp() const override { return false; }
  bool Pet0Damage() const override { return false; }
  bool UseStageReachedMax() const override { return false; }
  // Goes with UseStageReachedMax, which is off; a caller that checks the switch first doesn't use
  // this 1.
  int StageReachedMax() const override { return 1; }
  bool UseSumRoomComplete() const override { return false; }
  int SumRoomComplete() const override { return 1; }
  bool UseDeathArea() const override { return false; }
  bool LoadLevelsWithLetter() const override { return false; }
  bool UseCustomEnemyForce() const override { return false; }
  // Goes with UseCustomEnemyForce in the same way. Read without that switch, it would be a real
  // force of 0.
  float CustomEnemyForce() const override { return 0; }
  std::string LevelLetter() const override { return {}; }
  bool WeirdControl() const override { return false; }
  bool DragUIItems() const override { return false; }
  // The value is 100, not 1, so code that took it for a plain factor would enlarge a hundredfold.
  float UIScale() const override { return 100; }
  bool ShowOnlyTargetHP() const override { return false; }
  // The only switch that is on; the other bool getters return false.
  bool ShowDamage() const override { return true; }
  bool ShowBossHP() const override { return false; }
  bool ShowMobsHP() const override { return false; }
  bool ShowEnemiesParams() const override { return false; }
  bool ShowMovementSpeed() const override { return false; }
  bool ShowLevelForce() const override { return false; }
  bool RecordScenarios() const override { return false; }
  bool SkipDissolve() const override { return false; }
  bool SkipDropLoot() const override { return false; }
  bool SkipMergePlayerAssets() const override { return false; }
  std::string AddMobToLevel() const override { return {}; }
  bool CardsFliped() const override { return false; }
  bool SkipAddressablesLoading() const override { return false; }
  bool LogScreensActivity() const override { return false; }
  bool ShowChestLootParameters() const override { return false; }
  bool IgnoreBaseWeapon() const override { return false; }
  bool IgnoreFastWeapon() const override { return false; }
  bool IgnoreHeavyWeapon() const override { return false; }
  bool IgnoreMagicWeapon() const override { return false; }
  bool ShowEquipForce() const override { return false; }
  bool DisableTutorial() const override { return false; }
  bool IsDisabledEnemyPresentation() const override { return false; }
  bool IgnoreBossLayerDayTimer() const override { return false; }
  // Drops its argument: after SetCardsFliped(true), CardsFliped still returns false.
  void SetCardsFliped(bool) override {}

  // Each event is a member returned by reference, so callers can subscribe without a null check,
  // and the reference lasts as long as this object.
  Event<>& ServerTimeChanged() override { return _serverTimeChanged; }
  Event<>& ShowEquipForceChanged() override { return _showEquipForceChanged; }
  Event<bool>& OnShowBossHpStateChanged() override { return _onShowBossHpStateChanged; }
  Event<bool>& OnShowMobsHpStateChanged() override { return _onShowMobsHpStateChanged; }
  Event<bool>& OnShowEnemiesParamsStateChanged() override { return _onShowEnemiesParamsStateChanged; }
  Event<bool>& OnShowMovementSpeedChanged() override { return _onShowMovementSpeedChanged; }
  // The event, not the switch: ShowLevelForce above returns the bool.
  Event<bool>& OnShowLevelForce() override { return _onShowLevelForce; }

  // Holds nothing until a configuration has been set, so callers must be ready for an empty
  // result.
  Ref<AbilitiesActivationConfig> GetAbilitesActivationConfiguration() const override {
    return _abilitesActivationConfiguration;
  }
  void SetAbilitesActivationConfiguration(Shared<AbilitiesActivationConfig> config) override {
    // Replaces the earlier configuration, and raises no event to tell of it.
    _abilitesActivationConfiguration = std::move(config);
  }

 private:
  Shared<AbilitiesActivationConfig> _abilitesActivationConfiguration;
  Event<> _serverTimeChanged;
  Event<> _showEquipForceChanged;
  Event<bool> _onShowBossHpStateChanged;
  Event<bool> _onShowMobsHpStateChanged;
  Event<bool> _onShowEnemiesParamsStateChanged;
  Event<bool> _onShowMovementSpeedChanged;
  Event<bool> _onShowLevelForce;
};

// Empty until the first Get.
PerApp<Shared<IVantoricCheat>> instance;

}  // namespace

const Shared<IVantoricCheat>& VantoricCheat::Get() {
  // The star reaches the application's slot, and the negation tests the pointer inside it.
  if (!*instance) *instance = Create();
  // A reference to the slot itself; copy it to hold a share of the object.
  return *instance;
}

// The one place that chooses the concrete class. Each call makes a separate object, so a
// configuration set on its result isn't seen through Get.
Shared<IVantoricCheat> VantoricCheat::Create() { return New<VantoricCheatEmptyProxy>(); }

}  // namespace torvane
