/*
 * Gathers what the game reports, stamps it with ids and sends it on to the bound analytics
 * services. Most calls end in LogEvent with a named event and its parameters, while those that
 * services handle in their own way go through Forward. The calls share the counters in
 * AnalyticsData: one call advances an id, and later events read it to point back at the same
 * chest, screen or download. The fields must be injected before use, and OnInjected then
 * subscribes to the item managers, so item changes are reported without a direct call. Marketing
 * milestones take a separate path, straight to the installs attributor.
 */
#pragma once

#include "engine/inject/inject.h"
#include "game/analytics/analytics.h"

namespace torvane {

// Declarations are enough here because these types appear only as template arguments or behind
// references. A source file that uses their members includes the full header itself, as the
// economy events do for the save and the no-ads service.
class IInstallsAttributor;
class InventoryManager;
class IUserProfileInfoStorage;
class NoAdsService;
class SaveGame;
class StageLevelPresetsCollection;
class UpgradeItemManager;
struct ItemLevelUpgradeInfo;
template <class Id>
class ITimerService;

/// The analytics hub. It builds each event from the save, the run and the watchers, and hands it to every service in
/// binding order. A service that throws is logged and skipped, so analytics never stops the game. Each family of events
/// has a source file of its own in this folder.
class AnalyticsContainer : public Object, public IAnalytics {
 public:
  // Subscribes the four private handlers below to the inventory and upgrade managers. It
  // dereferences both managers, so it can run only once they are injected.
  void OnInjected() override;

  Task<> InitializeAsync(bool consent) override;
  void SetUserId(const std::string& userId) override;
  void LogEvent(const std::string& eventName, const AnalyticsParametersCollection& parameters = {}) override;

  void SetPlayerLevel(int level) override;
  void SetMaxStage(int stageIndex) override;
  void SetMaxLevel(int levelIndex) override;
  void SetPlayerForceRating(int playerForceRating) override;
  void SetPlayerHp(int hp) override;
  void SetPlayerAttack(int playerAttack) override;
  void SetPlayerArmor(int playerArmor) override;
  void SetPlayerName(const std::string& playerName) override;
  void SetPlayerControlSide(int selectedControlSide) override;
  void SetMusic(bool isOn) override;
  void SetSound(bool isOn) override;
  void SetGraphicsLevel(int graphicsLevel) override;
  void SetFirstTimeOpen(const std::string& createTime) override;
  void SetExperimentGroupId(const std::string& groupId) override;
  void SetIsPad(bool isPad) override;

  // Two overloads share this name: this one takes finished event data, while the one further down
  // takes the run's local data. The same holds for EndProgressionEvent.
  void StartProgressionEvent(const ProgressionEventStartData& data) override;
  void EndProgressionEvent(const ProgressionEventEndData& data) override;
  // Logs a detailed level-up event built from the inventory and the player's characteristics, then
  // passes the level and consumables to the services' own level-up operation.
  void LogLevelUp(int playerLevel, const AnalyticsParametersCollection& consumables) override;
  // A plain hand-over to the services that touches no counter. LogCurrencyAccrualCustom ends by
  // calling it, so calling both for one accrual would report the amounts twice.
  void LogCurrencyAccrual(EventConstants::ACCRUAL_TYPE_ENUM type,
                          const AnalyticsParametersCollection& consumables) override;
  // Tells the services of every step, but the attributor treats the first and last steps
  // differently from those between.
  void LogTutorialStep(EventConstants::TUTORIAL_STEP step) override;
  void LogChapterCompleted(int chapterIndex) override;
  // Reports one purchase three ways: the services' own operation, a custom event with an id, and
  // the wallet state under that same id.
  void LogInAppPurchase(const std::string& purchaseId, EventConstants::PURCHASE_TYPE_ID type, int amount,
                        const AnalyticsParametersCollection& price) override;
  // The lot may be null, in which case the custom payment event goes out without a lot id.
  void LogRealPayment(const services::BillingTransaction& transaction, const services::BillingProduct& product,
                      Ref<PreprocessedShopLot> lot) override;
  void LogRealPaymentYooMoney(const services::BillingProduct& product, Ref<PreprocessedShopLot> lot,
                              const std::string& transactionId) override;

  void FlushDeferredEvents() override;
  void OnApplicationFocus(bool hasFocus) override;
  void OnApplicationPause(bool isPause) override;

