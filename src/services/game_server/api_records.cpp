/*
 * Lists, for each record of the server's API, the fields that an archive visits. HttpClient relies
 * on these lists when it turns requests into JSON and replies into records, so a field added to a
 * struct must be added to its list as well.
 */
#include "services/game_server/api_records.h"

#include "engine/serial/archive.h"

namespace services {

using engine::Archive;

void ApiUser::Describe(Archive& archive) {
  TORVANE_FIELDS(archive, Id, Username, DisplayName, AvatarUrl, Metadata, FacebookId, GoogleId, GamecenterId,
                 CreateTime, UpdateTime);
}

void ApiAccount::Describe(Archive& archive) { TORVANE_FIELDS(archive, User, CustomId, Wallet); }

// Each field is optional, which keeps one that is not to change apart from one that is set to
// empty text.
void ApiAccountUpdate::Describe(Archive& archive) {
  TORVANE_FIELDS(archive, Username, DisplayName, AvatarUrl, LangTag, Location, Timezone);
}

void ApiAccountGameCenter::Describe(Archive& archive) {
  TORVANE_FIELDS(archive, BundleId, PlayerId, PublicKeyUrl, Salt, Signature, TimestampSeconds);
}

void ApiRpc::Describe(Archive& archive) { TORVANE_FIELDS(archive, Id, Payload); }

void StorageObjectId::Describe(Archive& archive) { TORVANE_FIELDS(archive, Collection, Key, UserId); }

// There is no user id here: the request names the player only through its session's token.
void WriteStorageObject::Describe(Archive& archive) {
  TORVANE_FIELDS(archive, Collection, Key, Value, Version, PermissionRead, PermissionWrite);
}

void ApiStorageObject::Describe(Archive& archive) {
  TORVANE_FIELDS(archive, Collection, Key, UserId, Value, Version, PermissionRead, PermissionWrite, CreateTime,
                 UpdateTime);
}

void ApiStorageObjects::Describe(Archive& archive) { TORVANE_FIELDS(archive, Objects); }

void ApiStorageObjectAck::Describe(Archive& archive) { TORVANE_FIELDS(archive, Collection, Key, UserId, Version); }

void ApiStorageObjectAcks::Describe(Archive& archive) { TORVANE_FIELDS(archive, Acks); }

}  // namespace services
