/*
 * Declares the interface through which game code reports runs, purchases, items, tutorials, quests
 * and guild activity. It holds no state or code of its own: the methods it adds are pure virtual,
 * so a concrete class must implement every one, and a new one here breaks those that do not.
 * Events reach it either as typed arguments or as a ready collection of parameters. Several come
 * in pairs around something that lasts, such as a session, a tutorial or a download, and the
 * caller reports both ends. The wrapper is a virtual base, so a class that inherits it by another
 * virtual path too still has just one.
 */
#pragma once

#include "engine/base/ordered_map.h"
#include "game/analytics/analytics_timer.h"
#include "game/analytics/analytics_wrapper.h"

namespace torvane {

// Declared rather than included, which is enough for types that this header only names in
// references and Refs; code that uses their members must include their headers.
struct AnalyticsData;
class BattlePassContainer;
class ConsumablesInfo;
class IInitializationRequest;
class LocalDataBase;
class RewardData;
class ScreenManager;
class SerializableItem;
class WatchersCollection;
struct PickedAbilityInfo;
// An enum class declared without its values still has a known size, as its underlying type is int,
// so it can be passed by value. The definitions must keep that type.
enum class GameModeState;
enum class PassiveRerollMethod;
enum class PostSessionActionType;
enum class RotationalModeType;

/// The ability pool's token counts, by key.
using AbilityTokens = OrderedMap<std::string, int>;

/// How the game reports what happens. It also keeps the counters in the save that loot, room choice and tutorials read.
/// Collections come from the builders of events_helper.h.
class IAnalytics : public virtual IAnalyticsWrapper {
 public:
  using Parameters = AnalyticsParametersCollection;
  using Texts = std::vector<std::string>;
  using IAnalyticsWrapper::EndProgressionEvent;
  using IAnalyticsWrapper::StartProgressionEvent;

  // Const covers only the interface: the reference is not const, so callers can change the data
  // through it.
  virtual AnalyticsData& GetAnalyticsData() const = 0;
  virtual WatchersCollection& GetWatchersCollection() const = 0;
  // `initialValue` lets a timer start from a time already counted instead of from zero.
  virtual void StartTimer(AnalyticsTimer timer, float initialValue, bool useUnscaledDeltaTime) = 0;

  // Runs and rooms.
  virtual void LogBattleSessionStart(Ref<LocalDataBase> localDataBase) = 0;
  virtual void LogBattleLevelStart(Ref<LocalDataBase> localDataBase) = 0;
  /// Counts the id of the room that a gate leads into, so that the gate's save holds it: that room's start then takes
  /// it, where a room started again after a kill counts one of its own.
  virtual void CountNextRoomId() = 0;
  // An overload beside the wrapper's own of the same name. Without the using declarations above,
  // this one and EndProgressionEvent would hide those from callers of this class.
  virtual void StartProgressionEvent(Ref<LocalDataBase> localDataBase) = 0;
  virtual void EndProgressionEvent(EventConstants::COMPLETION_STATUS status, Ref<LocalDataBase> localDataBase) = 0;
  // Takes a BATTLE_END_STATUS, where the end of a progression or of a session takes a
  // COMPLETION_STATUS; as distinct types they need care when a caller reports several ends at
  // once.
  virtual void LogBattleLevelEnd(EventConstants::BATTLE_END_STATUS status, Ref<LocalDataBase> localDataBase) = 0;
  virtual void LogRevivalEvent(Ref<LocalDataBase> localDataBase, EventConstants::REVIVAL_METHOD method,
                               bool isSuccess) = 0;
  // Here the data comes before the status, the other way round from LogBattleLevelEnd.
  virtual void LogBattleSessionEnd(Ref<LocalDataBase> localDataBase, EventConstants::COMPLETION_STATUS status) = 0;
  virtual void LogBattleSessionEndAbilities(const std::vector<PickedAbilityInfo>& abilities) = 0;
  virtual void LogBattleSessionEndAbilitiesStats(const AbilityTokens& tokens) = 0;
  /// Without reward data when the player left.
  virtual void LogBattleSessionEndStats(Ref<RewardData> rewardData) = 0;
  virtual void LogDevilMeet(const std::string& passiveKey, EventConstants::DevilResult result) = 0;
  // The three lists of passives share one type, as do the two token maps, so the compiler does not
  // notice when they are swapped: keep to the order chosen, not chosen, shown passives, rerolled
  // ones, then tokens before and after.
  virtual void LogGettingPassiveAbility(const std::string& chosenPassive, const Texts& notChosenPassives,
                                        EventConstants::PassiveAbilitySource source, int darkSharperRollCounter,
                                        PassiveRerollMethod rerollMethod, const Texts& passives,
                                        const Texts& rerollPassives, const AbilityTokens& tokensBefore,
                                        const AbilityTokens& tokensAfter) = 0;

