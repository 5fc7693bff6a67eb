/*
 * Tells an archive which fields each record has, one `Describe` for a struct, through the macro
 * `TORVANE_FIELDS`. A field that is missing from its list is one that the archive never hears of,
 * so a field added to a struct has to be added here as well.
 */
#include "services/game_server/qzr_records.h"

#include "engine/serial/archive.h"

namespace services {

using engine::Archive;

void QzrServerTime::Describe(Archive& archive) { TORVANE_FIELDS(archive, CurrentTimeUtc, DayStartUtc); }

void QzrNewsActionButton::Describe(Archive& archive) { TORVANE_FIELDS(archive, Key, Title, Value); }

// The sixteen names stand in the struct's own alphabetical order, so the two lists can be compared
// line by line when one changes.
void QzrNewsItemApi::Describe(Archive& archive) {
  TORVANE_FIELDS(archive, ActionButton, Category, Content, Header, Id, ImageId, ImportantExpireDate, ImportantImageId,
                 ImportantViewId, IsImportant, IsSlider, LikesCount, PreviewHeader, PublishDate, SliderPriority,
                 ViewId);
}

void QzrNewsListApi::Describe(Archive& archive) { TORVANE_FIELDS(archive, News, TotalCount); }

// `Configuration` goes through as a plain string: the JSON inside it is not taken apart here, and
// a reader has to parse it in a second step.
void QzrGameConfiguration::Describe(Archive& archive) {
  TORVANE_FIELDS(archive, Configuration, MaxVersion, MinVersion, Parameter, UpdateTime);
}

void QzrGameConfigurationsListItem::Describe(Archive& archive) { TORVANE_FIELDS(archive, Key, UpdateTime); }

void QzrGameConfigurationsList::Describe(Archive& archive) { TORVANE_FIELDS(archive, Configurations); }

void QzrQzrLeaderboardRecord::Describe(Archive& archive) {
  TORVANE_FIELDS(archive, AvatarUrl, CreateTime, DisplayName, ExpiryTime, GuildName, LeaderboardId, MaxNumScore,
                 Metadata, NumScore, OwnerId, Rank, Score, Subscore, UpdateTime);
}

// `OwnerRecords` and `Records` hold the same element type, so a change to the leaderboard record's
// fields reaches both.
void QzrQzrTournamentRecordList::Describe(Archive& archive) {
  TORVANE_FIELDS(archive, NextCursor, OwnerRecords, PrevCursor, Records);
}

void QzrQzrTournament::Describe(Archive& archive) { TORVANE_FIELDS(archive, EndTime, Metadata); }

void QzrQzrEventTournament::Describe(Archive& archive) { TORVANE_FIELDS(archive, Rank, Tournament); }

void QzrQzrWriteEventTournamentRecordRequest::Describe(Archive& archive) { TORVANE_FIELDS(archive, MaxStage, Score); }

void QzrQzrEventTournamentRank::Describe(Archive& archive) { TORVANE_FIELDS(archive, Rank, Score); }

void QzrQzrWriteGroupTournamentRecordRequest::Describe(Archive& archive) {
  TORVANE_FIELDS(archive, GroupId, Score, TournamentId);
}

void QzrQzrGroupTournament::Describe(Archive& archive) { TORVANE_FIELDS(archive, Date, Rank, Score); }

void QzrQzrYoomoneyPayInfoRequest::Describe(Archive& archive) { TORVANE_FIELDS(archive, PayId, Url); }

void QzrQzrYoomoneyPayStatus::Describe(Archive& archive) { TORVANE_FIELDS(archive, Status); }

}  // namespace services