  // Const, yet it returns a mutable reference: the event methods advance the id counters through
  // it, so reading and writing share this one accessor.
  AnalyticsData& GetAnalyticsData() const override;
  WatchersCollection& GetWatchersCollection() const override;
  void StartTimer(AnalyticsTimer timer, float initialValue, bool useUnscaledDeltaTime) override;

  void LogBattleSessionStart(Ref<LocalDataBase> localDataBase) override;
  void LogBattleLevelStart(Ref<LocalDataBase> localDataBase) override;
  void CountNextRoomId() override;
  void StartProgressionEvent(Ref<LocalDataBase> localDataBase) override;
  void EndProgressionEvent(EventConstants::COMPLETION_STATUS status, Ref<LocalDataBase> localDataBase) override;
  void LogBattleLevelEnd(EventConstants::BATTLE_END_STATUS status, Ref<LocalDataBase> localDataBase) override;
  void LogRevivalEvent(Ref<LocalDataBase> localDataBase, EventConstants::REVIVAL_METHOD method,
                       bool isSuccess) override;
  void LogBattleSessionEnd(Ref<LocalDataBase> localDataBase, EventConstants::COMPLETION_STATUS status) override;
  void LogBattleSessionEndAbilities(const std::vector<PickedAbilityInfo>& abilities) override;
  void LogBattleSessionEndAbilitiesStats(const AbilityTokens& tokens) override;
  void LogBattleSessionEndStats(Ref<RewardData> rewardData) override;
  void LogDevilMeet(const std::string& passiveKey, EventConstants::DevilResult result) override;
  void LogGettingPassiveAbility(const std::string& chosenPassive, const Texts& notChosenPassives,
                                EventConstants::PassiveAbilitySource source, int darkSharperRollCounter,
                                PassiveRerollMethod rerollMethod, const Texts& passives, const Texts& rerollPassives,
                                const AbilityTokens& tokensBefore, const AbilityTokens& tokensAfter) override;

  // Does nothing for null or empty consumables, and such a call uses up no id.
  void LogCurrencyAccrualCustom(const std::string& accrualId, EventConstants::AccrualType type,
                                Ref<ConsumablesInfo> consumables) override;
  // Silent while no-ads is enabled, because no video will be requested from the player's point of
  // view.
  void LogRewardedVideoRequest(Parameters parameters) override;
  // With no-ads enabled it logs a different event and leaves both video counters alone, so views
  // that never showed an ad do not count towards the milestones.
  void LogRewardedVideoView(Parameters parameters) override;
  void LogLotView(Parameters parameters) override;
  void LogLotPurchaseCancelled(Parameters parameters) override;
  void LogModalOfferView(Ref<PreprocessedShopLot> lot) override;
  void LogNotEnoughEnergy(GameModeState gameMode, RotationalModeType modeType, int energy) override;
  void LogNotEnoughPortalTickets(GameModeState gameMode, RotationalModeType modeType) override;

  // Accepts only CHEST and CRAFT as the source and throws RangeError for anything else, before an
  // event is logged.
  void LogItemGet(Ref<SerializableItem> item, EventConstants::ITEM_GET_SOURCE source) override;
  void LogInventoryFullScreenOpen() override;
  void LogChestOpen(Parameters parameters) override;
  void LogTalentLevelUp(Parameters parameters) override;
  void LogTalentsReset() override;
  void LogLevelUpParams(Parameters parameters) override;
  void LogLevelUpItems(Parameters parameters) override;
  void LogCharacterSelect(const std::string& characterKey) override;
  void LogCharacterLookChange(const std::string& characterKey, bool useCharacterSkin) override;

