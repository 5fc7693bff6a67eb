// Quests, achievements, the battle pass, tournaments and guilds.

#include "engine/base/strings.h"
#include "game/analytics/event_constants.h"
#include "game/analytics/events_helper.h"
#include "game/analytics/hub/analytics_container.h"
#include "game/analytics/user_properties_constants.h"
#include "game/data/local_data_base.h"
#include "game/quests/battle_pass/battle_pass_container.h"
#include "game/save/save_game.h"

namespace torvane {

using namespace EventConstants;
using UserPropertiesConstants::GetBoolValue;

// Both quest events send exactly the parameters they are given. No session id is added here,
// unlike in the battle pass and guild events, so a caller that wants one has to put it in.
void AnalyticsContainer::LogQuestChange(Parameters parameters) { LogEvent(QUEST_CHANGE_EVENT, parameters); }
void AnalyticsContainer::LogQuestReward(Parameters parameters) { LogEvent(QUEST_REWARD_EVENT, parameters); }

void AnalyticsContainer::LogAchievementAchived(const std::string& achievementId, Ref<LocalDataBase> localDataBase) {
  LogAchievement(ACHIEVEMENT_ACHIEVED, achievementId, *localDataBase);
}

void AnalyticsContainer::LogAchievementRewardReceived(const std::string& achievementId,
                                                      Ref<LocalDataBase> localDataBase) {
  LogAchievement(ACHIEVEMENT_REWARD_RECIVED, achievementId, *localDataBase);
}

// Both achievement events go through here, so their parameters stay the same and differ only in
// the event name. The force rating is computed from the characteristics at the moment of the call.
void AnalyticsContainer::LogAchievement(const std::string& eventName, const std::string& achievementId,
                                        const LocalDataBase& localDataBase) {
  LogEvent(eventName, {{ACHIEVEMENT_ID, achievementId},
                       {PLAYER_LEVEL, _saveGame->PlayerLevel()},
                       {FORCE_RATING, EventsHelper::CalculatePlayerForceRating(localDataBase.PlayerCharacteristics())},
                       {LIFETIME_SEC, GetTimerValue(AnalyticsTimer::LIFETIME_TIMER)},
                       {STAGE_REACHED_MAX, Data().StageReachedMax},
                       {LEVEL_REACHED_MAX, Data().LevelReachedMax},
                       SessionId()});
}

// Adds the session id and the state of the pass to whatever the caller passes in, so the event's
// own parameters, such as a price, come first. The paid flag goes out as the text True or False,
// not as a number.
AnalyticsParametersCollection AnalyticsContainer::BattlePassProgress(const BattlePassContainer& battlePass,
                                                                     Parameters parameters) const {
  return parameters.Add({SessionId(),
                         {BATTLE_PASS_ID, battlePass.CurrentBattlePassId},
                         {BATTLE_PASS_LEVEL, battlePass.Level},
                         {BATTLE_PASS_BUY_LEVEL_COUNT, battlePass.BuyLevelCount},
                         {BATTLE_PASS_IS_PAID, GetBoolValue(battlePass.IsPaid)}});
}

void AnalyticsContainer::LogBattlePassBuyScreenOpen(const BattlePassContainer& battlePass) {
  LogEvent(BATTLE_PASS_BUY_SCREEN_OPEN, {SessionId(), {BATTLE_PASS_ID, battlePass.CurrentBattlePassId}});
}

// The level and the count of bought levels are read from the container during this call, so
// calling it before or after the purchase is applied decides which values are reported.
void AnalyticsContainer::LogBattlePassBuyLevel(const BattlePassContainer& battlePass, Ref<ConsumablesInfo> price) {
  LogEvent(BATTLE_PASS_BUY_LEVEL, BattlePassProgress(battlePass, EventsHelper::CreateConsumablesParameters(price)));
}

void AnalyticsContainer::LogBattlePassLevelUnlocked(const BattlePassContainer& battlePass) {
  LogEvent(BATTLE_PASS_LEVEL_UNLOCKED, BattlePassProgress(battlePass));
}

// Two paid flags travel together: the one from BattlePassProgress describes the pass, the one
// added here describes the reward. A free reward taken on a paid pass sends True for the first and
// False for the second.
void AnalyticsContainer::LogBattlePassRewardReceived(const BattlePassContainer& battlePass, int id, bool isPaid) {
  Parameters parameters = BattlePassProgress(battlePass);
  LogEvent(BATTLE_PASS_REWARD_RECEIVED,
           parameters.Add({{BATTLE_PASS_REWARD_ID, id}, {BATTLE_PASS_REWARD_IS_PAID, GetBoolValue(isPaid)}}));
}

void AnalyticsContainer::LogClaimEventTournamentEndReward(const std::string& tournamentKey, int rank) {
  LogEvent(EVENT_TOURNAMENT_CLAIM_END_REWARD,
           {SessionId(), {EVENT_TOURNAMENT_KEY, tournamentKey}, {EVENT_TOURNAMENT_RANK, rank}});
}

void AnalyticsContainer::LogClaimEventTournamentPointReward(const std::string& tournamentKey, int rewardsReceivedCount,
                                                            int rewardScore, int currentScore) {
  LogEvent(EVENT_TOURNAMENT_CLAIM_POINT_REWARD, {SessionId(),
                                                 {EVENT_TOURNAMENT_KEY, tournamentKey},
                                                 {EVENT_TOURNAMENT_RECEIVED_REWARDS_COUNT, rewardsReceivedCount},
                                                 {EVENT_TOURNAMENT_REWARD_SCORE, rewardScore},
                                                 {EVENT_TOURNAMENT_CURRENT_SCORE, currentScore}});
}

// Closes a group of guild events. With the counter at 4, the quest rewards, exchanges and rewards
// logged before this call carry 4, and so does this event; the ones after it carry 5. The
// increment therefore has to stay behind LogEvent.
void AnalyticsContainer::LogGuildInfo(const std::string& guildId, int membersCount, int activeMembersCount,
                                      int activityPoints) {
  LogEvent(GUILD_INFO, {SessionId(),
                        GuildEventId(),
                        {GUILD_ID, guildId},
                        {GUILD_MEMBERS_COUNT, membersCount},
                        {GUILD_ACTIVE_MEMBERS_COUNT, activeMembersCount},
                        {ACTIVITY_POINTS, activityPoints}});
  // The guild events before this one share its id.
  ++Data().GuildEventId;
}

// Uses the current guild event id without advancing it, so the event belongs to the group that the
// next LogGuildInfo closes.
void AnalyticsContainer::LogGuildQuestReward(const std::string& questKey, int activityPoints) {
  LogEvent(GUILD_QUEST_REWARD,
           {{GUILD_QUEST_KEY, questKey}, SessionId(), GuildEventId(), {ACTIVITY_POINTS, activityPoints}});
}

// All items share one parameter, each parted from the next by a semicolon and a line break: "a"
// and "b" become a;, then b on a new line. An empty list still sends the event.
void AnalyticsContainer::LogGuildItemExchange(const Texts& items) {
  LogEvent(GUILD_ITEM_EXCHANGE, {SessionId(), GuildEventId(), {ITEMS, Join(";\n", items)}});
}

void AnalyticsContainer::LogGuildReward(const std::string& rewardKey, int rewardNumber,
                                        GuildRewardCollect collectType) {
  // The collect type is sent as the enum's number, so reordering its enumerators would change the
  // meaning of the values reported.
  LogEvent(GUILD_REWARD, {SessionId(),
                          GuildEventId(),
                          {GUILD_REWARD_KEY, rewardKey},
                          {GUILD_REWARD_NUMBER, rewardNumber},
                          {GUILD_REWARD_COLLECT_TYPE, static_cast<int>(collectType)}});
}

// Carries no guild event id, so battles stay outside the groups that LogGuildInfo closes.
void AnalyticsContainer::LogGuildBattleAbilities(const Texts& abilities) {
  LogEvent(GUILD_BATTLE_ABILITIES, {SessionId(), {ABILITIES, Join(", ", abilities)}});
}

void AnalyticsContainer::LogGuildBattleAbilitiesEnd(const Texts& abilities, const Texts& selectedAbilities) {
  // Both lists are joined with the same separator as in LogGuildBattleAbilities, which keeps the
  // texts of the two events comparable.
  LogEvent(GUILD_BATTLE_ABILITIES_END,
           {SessionId(), {ABILITIES, Join(", ", abilities)}, {SELECTED_ABILITIES, Join(", ", selectedAbilities)}});
}

// The result and the way of returning go out as enum numbers, so their numeric values are part of
// the reported data and must stay stable.
void AnalyticsContainer::LogBossLairEnd(BossLairResult result, PlayerReturn playerReturn, int waveCounts,
                                        int killsCount, int guildCoinsCount) {
  LogEvent(BOSS_LAIR_END, {SessionId(),
                           {BOSS_LAIR_RESULT, static_cast<int>(result)},
                           {PLAYER_RETURN, static_cast<int>(playerReturn)},
                           {WAVE, waveCounts},
                           {KILLS, killsCount},
                           {GUILD_COINS, guildCoinsCount}});
}

}  // namespace torvane
