/*
 * Keeps the player's guild progress for the current period beside the unclaimed remains of the
 * previous one, and describes both for the save. Quests, rewards and modes are looked up by key
 * and created on first access. `Reset` moves the current period into the old fields and clears the
 * progress, and `RemoveOldTournament` discards those fields. Each mode has its own pair of these
 * methods, separate from the guild-wide pair.
 */
#include "game/guild/activity/guild_activity_data.h"

#include "engine/serial/properties.h"
#include "game/save/stored_records.h"

namespace torvane {

void GuildActivityData::QuestState::Describe(Archive& archive) {
  TORVANE_FIELDS(archive, Key, IsComplete, IsClaimedReward);
}

void GuildActivityData::RewardState::Describe(Archive& archive) {
  TORVANE_FIELDS(archive, Index, IsNeededClaim, IsClaimed);
}

void GuildActivityData::GuildModeTournamentData::Describe(Archive& archive) {
  // A new field has to be added to this list to be kept in the save.
  TORVANE_PROPERTIES(archive, ModeName, IsTodayPlayed, Score, TemporaryScore, LastRewardScore, _endTime,
                     IsNeededClaimOldReward, _oldTournamentLastRewardScore, OldTournamentScore, _oldTournamentEndTime);
}

std::optional<DateTime> GuildActivityData::GuildModeTournamentData::EndTime() const {
  // Dates are stored as text, and text that doesn't parse gives an empty optional, not an error.
  return DateTime::TryParse(_endTime);
}

std::optional<DateTime> GuildActivityData::GuildModeTournamentData::OldTournamentEndTime() const {
  return DateTime::TryParse(_oldTournamentEndTime);
}

void GuildActivityData::GuildModeTournamentData::Reset(DateTime endTime) {
  // `std::exchange` stores the new end and hands back the previous one. With A stored, a reset to
  // B leaves B current and A old; a further reset to C drops A.
  _oldTournamentEndTime = std::exchange(_endTime, ToStoredDate(endTime));
  // This must precede the zeroing below: a last reward score of 300 is kept as the old one, and
  // the current one returns to 0.
  _oldTournamentLastRewardScore = LastRewardScore;
  IsTodayPlayed = false;
  Score = TemporaryScore = LastRewardScore = 0;
}

void GuildActivityData::GuildModeTournamentData::RemoveOldTournament() {
  IsNeededClaimOldReward = false;
  _oldTournamentEndTime.clear();
  _oldTournamentLastRewardScore = OldTournamentScore = 0;
}

void GuildActivityData::Describe(Archive& archive) {
  TORVANE_PROPERTIES(archive, _questStates, _rewardStates, _activityPoints, TemporaryActivityPoints,
                     ActivityPointsForSpendEnergy, ActivityPointsPerDonate, OnceJoinedGuild, _endTime,
                     IsNeededClaimOldReward, OldTournamentScore, OldTournamentRewardStates, _oldTournamentEndTime,
                     GuildModeTournaments);
}

GuildActivityData::QuestState& GuildActivityData::GetQuestState(std::string_view key) {
  // The member pointer names the field that serves as the key.
  return FindOrAdd(_questStates, &QuestState::Key, key);
}

GuildActivityData::RewardState& GuildActivityData::GetRewardState(int rewardIndex) {
  return FindOrAdd(_rewardStates, &RewardState::Index, rewardIndex);
}

GuildActivityData::GuildModeTournamentData& GuildActivityData::GetModeTournamentData(std::string_view modeName) {
  return FindOrAdd(GuildModeTournaments, &GuildModeTournamentData::ModeName, modeName);
}

bool GuildActivityData::IsPlayedMode(std::string_view modeName) const {
  // A plain search, so that asking about an unknown mode gives false and adds no entry, unlike
  // `PlayMode`.
  const auto found = std::ranges::find(GuildModeTournaments, modeName, &GuildModeTournamentData::ModeName);
  return found != GuildModeTournaments.end() && found->IsTodayPlayed;
}

int GuildActivityData::NeededClaimRewardCount() const {
  // A reward flagged as needed but not claimed counts; once `IsClaimed` is set it no longer does.
  return std::ranges::count_if(_rewardStates,
                               [](const RewardState& reward) { return reward.IsNeededClaim && !reward.IsClaimed; });
}

int GuildActivityData::CompletedQuestCount() const {
  // `Complete` sets both flags, so a finished quest counts until `IsClaimedReward` is cleared.
  return std::ranges::count_if(_questStates,
                               [](const QuestState& quest) { return quest.IsComplete && quest.IsClaimedReward; });
}

void GuildActivityData::SetActivityPoints(int points) {
  _activityPoints = points;
  OnActivityPointsChanged.Raise(points);
}

std::optional<DateTime> GuildActivityData::EndTime() const { return DateTime::TryParse(_endTime); }

std::optional<DateTime> GuildActivityData::OldTournamentEndTime() const {
  return DateTime::TryParse(_oldTournamentEndTime);
}

void GuildActivityData::Reset(DateTime endTime) {
  _oldTournamentEndTime = std::exchange(_endTime, ToStoredDate(endTime));
  // The copy is taken before the flags are cleared, so rewards still unclaimed remain on record
  // for the old period.
  OldTournamentRewardStates = _rewardStates;
  // The points are written directly, so `OnActivityPointsChanged` is not raised here.
  _activityPoints = TemporaryActivityPoints = ActivityPointsForSpendEnergy = ActivityPointsPerDonate = 0;
  // Entries stay in their lists with only the flags cleared, so references to them remain valid.
  for (QuestState& quest : _questStates) quest.IsComplete = quest.IsClaimedReward = false;
  for (RewardState& reward : _rewardStates) reward.IsNeededClaim = reward.IsClaimed = false;
  for (GuildModeTournamentData& mode : GuildModeTournaments) mode.IsTodayPlayed = false;
}

// Drops the guild-wide remains only; the current period and the modes' own old results are
// untouched.
void GuildActivityData::RemoveOldTournament() {
  IsNeededClaimOldReward = false;
  _oldTournamentEndTime.clear();
  OldTournamentRewardStates.clear();
  OldTournamentScore = 0;
}

}  // namespace torvane
