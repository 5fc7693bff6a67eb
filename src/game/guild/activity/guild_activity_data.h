#pragma once

#include <deque>

#include "engine/base/date_time.h"
#include "game/prelude.h"

namespace torvane {

/// The player's guild activity in the current period, and what is left to claim from the previous one. Part of the
/// save. Adding an entry to one of its lists leaves references to the others valid.
class GuildActivityData {
 public:
  struct QuestState {
    void Describe(Archive& archive);
    void Complete() { IsComplete = IsClaimedReward = true; }

    std::string Key;
    bool IsComplete = false;
    /// Despite its name, true while the reward waits to be taken.
    bool IsClaimedReward = false;
  };

  /// One reward of the score track.
  struct RewardState {
    void Describe(Archive& archive);

    int Index = 0;
    bool IsNeededClaim = false;
    bool IsClaimed = false;
  };

  /// The player's standing in the tournament of one guild mode.
  class GuildModeTournamentData {
   public:
    void Describe(Archive& archive);

    std::optional<DateTime> EndTime() const;
    /// Nothing when no earlier period is pending.
    std::optional<DateTime> OldTournamentEndTime() const;
    int OldTournamentLastRewardScore() const { return _oldTournamentLastRewardScore; }

    /// Starts a period; the current one becomes the old one.
    void Reset(DateTime endTime);
    void RemoveOldTournament();

    std::string ModeName;
    bool IsTodayPlayed = false;
    int Score = 0;
    /// Not yet written to the server.
    int TemporaryScore = 0;
    int LastRewardScore = 0;
    bool IsNeededClaimOldReward = false;
    int OldTournamentScore = 0;

   private:
    std::string _endTime;
    int _oldTournamentLastRewardScore = 0;
    std::string _oldTournamentEndTime;
  };

  void Describe(Archive& archive);

  /// These three add the entry if it is missing.
  QuestState& GetQuestState(std::string_view key);
  RewardState& GetRewardState(int rewardIndex);
  GuildModeTournamentData& GetModeTournamentData(std::string_view modeName);

  void PlayMode(std::string_view modeName) { GetModeTournamentData(modeName).IsTodayPlayed = true; }
  bool IsPlayedMode(std::string_view modeName) const;
  bool IsCompletedDonateQuest(int maxActivityPointsPerDonate) const {
    return ActivityPointsPerDonate >= maxActivityPointsPerDonate;
  }
  void CompleteDonateQuest(int activityPoints) { ActivityPointsPerDonate += activityPoints; }

  /// The track rewards, and the quest rewards, that wait to be taken.
  int NeededClaimRewardCount() const;
  int CompletedQuestCount() const;

  /// The score that the server last reported. Setting it always raises `OnActivityPointsChanged`.
  int ActivityPoints() const { return _activityPoints; }
  void SetActivityPoints(int points);

  std::optional<DateTime> EndTime() const;
  /// Nothing when no earlier period is pending.
  std::optional<DateTime> OldTournamentEndTime() const;

  /// Starts a period; the current one becomes the old one.
  void Reset(DateTime endTime);
  void RemoveOldTournament();

  /// Not yet written to the server.
  int TemporaryActivityPoints = 0;
  int ActivityPointsForSpendEnergy = 0;
  int ActivityPointsPerDonate = 0;
  bool OnceJoinedGuild = false;
  bool IsNeededClaimOldReward = false;
  int OldTournamentScore = 0;
  std::deque<RewardState> OldTournamentRewardStates;
  std::deque<GuildModeTournamentData> GuildModeTournaments;

  Event<int> OnActivityPointsChanged;

 private:
  std::deque<QuestState> _questStates;
  std::deque<RewardState> _rewardStates;
  int _activityPoints = 0;
  std::string _endTime;
  std::string _oldTournamentEndTime;
};

}  // namespace torvane
