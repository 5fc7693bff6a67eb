/*
 * Fans each analytics call out to a list of service wrappers, so callers deal with a single
 * object. Most setters pass their value straight on, while the level and stage maxima are first
 * raised in the saved analytics data and then sent from there. Level progression is queued at
 * start and end and reaches the services only when a flush is called. The remaining helpers gather
 * ids, timer values, meta figures and wallet state for the events.
 */
#include "game/analytics/hub/analytics_container.h"

#include "engine/base/log.h"
#include "engine/base/maths.h"
#include "engine/base/strings.h"
#include "game/analytics/attribution/installs_attributor.h"
#include "game/analytics/event_constants.h"
#include "game/analytics/event_texts.h"
#include "game/analytics/events_helper.h"
#include "game/analytics/watchers/watchers_collection.h"
#include "game/core/tasks/timer_service.h"
#include "game/data/levels/level_model_db.h"
#include "game/data/local_data_base.h"
#include "game/guild/profile/user_profile_info.h"
#include "game/save/save_game.h"

namespace torvane {

using namespace EventConstants;

namespace {

using Service = IAnalyticsWrapper;

constexpr char kLogPrefix[] = "[Analytics]";
/// Reaching one of these stages for the first time is a milestone of its own.
constexpr int kFirstMilestoneStage = 3;
// Both bounds are inclusive, so stages 3 to 7 count.
constexpr int kLastMilestoneStage = 7;

// First half of a state report: the main currencies, ores and the user's activity and paying
// flags. Amounts are added even when zero, unlike in CreateConsumablesParameters.
void AddStateParameters(AnalyticsParametersCollection& parameters, const ConsumablesInfo& wallet,
                        const UserFlags& flags) {
  parameters.Add({{GOLD_PURSE, wallet.Gold()},
                  {GEMS_PURSE, wallet.Gems()},
                  {ENERGY_PURSE, wallet.Energy()},
                  {QUEST_MEDALS_PURSE, wallet.QuestMedals()},
                  {ORE_UNCOMMON_PURSE, wallet.OreUncommon()},
                  {ORE_RARE_PURSE, wallet.OreRare()},
                  {ORE_EPIC_PURSE, wallet.OreEpic()},
                  {ORE_LEGEND_PURSE, wallet.OreLegend()},
                  {REVIVAL_POTION_PURSE, wallet.RevivalPotion()},
                  {ACTIVITY_FLAG, static_cast<int>(flags.ActivityFlag)},
                  {PAYING_FLAG, static_cast<int>(flags.PaymentFlag)},
                  {PAYING_STATIC_TIER, flags.ConstantPayingTier},
                  {PAYING_DYNAMIC_TIER, flags.DynamicPayingTier}});
}

// Second half of the report. It carries no user flags; those are found in the first event with the
// same ids.
void AddStateParameters2(AnalyticsParametersCollection& parameters, const ConsumablesInfo& wallet) {
  parameters.Add({{SILVER_CHEST_KEYS_PURSE, wallet.SilverChestKeys()},
                  {EPIC_CHEST_KEYS_PURSE, wallet.EpicChestKeys()},
                  {BATTLE_PASS_TOKENS_PURSE, wallet.BattlePassTokens()},
                  {BOOSTER_ATTACK_PURSE, wallet.BoosterAttack()},
                  {BOOSTER_DEFENCE_PURSE, wallet.BoosterDefense()},
                  {BOOSTER_SUPPORT_PURSE, wallet.BoosterSupport()}});
}

}  // namespace

Task<> AnalyticsContainer::InitializeAsync(bool consent) {
  // Walked as a copy, which nothing can change while a service starts.
  const std::vector<Shared<Service>> services = _analyticsInstances;
  for (const Shared<Service>& service : services) {
    // The services start one after another, each awaited before the next. Catching inside the loop
    // lets the later ones start when an earlier one throws.
    try {
      co_await service->InitializeAsync(consent);
    } catch (const std::exception&) {
      LogException(kLogPrefix);
    }
  }
  // Raised even when services have failed to start, so a listener may take it as the end of the
  // attempt, not as a sign of success.
  OnInitialize.Raise();
}

// Guarded is set around each call instead of around the whole loop. The live list is walked here,
// so the callback must not add or remove services, which would invalidate the iteration.
void AnalyticsContainer::ForEachService(const std::function<void(Service&)>& call) {
  for (const Shared<Service>& service : _analyticsInstances) Guarded([&] { call(*service); }, kLogPrefix);
}

// The local log line is written before the services are called, so it shows what was requested,
// not what was delivered.
void AnalyticsContainer::LogEvent(const std::string& eventName, const Parameters& parameters) {
  LogInfo("{} Event name: {}{}", kLogPrefix, eventName,
          parameters.Count() ? ", params:\n " + parameters.ToString() : "");
  Forward(&Service::LogEvent, eventName, parameters);
}

// From here to OnApplicationPause the values are passed on as they come, neither checked nor
// stored.
void AnalyticsContainer::SetPlayerLevel(int level) { Forward(&Service::SetPlayerLevel, level); }
void AnalyticsContainer::SetPlayerForceRating(int rating) { Forward(&Service::SetPlayerForceRating, rating); }
void AnalyticsContainer::SetPlayerHp(int hp) { Forward(&Service::SetPlayerHp, hp); }
void AnalyticsContainer::SetPlayerAttack(int playerAttack) { Forward(&Service::SetPlayerAttack, playerAttack); }
void AnalyticsContainer::SetPlayerArmor(int playerArmor) { Forward(&Service::SetPlayerArmor, playerArmor); }
void AnalyticsContainer::SetPlayerControlSide(int side) { Forward(&Service::SetPlayerControlSide, side); }
void AnalyticsContainer::SetMusic(bool isOn) { Forward(&Service::SetMusic, isOn); }
void AnalyticsContainer::SetSound(bool isOn) { Forward(&Service::SetSound, isOn); }
void AnalyticsContainer::SetGraphicsLevel(int graphicsLevel) { Forward(&Service::SetGraphicsLevel, graphicsLevel); }
void AnalyticsContainer::SetFirstTimeOpen(const std::string& time) { Forward(&Service::SetFirstTimeOpen, time); }
void AnalyticsContainer::SetIsPad(bool isPad) { Forward(&Service::SetIsPad, isPad); }
// Reaches the analytics services only; SetMaxStage notifies the installs attributor separately.
void AnalyticsContainer::LogChapterCompleted(int chapterIndex) { Forward(&Service::LogChapterCompleted, chapterIndex); }
// Concerns what the services themselves hold back. The progression queues of this class are
// emptied by FlushDeferredProgression.
void AnalyticsContainer::FlushDeferredEvents() { Forward(&Service::FlushDeferredEvents); }
void AnalyticsContainer::OnApplicationPause(bool isPause) { Forward(&Service::OnApplicationPause, isPause); }

void AnalyticsContainer::OnApplicationFocus(bool hasFocus) {
  // Comes before the services hear of the change, so none of them can react to losing focus ahead
  // of this call.
  LogAppFocusChange(hasFocus);
  Forward(&Service::OnApplicationFocus, hasFocus);
}

void AnalyticsContainer::SetUserId(const std::string& userId) {
  // An empty id is ignored, so this call cannot clear an id set earlier.
  if (!userId.empty()) Forward(&Service::SetUserId, userId);
}

void AnalyticsContainer::SetPlayerName(const std::string& playerName) {
  if (!IsBlank(playerName)) Forward(&Service::SetPlayerName, playerName);
}

// An empty group id is forwarded too, unlike an empty user id.
void AnalyticsContainer::SetExperimentGroupId(const std::string& groupId) {
  LogInfo("{} Setting experiment group id to: {}", kLogPrefix, groupId);
  Forward(&Service::SetExperimentGroupId, groupId);
}

// The maximum never falls: with 12 stored, a call with 9 keeps 12 and sends 12 again.
void AnalyticsContainer::SetMaxLevel(int levelIndex) {
  Data().LevelReachedMax = std::max(Data().LevelReachedMax, levelIndex);
  Forward(&Service::SetMaxLevel, Data().LevelReachedMax);
}

void AnalyticsContainer::SetMaxStage(int stageIndex) {
  // The comparison must precede the update below, or no stage would ever count as new. Only the
  // stage passed in is a milestone: going from 2 straight to 5 reports 5, but not 3 or 4, and a
  // second call with 5 reports none.
  if (Data().StageReachedMax < stageIndex) {
    if (stageIndex >= kFirstMilestoneStage && stageIndex <= kLastMilestoneStage) {
      _installsAttributor->LogChapterCompleted(stageIndex);
      LogChapterCompleted(stageIndex);
    }
    Data().StageReachedMax = stageIndex;
  }
  // Sent on every call, even when the stage is not new, and always as the stored maximum.
  Forward(&Service::SetMaxStage, Data().StageReachedMax);
}

// Progression reaches the services only by way of the run database's overloads, when its room has ended.
void AnalyticsContainer::StartProgressionEvent(const ProgressionEventStartData&) {}
void AnalyticsContainer::EndProgressionEvent(const ProgressionEventEndData&) {}

// Only queues the start; nothing is sent until FlushDeferredProgressionStart.
void AnalyticsContainer::StartProgressionEvent(Ref<LocalDataBase> localDataBase) {
  const LevelModelDB& level = *localDataBase->LevelModel();
  AddDeferredProgressionStart({level.CurrentLevelIndex, level.CurrentLevelName});
}

void AnalyticsContainer::EndProgressionEvent(COMPLETION_STATUS status, Ref<LocalDataBase> localDataBase) {
  const LevelModelDB& level = *localDataBase->LevelModel();
  // The gains and the duration are read now, so this must run before the watcher or the timer is
  // reset for another level. The timer is only read and keeps running.
  const auto gained = _watchersCollection->ProgressionConsumablesWatcher->ConsumablesCurrentLevel();
  AddDeferredProgressionEnd({level.CurrentLevelIndex, level.GetCurrentLevelName(), status,
                             GetTimerValue(AnalyticsTimer::PROGRESSION_DURATION),
                             EventsHelper::CreateConsumablesParameters(gained)});
}

void AnalyticsContainer::AddDeferredProgressionStart(ProgressionEventStartData data) {
  _deferredProgressionStartEvents.push_back({std::move(data)});
}

void AnalyticsContainer::AddDeferredProgressionEnd(ProgressionEventEndData data) {
  _deferredProgressionEndEvents.push_back({std::move(data)});
}

void AnalyticsContainer::FlushDeferredProgressionStart() {
  // The queue is swapped for an empty one before anything is forwarded. An event queued meanwhile
  // waits for the next flush, and a repeated flush sends nothing twice.
  for (const auto& start : std::exchange(_deferredProgressionStartEvents, {}))
    Forward(&Service::StartProgressionEvent, start.Data);
}

void AnalyticsContainer::FlushDeferredProgressionEnd() {
  for (const auto& end : std::exchange(_deferredProgressionEndEvents, {}))
    Forward(&Service::EndProgressionEvent, end.Data);
}

// All starts go out before all ends, instead of in pairs: with levels 4 and 5 queued, the order is
// start 4, start 5, end 4, end 5.
void AnalyticsContainer::FlushDeferredProgression() {
  FlushDeferredEvents();
  FlushDeferredProgressionStart();
  FlushDeferredProgressionEnd();
}

void AnalyticsContainer::StartTimer(AnalyticsTimer timer, float initialValue, bool useUnscaledDeltaTime) {
  _timerService->StartTimer(timer, initialValue, useUnscaledDeltaTime);
}

// Rounds to the nearest whole number. Unlike GetTimerValue, it does not update the stored
// lifetime.
int AnalyticsContainer::StopTimer(AnalyticsTimer timer) { return RoundToInt(_timerService->StopTimer(timer)); }

int AnalyticsContainer::GetTimerValue(AnalyticsTimer timer) {
  const float seconds = _timerService->GetTimerValue(timer);
  // Reading the lifetime timer also saves its highest value, before rounding. The result is still
  // the timer's own value: with 100.4 stored and the timer at 90.2, the store keeps 100.4 and 90
  // is returned.
  if (timer == AnalyticsTimer::LIFETIME_TIMER) Data().LifetimeSec = std::max(Data().LifetimeSec, seconds);
  return RoundToInt(seconds);
}

// Hands out a mutable reference into the save even from a const container, so changes made through
// it land directly in the save's data.
AnalyticsData& AnalyticsContainer::GetAnalyticsData() const { return _saveGame->AnalyticsData; }
WatchersCollection& AnalyticsContainer::GetWatchersCollection() const { return *_watchersCollection; }

// These three read the current ids without stepping them, so entries made before an id changes
// keep the old one.
AnalyticsContainer::Entry AnalyticsContainer::SessionId() const { return {BATTLE_SESSION_ID, Data().BattleSessionId}; }
AnalyticsContainer::Entry AnalyticsContainer::RoomId() const { return {ROOM_ID, Data().RoomId}; }
AnalyticsContainer::Entry AnalyticsContainer::GuildEventId() const { return {GUILD_EVENT_ID, Data().GuildEventId}; }

// Works on its own copy of the parameters, but is not free of side effects: reading the lifetime
// timer may raise the stored lifetime.
AnalyticsParametersCollection AnalyticsContainer::WithMeta(Parameters parameters) {
  EventsHelper::LogMetaFastAnalizeParameters(parameters, Data(), _localDataBase->PlayerCharacteristics(),
                                             GetTimerValue(AnalyticsTimer::LIFETIME_TIMER), _saveGame->PlayerLevel());
  return parameters;
}

// Splits one state over two events, each starting from a fresh copy of `ids`. The shared ids are
// what ties the two together, so they should identify the moment.
void AnalyticsContainer::LogState(const std::string& firstEvent, const std::string& secondEvent, const Parameters& ids,
                                  const ConsumablesInfo& consumables) {
  Parameters first = ids;
  AddStateParameters(first, consumables, _userProfileInfoStorage->GetUserMetadata().UserFlags);
  LogEvent(firstEvent, first);
  Parameters second = ids;
  AddStateParameters2(second, consumables);
  LogEvent(secondEvent, second);
}

// `rotationalName` is used for the rotational mode alone and ignored otherwise. Hard mode is taken
// from the save at the time of the call, not from an argument.
std::string AnalyticsContainer::ModeText(GameModeState gameMode, const std::string& rotationalName) const {
  const auto mode = EventsHelper::ConvertToAnalyticGameMode(gameMode, _saveGame->HardModeSaveData.IsEnabledMode);
  return mode == GAME_MODE_ANALYTICS::ROTATIONAL ? rotationalName : GameModeToString(mode);
}

}  // namespace torvane
