// Runs, rooms, revivals and ability picks.

#include "engine/base/format.h"
#include "engine/base/maths.h"
#include "game/analytics/attribution/installs_attributor.h"
#include "game/analytics/event_constants.h"
#include "game/analytics/event_texts.h"
#include "game/analytics/events_helper.h"
#include "game/analytics/hub/analytics_container.h"
#include "game/analytics/watchers/watchers_collection.h"
#include "game/data/levels/level_model_db.h"
#include "game/data/local_data_base.h"
#include "game/data/parameters/characteristics_names.h"
#include "game/effects/abilities/abilities_pool_manager.h"
#include "game/modes/rotational_mode_data.h"
#include "game/run/player_progress.h"
#include "game/save/save_game.h"
#include "game/ui/run/result/reward_data.h"

namespace torvane {

using namespace EventConstants;
using Parameters = AnalyticsParametersCollection;

namespace {

// The most slots reported for an offer or a reroll; a fourth passive gets no key.
constexpr size_t kOfferSlots = 3;

// The tokens must hold all six names listed here, even those with a count of zero, because at()
// supplies no default for a missing one.
void AddTokens(Parameters& parameters, const AbilityTokens& tokens) {
  using namespace PoolConstants;
  static constexpr std::pair<const char*, const char*> kTokens[] = {
      {TOKEN_COMMON, tokenCommon}, {TOKEN_LIFE, tokenLife},   {TOKEN_MAGIC, tokenMagic},
      {TOKEN_MAIN, tokenMain},     {TOKEN_MELEE, tokenMelee}, {TOKEN_THROW, tokenThrow}};
  for (const auto& [key, token] : kTokens) parameters.AddParameter(key, tokens.at(token));
}

/// Adds the texts under keys numbered from 1.
void AddNumbered(Parameters& parameters, const char* keyPattern, const std::vector<std::string>& texts,
                 size_t limit = SIZE_MAX) {
  // The limit cuts the list without an error: five texts with a limit of 3 fill keys 1 to 3, while
  // the default limit lets all five through.
  for (size_t i = 0; i < std::min(texts.size(), limit); ++i)
    parameters.AddParameter(Format(keyPattern, i + 1), texts[i]);
}

void AddDamageByWeapon(Parameters& parameters, const BattleLevelEndData& room) {
  using namespace CharacteristicsNames;
  // The slot numbers in the keys don't follow the order of the weapons: fast is slot 3, heavy slot
  // 2 and magic slot 1. OTHER_DAMAGE serves both as the type looked up and as the key sent.
  static const std::map<std::string, const char*> kKeys{
      {WeaponBasic, WEAPON_BASIC_DAMAGE}, {WeaponFast, SLOT_3_DAMAGE}, {WeaponHeavy, SLOT_2_DAMAGE},
      {WeaponMagic, SLOT_1_DAMAGE},       {Pet, PET_DAMAGE},           {OTHER_DAMAGE, OTHER_DAMAGE}};
  for (const auto& [weaponType, damage] : room.DamageByWeaponType()) {
    // A weapon type that isn't in the table adds no parameter. Damage is rounded once per type, so
    // the sum of the sent values can differ slightly from the rounded total.
    if (const auto* key = TryGet(kKeys, weaponType)) parameters.AddParameter(*key, RoundToInt(damage));
  }
}

void AddLoot(Parameters& parameters, const RewardData& reward) {
  // The position in this array is the item's rarity number, from 0 for common to 4 for legendary,
  // so the order must match the values of Rarity.
  static constexpr std::array kKeysByRarity{COMMON_LOOT, UNCOMMON_LOOT, RARE_LOOT, EPIC_LOOT, LEGENDARY_LOOT};
  parameters.AddIntParameterIfValueNotZero(EXPERIENCE, ToInt(reward.TempLevelInfo.TotalExp));
  for (int rarity = 0; rarity < Count(kKeysByRarity); ++rarity) {
    // Counts the looted items once per rarity. Rarities 0, 0 and 3 give COMMON_LOOT 2 and
    // EPIC_LOOT 1; the other three keys are left out because their counts are zero.
    const auto count = std::ranges::count(reward.LootedItems, rarity, [](const auto& item) { return item->Rarity; });
    parameters.AddIntParameterIfValueNotZero(kKeysByRarity[rarity], static_cast<int>(count));
  }
}

}  // namespace

// Without rotational data the general ROTATIONAL_MODE text is passed on in place of a mode name,
// so the pointer is never followed when null.
std::string AnalyticsContainer::ModeText(const LocalDataBase& localDataBase) const {
  const auto& rotational = localDataBase.PlayerProgress->GetRotationalModeData();
  return ModeText(localDataBase.GameModeStates, rotational ? rotational->ModeName : ROTATIONAL_MODE);
}

// The number is also the key of the room counters. Modes without level numbers give 0, so their
// rooms share one counter.
int AnalyticsContainer::LevelNumber(Ref<LocalDataBase> localDataBase) const {
  return EventsHelper::GetLevelIndexParam(localDataBase, _stageLevelPresetsCollection);
}

void AnalyticsContainer::LogBattleSessionStart(Ref<LocalDataBase> localDataBase) {
  // Raised before anything is logged, so that the events below already belong to the new session.
  ++Data().BattleSessionId;
  StartTimer(AnalyticsTimer::DURATION_IN_PLAY, 0, false);
  // LogBattleSessionEnd subtracts this time from the clock to get DURATION. It must use UTC as
  // well, or a change of time zone would distort the result.
  localDataBase->PlayerProgress->SetStartTime(DateTime::UtcNow());
  localDataBase->PlayerProgress->IsEndReported = false;

  LogState(BATTLE_SESSION_START_STATE_V3, BATTLE_SESSION_START_STATE_V3_2, {SessionId()}, *_saveGame->Consumables);
  Parameters items{SessionId()};
  EventsHelper::FillParametersWithEquippedItems(items, _inventoryManager);
  LogEvent(BATTLE_SESSION_START_ITEMS, items);
  LogEvent(BATTLE_SESSION_START,
           {SessionId(),
            {MODE, ModeText(*localDataBase)},
            {STAGE, EventsHelper::GetCurrentStageIndexForAnalytics(localDataBase)},
            {PLAYER_LEVEL, _saveGame->PlayerLevel()},
            {FORCE_RATING, EventsHelper::CalculatePlayerForceRating(localDataBase->PlayerCharacteristics())},
            {LIFETIME_SEC, GetTimerValue(AnalyticsTimer::LIFETIME_TIMER)},
            {STAGE_REACHED_MAX, Data().StageReachedMax},
            {LEVEL_REACHED_MAX, Data().LevelReachedMax},
            {ENERGY, _saveGame->Consumables->Energy()}});
}

// Clears what was gathered in the previous room. LogBattleLevelEnd and LogCombatStats read these
// watchers, so a reset before they have run would lose the room's figures.
void AnalyticsContainer::ResetWatchers(Ref<LocalDataBase> localDataBase) {
  WatchersCollection& watchers = *_watchersCollection;
  watchers.WeaponUsageWatcher->Reset(_inventoryManager);
  watchers.AllEnemiesDeadWatcher->Reset();
  watchers.PlayerReceivedDamageWatcher->Reset();
  watchers.ProgressionConsumablesWatcher->Reset(localDataBase);
  watchers.BattleLevelEndData.Reset();
}

void AnalyticsContainer::LogBattleLevelStart(Ref<LocalDataBase> localDataBase) {
  ResetWatchers(localDataBase);
  // Skips the increment once if CountNextRoomId has already made it, and clears the flag in the
  // same step. From id 7, the room starts with 8 either way.
  if (!std::exchange(_nextRoomIdCounted, false)) ++Data().RoomId;
  PlayerProgress& progress = *localDataBase->PlayerProgress;
  // Reads the timer without stopping it, so the value is the play time up to the start of this
  // room.
  progress.DurationInPlay = GetTimerValue(AnalyticsTimer::DURATION_IN_PLAY);
  StartTimer(AnalyticsTimer::PROGRESSION_DURATION, 0, false);

  const int number = LevelNumber(localDataBase);
  // The start counter is raised after its value is taken: the first start of a room sends 0, the
  // second 1.
  LogEvent(BATTLE_LEVEL_START, {SessionId(),
                                RoomId(),
                                {LEVEL_KEY, progress.LevelModel->GetCurrentLevelName()},
                                {LEVEL_INDEX, number},
                                {ROOM_START_COUNTER, Data().GetRoomCounter(number).RoomStartCounter++},
                                {ROOM_FORCE_RATING, progress.LevelModel->ForceRank},
                                {DURATION_IN_PLAY, progress.DurationInPlay}});
}

// Gives the coming room its id before the room starts. Call it once per room at most:
// LogBattleLevelStart cancels only one increment, so a second call would make the id skip a
// number.
void AnalyticsContainer::CountNextRoomId() {
  ++Data().RoomId;
  _nextRoomIdCounted = true;
}

// Reports the finished room from the watchers, then updates the counters and maxima. It has to run
// before the next LogBattleLevelStart, which resets those watchers and moves on to another room
// id.
void AnalyticsContainer::LogBattleLevelEnd(BATTLE_END_STATUS status, Ref<LocalDataBase> localDataBase) {
  StopTimer(AnalyticsTimer::PROGRESSION_DURATION);
  const int number = LevelNumber(localDataBase);
  // Held by reference, so the increments further down change the stored counter and not a copy.
  RoomCounter& counter = Data().GetRoomCounter(number);
  const WatchersCollection& watchers = *_watchersCollection;
  const BattleLevelEndData& room = watchers.BattleLevelEndData;
  // The complete and dead counters go out as they were before this end. A player who died here
  // twice and now clears the room for the first time sends 2 deaths and 0 completions. The revival
  // counter already includes revivals from this visit, since LogRevivalEvent raises it at once.
  LogEvent(BATTLE_LEVEL_END, {SessionId(),
                              RoomId(),
                              {LEVEL_INDEX, number},
                              {LEVEL_TYPE, LevelTypeEnumToString(room.LevelTypeEnum)},
                              {RESULT, BattleEndStatusToString(status)},
                              {HP_START, room.StartHealth},
                              {HP_END, room.EndHealth()},
                              {DURATION_TILL_CLEAR, watchers.AllEnemiesDeadWatcher->DurationTillClear()},
                              {ROOM_COMPLETE_COUNTER, counter.RoomCompleteCounter},
                              {ROOM_REVIVAL_COUNTER, counter.RoomRevivalCounter},
                              {ROOM_DEAD_COUNTER, counter.RoomDeadCounter},
                              {LEVEL_KEY, localDataBase->LevelModel()->GetCurrentLevelName()}});
  // Counted after the event for the reason above. An end with any other status changes neither
  // counter.
  if (status == BATTLE_END_STATUS::COMPLETED) ++counter.RoomCompleteCounter;
  if (status == BATTLE_END_STATUS::DEAD) ++counter.RoomDeadCounter;

  LogState(BATTLE_LEVEL_END_STATE, BATTLE_LEVEL_END_STATE_2, {SessionId(), RoomId()},
           *watchers.ProgressionConsumablesWatcher->ConsumablesCurrentLevel());
  // Both maxima are updated whatever the status, so a room the player lost still counts as
  // reached.
  SetMaxLevel(number);
  SetMaxStage(EventsHelper::GetCurrentStageIndexForAnalytics(localDataBase));
  LogCombatStats(number);
  // Comes last, once the room's own events have been logged.
  FlushDeferredProgression();
}

// Sends the fight in two events, activity first and damage second, both tied to the room by the
// session and room ids. The level number comes from the caller, so it equals the one in
// BATTLE_LEVEL_END.
void AnalyticsContainer::LogCombatStats(int levelNumber) {
  const WatchersCollection& watchers = *_watchersCollection;
  const BattleLevelEndData& room = watchers.BattleLevelEndData;

  Parameters activity{SessionId(), RoomId()};
  // The median may be absent; the key is then left out instead of sending a zero that would look
  // like a measured rate.
  if (const auto fps = watchers.AverageFpsCounter->MedianFps()) activity.AddParameter(AVERAGE_FPS, *fps);
  EventsHelper::AddSpellGunWatcherDataTo(activity, watchers.WeaponUsageWatcher->WeaponUsages());
  // The durations are rounded before the zero check, so 0.3 becomes 0 and is omitted. The distance
  // is sent even when it is zero.
  activity.AddParameter(DISTANCE_TILL_CLEAR, room.DistanceInRoom)
      .AddIntParameterIfValueNotZero(DURATION_RUN, RoundToInt(room.DurationRun))
      .AddIntParameterIfValueNotZero(DURATION_STAND, RoundToInt(room.DurationStand))
      .AddParameter(LEVEL_INDEX, levelNumber);
  LogEvent(BATTLE_LEVEL_END_COMBAT_STATS, activity);

  const PlayerReceivedDamageWatcher& received = *watchers.PlayerReceivedDamageWatcher;
  Parameters damage{SessionId(),
                    RoomId(),
                    {ENEMY_HITS, received.DamageReceivedTimes()},
                    {DAMAGE_RECEIVED, ToInt(received.ReceivedDamage())}};
  AddDamageByWeapon(damage, room);
  LogEvent(BATTLE_LEVEL_END_COMBAT_STATS_2, damage.Add({{PET_SHOTS, room.PetShots}, {PET_HITS, room.PetHits}}));
}

// The revival counter rises for a failed attempt too. Its value isn't part of this event; it is
// reported by LogBattleLevelEnd for the same level number.
void AnalyticsContainer::LogRevivalEvent(Ref<LocalDataBase> localDataBase, REVIVAL_METHOD method, bool isSuccess) {
  const int number = LevelNumber(localDataBase);
  ++Data().GetRoomCounter(number).RoomRevivalCounter;
  LogEvent(REVIVAL_EVENT, {SessionId(),
                           RoomId(),
                           {RESULT, isSuccess ? ALIVE : DEAD},
                           {METHOD, RevivalMethodsToString(method)},
                           {LEVEL_INDEX, number},
                           {LEVEL_KEY, localDataBase->LevelModel()->GetCurrentLevelName()}});
}

void AnalyticsContainer::LogBattleSessionEnd(Ref<LocalDataBase> localDataBase, COMPLETION_STATUS status) {
  PlayerProgress& progress = *localDataBase->PlayerProgress;
  // Stopping the timer yields the final play time, which replaces the value stored at the last
  // room start and is sent below.
  progress.DurationInPlay = StopTimer(AnalyticsTimer::DURATION_IN_PLAY);
  const int stage = EventsHelper::GetCurrentStageIndexForAnalytics(localDataBase);
  // Clock time since the session started, measured apart from the DURATION_IN_PLAY timer, so the
  // two can differ.
  const TimeSpan duration = DateTime::UtcNow() - progress.StartTime();
  // DURATION is in whole seconds, cut off and not rounded: 90.9 seconds are sent as 90.
  LogEvent(BATTLE_SESSION_END,
           {SessionId(),
            {MODE, ModeText(*localDataBase)},
            RoomId(),
            {STAGE, stage},
            {LEVEL_KEY, progress.LevelModel->GetCurrentLevelName()},
            {LEVEL_INDEX, LevelNumber(localDataBase)},
            {PLAYER_LEVEL, _saveGame->PlayerLevel()},
            {SUCCESSFUL_COMPLETION, CompletionStatusToString(status)},
            {REVIVE_COUNT, progress.TimesRevived},
            {FORCE_RATING, EventsHelper::CalculatePlayerForceRating(localDataBase->PlayerCharacteristics())},
            {ROOM_FORCE_RATING, progress.LevelModel->ForceRank},
            {DURATION_IN_PLAY, progress.DurationInPlay},
            {DURATION, static_cast<int>(duration.Ticks() / TimeSpan::kTicksPerSecond)},
            {LIFETIME_SEC, GetTimerValue(AnalyticsTimer::LIFETIME_TIMER)}});
  // Only COMPLETED counts as a win; every other status is passed on as a loss.
  _installsAttributor->LogProgress(stage,
                                   status == COMPLETION_STATUS::COMPLETED ? ProgressStatus::win : ProgressStatus::lose);
}

void AnalyticsContainer::LogBattleSessionEndAbilities(const std::vector<PickedAbilityInfo>& abilities) {
  // Without abilities no event is sent at all, whereas the loot event goes out even when there is
  // no reward.
  if (abilities.empty()) return;
  Parameters parameters{SessionId()};
  for (int i = 0; i < Count(abilities); ++i)
    parameters.AddParameter(Format(PASSIVE_KEY_MULTIPLY, i + 1), abilities[i].AbilityName);
  // The event name is itself a pattern. It is filled with 1 on each call, and all abilities go
  // into that one event.
  LogEvent(Format(BATTLE_SESSION_END_ABILITIES, 1), parameters);
}

void AnalyticsContainer::LogBattleSessionEndAbilitiesStats(const AbilityTokens& tokens) {
  Parameters parameters{SessionId()};
  AddTokens(parameters, tokens);
  LogEvent(BATTLE_SESSION_END_ABILITIES_STATS, parameters);
}

// Accepts a null reward: the loot event then carries just the session id and the state event is
// skipped, but the deferred progression is still flushed.
void AnalyticsContainer::LogBattleSessionEndStats(Ref<RewardData> rewardData) {
  Parameters loot{SessionId()};
  if (rewardData) AddLoot(loot, *rewardData);
  LogEvent(BATTLE_SESSION_END_LOOT, loot);
  if (rewardData)
    LogState(BATTLE_SESSION_END_STATE, BATTLE_SESSION_END_STATE_2, {SessionId()}, *rewardData->ConsumablesInfo);
  FlushDeferredProgression();
}

void AnalyticsContainer::LogDevilMeet(const std::string& passiveKey, DevilResult result) {
  LogEvent(DEVIL_MEET, {SessionId(), RoomId(), {PASSIVE_KEY, passiveKey}, {RESULT, DevilResultToString(result)}});
}

// Logs one offer as two events: what was shown, with the tokens before the pick, and what was
// taken, with the tokens after it. Comparing the two shows how the pick changed the tokens.
void AnalyticsContainer::LogGettingPassiveAbility(const std::string& chosenPassive, const Texts& notChosenPassives,
                                                  PassiveAbilitySource source, int darkSharperRollCounter,
                                                  PassiveRerollMethod rerollMethod, const Texts& passives,
                                                  const Texts& rerollPassives, const AbilityTokens& tokensBefore,
                                                  const AbilityTokens& tokensAfter) {
  // Raised once and used in both events, which is what links them. With the counter at 11, the
  // offer and the pick both carry 12; a second increment would part them.
  const Entry offerId{PASSIVE_SESSION_ID, ++Data().PassiveSessionId};

  Parameters offer{SessionId(), RoomId(), offerId};
  AddTokens(offer, tokensBefore);
  AddNumbered(offer, PASSIVE_KEY_SLOT, passives, kOfferSlots);
  AddNumbered(offer, PASSIVE_KEY_REROLL_SLOT, rerollPassives, kOfferSlots);
  LogEvent(PASSIVE_ABILITY_CHOOSE, offer);

  Parameters pick{SessionId(),
                  RoomId(),
                  {SOURCE, PassiveAbilitySourceToString(source)},
                  {DARK_SHARPER_ROLL_COUNTER, darkSharperRollCounter},
                  offerId,
                  {REROLL_METHOD, RerollMethodsToString(rerollMethod)}};
  AddTokens(pick, tokensAfter);
  // An empty name means that nothing was taken. The key is left out, while the passives not taken
  // are still listed.
  if (!chosenPassive.empty()) pick.AddParameter(PASSIVE_KEY, chosenPassive);
  // No slot limit applies here, so each passive that was turned down gets its own key.
  AddNumbered(pick, NOT_TAKEN_X_PASSIVE_KEY, notChosenPassives);
  LogEvent(PASSIVE_ABILITY_GET, pick);
}

}  // namespace torvane