  // Starts the timer that LogFulfillingRequestEnd stops. Both use the single INIT_TIMER, so each
  // start needs its end before the next request begins.
  void LogFulfillingRequestStart(Ref<IInitializationRequest> request) override;
  void LogFulfillingRequestEnd(Ref<IInitializationRequest> request) override;
  void LogTutorialStart(EventConstants::TutorialId tutorial) override;
  void LogTutorialFinish(EventConstants::TutorialId tutorial, float timeTillEnd) override;
  void LogCutsceneView(Parameters parameters) override;
  // Advances the download id that LogContentDownloadEnd then repeats. The end carries whatever id
  // is current, so the two match only when downloads do not overlap.
  void LogContentDownloadStart(Parameters parameters) override;
  void LogContentDownloadEnd(Parameters parameters) override;
  void LogDiskFull(int availableSpace, int requiredSpace, const std::string& source,
                   const std::string& addressableLabel) override;
  // The screen manager matters only for the item screen, where it gives access to the item on
  // show. Without it the event is still sent, just without the item's name.
  void LogScreenOpen(const std::string& screenName, Ref<ScreenManager> screenManager = nullptr) override;
  // Carries the id of the last screen reported by LogScreenOpen, which ties the press to that
  // screen.
  void LogButtonPress(int id) override;
  void LogPostSessionActionButtonPress(PostSessionActionType selectedAction) override;
  void LogSwitchMode(bool isEnableHardMode) override;
  void LogChangeActivBtn(EventConstants::SelectedPosition position,
                         EventConstants::ChangeButtonsSource source) override;

  void LogQuestChange(Parameters parameters) override;
  void LogQuestReward(Parameters parameters) override;
  void LogAchievementAchived(const std::string& achievementId, Ref<LocalDataBase> localDataBase) override;
  void LogAchievementRewardReceived(const std::string& achievementId, Ref<LocalDataBase> localDataBase) override;
  void LogBattlePassBuyScreenOpen(const BattlePassContainer& battlePass) override;
  void LogBattlePassBuyLevel(const BattlePassContainer& battlePass, Ref<ConsumablesInfo> price) override;
  void LogBattlePassLevelUnlocked(const BattlePassContainer& battlePass) override;
  void LogBattlePassRewardReceived(const BattlePassContainer& battlePass, int id, bool isPaid) override;
  void LogClaimEventTournamentEndReward(const std::string& tournamentKey, int rank) override;
  void LogClaimEventTournamentPointReward(const std::string& tournamentKey, int rewardsReceivedCount, int rewardScore,
                                          int currentScore) override;
  void LogGuildInfo(const std::string& guildId, int membersCount, int activeMembersCount, int activityPoints) override;
  void LogGuildQuestReward(const std::string& questKey, int activityPoints) override;
  void LogGuildItemExchange(const Texts& items) override;
  void LogGuildReward(const std::string& rewardKey, int rewardNumber,
                      EventConstants::GuildRewardCollect collectType) override;
  void LogGuildBattleAbilities(const Texts& abilities) override;
  void LogGuildBattleAbilitiesEnd(const Texts& abilities, const Texts& selectedAbilities) override;
  void LogBossLairEnd(EventConstants::BossLairResult result, EventConstants::PlayerReturn playerReturn, int waveCounts,
                      int killsCount, int guildCoinsCount) override;

  // The calls from here to LogPushView are declared without override, so a caller reaches them
  // through the container itself rather than through IAnalytics.
  void LogInventoryItemsChanged();
  void LogItemDemount(Ref<SerializableItem> item, Ref<ConsumablesInfo> consumables);
  void LogTutorialStageLoadingStart(int battleSessionId, int roomId);
  void LogTutorialStageLoadingFinish(int battleSessionId, int roomId, const std::string& levelKey, int levelIndex,
                                     int loadingTime);
  void LogAppFocusChange(bool hasFocus);
  void LogPushView(Parameters parameters);

  /// Raised when every service has had its turn to initialise.
  Event<> OnInitialize;

 private:
  using Entry = Parameters::Entry;

  // Calls one service operation on each service, for example
  // Forward(&IAnalyticsWrapper::LogTutorialStep, step). Params and Args are deduced separately, so
  // an argument need not have exactly the parameter's type, only convert to it. The arguments stay
  // const because the same ones are used again for the next service and must not be moved from.
  template <class... Params, class... Args>
  void Forward(void (IAnalyticsWrapper::*operation)(Params...), const Args&... arguments) {
    // The lambda holds references to the caller's arguments, so it must be run before
    // ForEachService returns and must not be stored.
    ForEachService([&](IAnalyticsWrapper& service) { (service.*operation)(arguments...); });
  }
  // Taking a std::function lets the body live in a source file, whereas Forward is a template and
  // has to stay in the header.
  void ForEachService(const std::function<void(IAnalyticsWrapper&)>& call);
  /// A room's progression reaches the services only once the room's end is logged, its start and end together.
  void AddDeferredProgressionStart(ProgressionEventStartData data);
  void AddDeferredProgressionEnd(ProgressionEventEndData data);
  void FlushDeferredProgressionStart();
  void FlushDeferredProgressionEnd();
  void FlushDeferredProgression();
  /// Both in whole seconds.
  int StopTimer(AnalyticsTimer timer);
  int GetTimerValue(AnalyticsTimer timer);

