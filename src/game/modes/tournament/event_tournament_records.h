#pragma once

#include "engine/base/date_time.h"
#include "engine/serial/archive.h"
#include "game/guild/profile/user_metadata.h"

namespace torvane {

/// The tournament that the server is running.
struct EventTournament {
  std::string Key;
  DateTime EndTime;
  /// 0 or less for none.
  int Rank = 0;
};

struct EventTournamentMetadata {
  void Describe(Archive& archive) { TORVANE_FIELDS(archive, Key); }

  std::string Key;
};

/// The server's word that a tournament has ended with a reward for the player.
struct EventTournamentNotification {
  void Describe(Archive& archive) { TORVANE_FIELDS(archive, Rank, Key, Stage); }

  int Rank = 0;
  std::string Key;
  int Stage = 0;
  std::string NotificationId;
};

/// One row of the leaderboard.
struct EventTournamentRecord {
  std::string AvatarUrl;
  std::string DisplayName;
  std::string GuildName;
  std::string OwnerId;
  int Rank = 0;
  std::string Score;
  UserMetadata Metadata;
};

struct EventTournamentRecordList {
  std::vector<EventTournamentRecord> Records;
  std::vector<EventTournamentRecord> OwnerRecords;
};

}  // namespace torvane
