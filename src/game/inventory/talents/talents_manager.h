#pragma once

#include "engine/base/event.h"
#include "engine/inject/inject.h"
#include "game/inventory/talents/talents_config.h"

namespace torvane {

class ConsumablesInfo;
class IAnalytics;
class ISaveGameManager;
class QuestTriggersHandler;
class SaveGame;

/// Keeps the saved talents in step with their definitions, and upgrades and resets them.
class TalentsManager : public Object {
 public:
  using Saved = Ref<SerializableTalent>;

  static bool IsSerializedTalentExists(const SerializableTalentsInfo& talentsInfo, std::string_view key);

  void OnInjected() override;

  /// Empty beyond the last.
  Ref<Talent> GetTalentByIndex(int index) const;
  const std::vector<TalentParameter>& GetTalentParameters(Saved talent) const {
    return Definition(talent).ParameterContainers.TalentParameters;
  }
  int GetMaxLevel(Saved talent) const;
  bool IsMaxLevelReached(Saved talent) const { return talent->Level == GetMaxLevel(talent); }
  int GetMinPlayerLevel(Saved talent) const { return Definition(talent).MinLevel; }
  /// 0 at the highest level.
  int GetUpdateCost(Saved talent) const;

  int GetTalentPoints() const;
  bool IsEnoughTalentsForUpgrade(Saved talent) const { return GetTalentPoints() >= GetUpdateCost(talent); }
  bool IsEnoughTalentsForAnyUpgrade() const { return IsEnoughTalentsForAnyUpgrade(GetTalentPoints()); }
  bool IsEnoughTalentsForAnyUpgrade(int talentPoints) const;
  /// The points granted on reaching an account level.
  int GetTalentPointsToLevel(int playerLevel) const;
  /// All the points that account levels have granted so far.
  int GetWastedPoints() const;
  int GetWastedPointsOnTalent(Saved talent) const;

  /// The caller takes the points first.
  void UpgradeTalent(Saved talent);

  Shared<ConsumablesInfo> GetResetCost() const;
  bool IsEnoughGemsForReset() const;
  int GetNotEnoughGemsAmount() const;
  /// Takes the gems, and leaves the player with no talents and all the points of his levels.
  void ResetTalents();
  void WipeAllTalents();
  void ResetSingleTalent(Saved talent);

  /// Brings the save in line with the definitions, refunding the talents that have been disabled.
  void CheckTalents();
  /// Lowers levels beyond the highest.
  void Validate(SerializableTalentsInfo& talentsInfo) const;

  Event<> OnTalentsRefresh;
  Event<Saved> OnTalentUpgrade;

 private:
  const Talent& Definition(Saved talent) const { return *(*_talentsConfig)[talent->Key]; }

  Inject<SaveGame> _saveGame;
  Inject<TalentsConfig> _talentsConfig;
  Inject<TalentPointsConfig> _talentPointsConfig;
  Inject<ISaveGameManager> _saveGameManager;
  InjectLazy<IAnalytics> _analytics;
  InjectLazy<QuestTriggersHandler> _questTriggersHandler;
};

}  // namespace torvane