  // Short form used by the event methods. Being const does not stop a caller from advancing a
  // counter, since the data behind it is mutable.
  AnalyticsData& Data() const { return GetAnalyticsData(); }
  // Returns a ready entry that can be placed straight into a parameter list, as in
  // parameters.Add({SessionId()}).
  Entry SessionId() const;
  Entry RoomId() const;
  Entry GuildEventId() const;
  // Takes the parameters by value and returns the result, so the caller's own collection is
  // unchanged and the call can be nested inside LogEvent.
  Parameters WithMeta(Parameters parameters);
  /// Reports a wallet in two events, since it has more counters than one may carry.
  void LogState(const std::string& firstEvent, const std::string& secondEvent, const Parameters& ids,
                const ConsumablesInfo& consumables);
  // Callers pass the rotational mode's enumerator name as the second argument, so both not-enough
  // events describe a mode with the same text.
  std::string ModeText(GameModeState gameMode, const std::string& rotationalName) const;
  std::string ModeText(const LocalDataBase& localDataBase) const;

  int LevelNumber(Ref<LocalDataBase> localDataBase) const;
  void ResetWatchers(Ref<LocalDataBase> localDataBase);
  void LogCombatStats(int levelNumber);
  // The shared half of both real payment calls: it logs the custom event and then checks the
  // marketing milestones.
  void LogCustomPayment(Parameters parameters, const std::string& productId, Ref<PreprocessedShopLot> lot);
  // Only reads the download id. Advancing it is the job of LogContentDownloadStart.
  void LogContentDownload(const std::string& eventName, Parameters parameters);
  void LogAchievement(const std::string& eventName, const std::string& achievementId,
                      const LocalDataBase& localDataBase);
  Parameters BattlePassProgress(const BattlePassContainer& battlePass, Parameters parameters = {}) const;
  // The inventory size with the session entry, shared by the events that report a change and the
  // opening of the full screen.
  Parameters InventoryCount() const;

  // The handlers from here on are subscribed in OnInjected, so their parameter lists must keep
  // matching the managers' events.
  void InventoryManagerOnItemChanged(Ref<SerializableItem> newItem, Ref<SerializableItem> oldItem);
  void InventoryManagerOnItemUnlocked(Ref<SerializableItem> item, int count);
  void UpgradeManagerOnItemLevelUpgraded(const ItemLevelUpgradeInfo& info);
  void UpgradeManagerOnItemRarityUpgraded(Ref<SerializableItem> item, Ref<SerializableItem> source1,
                                          Ref<SerializableItem> source2, Ref<SerializableItem> source3);

  // The services behind Forward and ForEachService. An operation meant for all of them should go
  // through those helpers rather than loop over this field.
  InjectAll<IAnalyticsWrapper> _analyticsInstances;
  Inject<ITimerService<AnalyticsTimer>> _timerService;
  Inject<InventoryManager> _inventoryManager;
  Inject<UpgradeItemManager> _upgradeItemManager;
  // Source of the wallet that LogState reports after an accrual or a purchase.
  Inject<SaveGame> _saveGame;
  Inject<StageLevelPresetsCollection> _stageLevelPresetsCollection;
  Inject<WatchersCollection> _watchersCollection;
  // Receives milestones directly and not through ForEachService, so it is no part of the list of
  // services above.
  Inject<IInstallsAttributor> _installsAttributor;
  // Read at level-up for the player's characteristics.
  InjectLazy<LocalDataBase> _localDataBase;
  // Asked afresh at each video request and view, so a change of the setting takes effect with the
  // next event.
  Inject<NoAdsService> _noAdsService;
  Inject<IUserProfileInfoStorage> _userProfileInfoStorage;

  std::vector<DeferredAnalyticsEvent<ProgressionEventStartData>> _deferredProgressionStartEvents;
  /// Whether a gate has counted the next room's id, which that room's start takes.
  bool _nextRoomIdCounted = false;
  // Holds the ends in a list of their own beside the starts, since the two carry different data
  // types.
  std::vector<DeferredAnalyticsEvent<ProgressionEventEndData>> _deferredProgressionEndEvents;
};

}  // namespace torvane