  // The economy.
  virtual void LogCurrencyAccrualCustom(const std::string& accrualId, EventConstants::AccrualType type,
                                        Ref<ConsumablesInfo> consumables) = 0;
  // The collection is taken by value, here and in the other methods with `parameters`, so a caller
  // that is done with it can move it in.
  virtual void LogRewardedVideoRequest(Parameters parameters) = 0;
  virtual void LogRewardedVideoView(Parameters parameters) = 0;
  virtual void LogLotView(Parameters parameters) = 0;
  virtual void LogLotPurchaseCancelled(Parameters parameters) = 0;
  virtual void LogModalOfferView(Ref<PreprocessedShopLot> lot) = 0;
  // Carries the energy, while the call for portal tickets below has no count to give.
  virtual void LogNotEnoughEnergy(GameModeState gameMode, RotationalModeType modeType, int energy) = 0;
  virtual void LogNotEnoughPortalTickets(GameModeState gameMode, RotationalModeType modeType) = 0;

  // Items, talents and the character.
  virtual void LogItemGet(Ref<SerializableItem> item, EventConstants::ITEM_GET_SOURCE source) = 0;
  virtual void LogInventoryFullScreenOpen() = 0;
  virtual void LogChestOpen(Parameters parameters) = 0;
  virtual void LogTalentLevelUp(Parameters parameters) = 0;
  virtual void LogTalentsReset() = 0;
  virtual void LogLevelUpParams(Parameters parameters) = 0;
  virtual void LogLevelUpItems(Parameters parameters) = 0;
  virtual void LogCharacterSelect(const std::string& characterKey) = 0;
  virtual void LogCharacterLookChange(const std::string& characterKey, bool useCharacterSkin) = 0;

  // Start-up, tutorials and the interface.
  virtual void LogFulfillingRequestStart(Ref<IInitializationRequest> request) = 0;
  virtual void LogFulfillingRequestEnd(Ref<IInitializationRequest> request) = 0;
  virtual void LogTutorialStart(EventConstants::TutorialId tutorial) = 0;
  // The caller measures the time; LogTutorialStart returns nothing to measure it from.
  virtual void LogTutorialFinish(EventConstants::TutorialId tutorial, float timeTillEnd) = 0;
  virtual void LogCutsceneView(Parameters parameters) = 0;
  virtual void LogContentDownloadStart(Parameters parameters) = 0;
  virtual void LogContentDownloadEnd(Parameters parameters) = 0;
  // Two ints in a row: the space that there is, then the space that is needed.
  virtual void LogDiskFull(int availableSpace, int requiredSpace, const std::string& source,
                           const std::string& addressableLabel) = 0;
  // The default is taken from the type that the call is made through, so an override that declares
  // another one does not change calls made through IAnalytics.
  virtual void LogScreenOpen(const std::string& screenName, Ref<ScreenManager> screenManager = nullptr) = 0;
  virtual void LogButtonPress(int id) = 0;
  virtual void LogPostSessionActionButtonPress(PostSessionActionType selectedAction) = 0;
  virtual void LogSwitchMode(bool isEnableHardMode) = 0;
  virtual void LogChangeActivBtn(EventConstants::SelectedPosition position,
                                 EventConstants::ChangeButtonsSource source) = 0;

  // Quests, the battle pass, tournaments and guilds.
  virtual void LogQuestChange(Parameters parameters) = 0;
  virtual void LogQuestReward(Parameters parameters) = 0;
  virtual void LogAchievementAchived(const std::string& achievementId, Ref<LocalDataBase> localDataBase) = 0;
  virtual void LogAchievementRewardReceived(const std::string& achievementId, Ref<LocalDataBase> localDataBase) = 0;
  // The battle pass comes by reference in these four, so a caller must have one; a Ref, as for the
  // price below, could be null.
  virtual void LogBattlePassBuyScreenOpen(const BattlePassContainer& battlePass) = 0;
  virtual void LogBattlePassBuyLevel(const BattlePassContainer& battlePass, Ref<ConsumablesInfo> price) = 0;
  virtual void LogBattlePassLevelUnlocked(const BattlePassContainer& battlePass) = 0;
  virtual void LogBattlePassRewardReceived(const BattlePassContainer& battlePass, int id, bool isPaid) = 0;
  virtual void LogClaimEventTournamentEndReward(const std::string& tournamentKey, int rank) = 0;
  // Three ints in a row, so mind the order: how many rewards were received, the score of this
  // reward, then the current score.
  virtual void LogClaimEventTournamentPointReward(const std::string& tournamentKey, int rewardsReceivedCount,
                                                  int rewardScore, int currentScore) = 0;
  virtual void LogGuildInfo(const std::string& guildId, int membersCount, int activeMembersCount,
                            int activityPoints) = 0;
  virtual void LogGuildQuestReward(const std::string& questKey, int activityPoints) = 0;
  virtual void LogGuildItemExchange(const Texts& items) = 0;
  virtual void LogGuildReward(const std::string& rewardKey, int rewardNumber,
                              EventConstants::GuildRewardCollect collectType) = 0;
  virtual void LogGuildBattleAbilities(const Texts& abilities) = 0;
  // Takes the selected abilities as well as the list that LogGuildBattleAbilities takes, in that
  // order.
  virtual void LogGuildBattleAbilitiesEnd(const Texts& abilities, const Texts& selectedAbilities) = 0;
  // The last three are plain ints: waves, kills, then guild coins.
  virtual void LogBossLairEnd(EventConstants::BossLairResult result, EventConstants::PlayerReturn playerReturn,
                              int waveCounts, int killsCount, int guildCoinsCount) = 0;
};

}  // namespace torvane
