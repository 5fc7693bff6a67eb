/*
 * Plain value structs for what the added routes exchange, each with a `Describe` that names its
 * fields to an archive. Numbers start at 0 and flags at false, while text, lists and options start
 * empty, so a record made by default has no indeterminate value.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace engine {
// A declaration is enough, as `Describe` takes the archive by reference; users of the records need
// not include the serializer.
class Archive;
}

// The records of the routes that our server adds. Times and 64-bit numbers are text, as the server sends them.
namespace services {

struct QzrServerTime {
  std::string CurrentTimeUtc;
  std::string DayStartUtc;

  void Describe(engine::Archive& archive);
};

struct QzrNewsActionButton {
  std::string Key;
  std::string Title;
  std::string Value;

  void Describe(engine::Archive& archive);
};

struct QzrNewsItemApi {
  // An option, so that an item without a button differs from one whose button has empty texts. The
  // text fields below cannot make that difference.
  std::optional<QzrNewsActionButton> ActionButton;
  std::string Category;
  std::vector<std::string> Content;
  std::string Header;
  std::string Id;
  std::string ImageId;
  std::string ImportantExpireDate;
  std::string ImportantImageId;
  std::string ImportantViewId;
  bool IsImportant = false;
  bool IsSlider = false;
  int LikesCount = 0;
  std::string PreviewHeader;
  std::string PublishDate;
  int SliderPriority = 0;
  std::string ViewId;

  void Describe(engine::Archive& archive);
};

struct QzrNewsListApi {
  std::vector<QzrNewsItemApi> News;
  // A number of its own and not `News.size()`: `GetNewsAsync` can ask for a part of the news by
  // offset and limit.
  int TotalCount = 0;

  void Describe(engine::Archive& archive);
};

/// `Configuration` is JSON text.
struct QzrGameConfiguration {
  std::string Configuration;
  int MaxVersion = 0;
  int MinVersion = 0;
  std::string Parameter;
  std::string UpdateTime;

  void Describe(engine::Archive& archive);
};

struct QzrGameConfigurationsListItem {
  std::string Key;
  std::string UpdateTime;

  void Describe(engine::Archive& archive);
};

struct QzrGameConfigurationsList {
  std::vector<QzrGameConfigurationsListItem> Configurations;

  void Describe(engine::Archive& archive);
};

/// A leaderboard record with its owner's guild name.
struct QzrQzrLeaderboardRecord {
  std::string AvatarUrl;
  std::string CreateTime;
  std::string DisplayName;
  std::string ExpiryTime;
  std::string GuildName;
  std::string LeaderboardId;
  int MaxNumScore = 0;
  std::string Metadata;
  int NumScore = 0;
  std::string OwnerId;
  // Text here, but an int in the event and group tournament records. Convert it before comparing:
  // as text, "10" sorts before "9".
  std::string Rank;
  std::string Score;
  std::string Subscore;
  std::string UpdateTime;

  void Describe(engine::Archive& archive);
};

struct QzrQzrTournamentRecordList {
  std::string NextCursor;
  std::vector<QzrQzrLeaderboardRecord> OwnerRecords;
  std::string PrevCursor;
  std::vector<QzrQzrLeaderboardRecord> Records;

  void Describe(engine::Archive& archive);
};

struct QzrQzrTournament {
  std::string EndTime;
  std::string Metadata;

  void Describe(engine::Archive& archive);
};

struct QzrQzrEventTournament {
  int Rank = 0;
  // Empty when there is no tournament, in which case `Rank` alone says nothing about one.
  std::optional<QzrQzrTournament> Tournament;

  void Describe(engine::Archive& archive);
};

struct QzrQzrWriteEventTournamentRecordRequest {
  int MaxStage = 0;
  // Text, unlike the int `Score` of the group tournament's request below.
  std::string Score;

  void Describe(engine::Archive& archive);
};

struct QzrQzrEventTournamentRank {
  int Rank = 0;
  std::string Score;

  void Describe(engine::Archive& archive);
};

struct QzrQzrWriteGroupTournamentRecordRequest {
  std::string GroupId;
  int Score = 0;
  std::string TournamentId;

  void Describe(engine::Archive& archive);
};

struct QzrQzrGroupTournament {
  std::string Date;
  int Rank = 0;
  int Score = 0;

  void Describe(engine::Archive& archive);
};

struct QzrQzrYoomoneyPayInfoRequest {
  std::string PayId;
  std::string Url;

  void Describe(engine::Archive& archive);
};

struct QzrQzrYoomoneyPayStatus {
  std::string Status;

  void Describe(engine::Archive& archive);
};

}  // namespace services
