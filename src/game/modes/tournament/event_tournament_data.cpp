/*
 * Keeps the player's tournament progress and raises an event after each change made through its
 * setters, so listeners read the new values; writes to the public fields are silent. None of the
 * methods checks the state it starts from, so the callers keep the order of activation,
 * participation and deletion.
 */
#include "game/modes/tournament/event_tournament_data.h"

#include "engine/serial/properties.h"
#include "game/save/stored_records.h"

namespace torvane {

void EventTournamentData::Describe(Archive& archive) {
  TORVANE_PROPERTIES(archive, _state, TournamentKey, _score, TemporaryScore, LastRewardScore, StageTournamentGroup,
                     _isViewEventTournament, _endTime, _rank);
}

EventTournamentData EventTournamentData::Clone() const {
  EventTournamentData copy = *this;
  // `Describe` leaves this group out, so the copy takes the default that a newly made record has.
  copy.StageTournamentGroupTemp = -1;
  return copy;
}

std::optional<DateTime> EventTournamentData::EndTime() const { return FromStoredDate(_endTime); }

void EventTournamentData::SetScore(int score) {
  _score = score;
  OnScoreChanged.Raise(score);
}

void EventTournamentData::SetRank(int rank) {
  // `std::exchange` hands back the old rank: 3 over 2 raises 3, while 3 over 3 raises nothing.
  if (std::exchange(_rank, rank) != rank) OnRankChanged.Raise(rank);
}

void EventTournamentData::SetIsViewEventTournament(bool viewed) {
  _isViewEventTournament = viewed;
  OnFirstViewEventTournament.Raise();
}

void EventTournamentData::Activate(std::string key, DateTime endTime) {
  TournamentKey = std::move(key);
  _state = TournamentState::Activated;
  _endTime = ToStoredDate(endTime);
  _rank = 0;
  OnInformationUpdate.Raise();
}

void EventTournamentData::SetParticipation() {
  _state = TournamentState::Participation;
  OnInformationUpdate.Raise();
}

void EventTournamentData::Delete() {
  TournamentKey.clear();
  // These are written directly, so score and rank listeners hear nothing and have to take the
  // reset from `OnInformationUpdate`, raised last.
  _score = TemporaryScore = LastRewardScore = _rank = 0;
  StageTournamentGroup = -1;
  _isViewEventTournament = false;
  _state = TournamentState::None;
  OnInformationUpdate.Raise();
}

}  // namespace torvane
