#pragma once

#include "engine/base/date_time.h"
#include "engine/serial/enum_names.h"
#include "game/prelude.h"

namespace torvane {

enum class TournamentState {
  None,
  /// A tournament is running, and the player has not reached its minimum score.
  Activated,
  Participation,
};
TORVANE_ENUM(TournamentState, None, Activated, Participation);

/// The player's side of the current event tournament. Part of the save.
class EventTournamentData {
 public:
  void Describe(Archive& archive);
  /// The stored fields only.
  EventTournamentData Clone() const;

  TournamentState State() const { return _state; }
  /// Stays after `Delete`: the next tournament starts from it.
  std::optional<DateTime> EndTime() const;

  /// The score that the server last confirmed.
  int Score() const { return _score; }
  void SetScore(int score);
  /// 0 means none.
  int Rank() const { return _rank; }
  void SetRank(int rank);
  bool IsViewEventTournament() const { return _isViewEventTournament; }
  void SetIsViewEventTournament(bool viewed);

  void Activate(std::string key, DateTime endTime);
  void SetParticipation();
  void Delete();

  std::string TournamentKey;
  /// Points not yet posted to the server.
  int TemporaryScore = 0;
  int LastRewardScore = 0;
  int StageTournamentGroup = -1;
  /// The group of a finished tournament while its reward is claimed. Not stored.
  int StageTournamentGroupTemp = -1;

  Event<> OnInformationUpdate;
  Event<> OnFirstViewEventTournament;
  Event<int> OnRankChanged;
  /// Raised on every write, changed or not.
  Event<int> OnScoreChanged;

 private:
  TournamentState _state = TournamentState::None;
  int _score = 0;
  bool _isViewEventTournament = false;
  std::string _endTime;
  int _rank = 0;
};

}  // namespace torvane
